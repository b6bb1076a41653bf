#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

#include "app/main.h"
#include "app/scene/CurrentView.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Context.h"
#include "runtime/shell/InputEvent.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/Screen.h"
#include "runtime/tween/TweenerScope.h"
#include "runtime/web/FakeReachabilityMonitor.h"

// The real application at a given screen size on the manual clock and the
// virtual sound device, walked through its shell screens the way a child
// would: the splash runs out, a tap on play opens the hub, a tap on a
// game's picture opens its start screen and the back button returns.
// Only one tour may exist at a time (the application keeps global state).
class ShellTour {
public:
    ShellTour(int width, int height);
    ~ShellTour();
    ShellTour(const ShellTour&) = delete;
    ShellTour& operator=(const ShellTour&) = delete;

    // One frame: the clock moves 40 ms, then the loop runs. Answers the
    // update's wall time in milliseconds.
    double frame();
    // A tap on a logical point of the 720 by 440 stage, then one frame;
    // answers that frame's update time.
    double tap(double x, double y);
    // Plays the first `frames` frames of an input script (see InputScript;
    // its points are device pixels of this screen), the random source seeded
    // first, calling `afterFrame` after each frame.
    void play(const std::string& script, uint64_t seed, int frames, const std::function<void()>& afterFrame);
    // Frames until the scene changes away from `sceneID`, at most `limit`.
    void runWhileOn(const std::string& sceneID, int limit);

    std::string sceneID() const;
    const runtime::Stage& stage() { return loop_.stage(); }
    const std::shared_ptr<app::main>& application() const { return application_; }
    // Goes to a scene of the current game's configuration, as a navigation does.
    void gotoScene(const std::string& sceneID);
    // The view of type View the current scene shows, or null.
    template <class View>
    std::shared_ptr<View> shown() const {
        return app::currentViewOf<View>(*application_->root()->sceneManager());
    }

private:
    void post(runtime::InputEvent::Kind kind, double x, double y);

    runtime::ManualContext context_;
    runtime::VirtualAudio audio_;
    runtime::TweenerScope tweens_;
    runtime::MainLoop loop_;
    runtime::FakeScreen screen_;
    std::shared_ptr<app::main> application_;
};
