#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/FixtureFiles.h"
#include "app/ApplicationState.h"
#include "app/Launcher.h"
#include "app/main.h"
#include "app/scene/CurrentView.h"
#include "app/view/common/CommonUIFactory.h"
#include "cranix/scene/IScene.h"
#include "cranix/scene/ISceneManager.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "cranix/synapta/SynaptaSceneView.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Context.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/shell/InputEvent.h"
#include "runtime/shell/InputScript.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/PointerTouchBridge.h"
#include "runtime/shell/Screen.h"
#include "runtime/tween/TweenerScope.h"
#include "runtime/web/FakeReachabilityMonitor.h"
#include "runtime/web/FakeWebView.h"
#include "runtime/web/RecordingSystemOpener.h"
#include "utils/log/Debug.h"
#include "utils/sound/SoundManager.h"
#include "utils/ui/ClipButton.h"

namespace apptest {

using app::currentViewOf;

// The real application on a fake screen of the given size, the manual clock
// (40 ms a frame), the virtual sound device, an offline probe, fake web
// views and a recording system opener. Input is
// given in logical points of the 720 by 440 stage and placed on the screen
// the way the application scaled it.
class AppHarness {
public:
    explicit AppHarness(int width = 1920, int height = 1080) : AppHarness(runtime::FakeScreen({width, height})) {}
    // A screen whose main-screen bounds may differ from its full-screen size.
    explicit AppHarness(const runtime::FakeScreen& measured)
        : loop(std::make_shared<runtime::Stage>(measured.fullScreenSize().width, measured.fullScreenSize().height)),
          screen(measured) {
        application = app::launch(loop, screen, app::Outside{probe, webViews, opener});
    }
    ~AppHarness() {
        application->destroy();
        application.reset();
        loop.stage().removeChildren();
        runtime::Context::current().releaseDeferred();
        app::ApplicationState::reset();
    }

    // Runs `count` frames, the clock moving 40 ms before each.
    void frames(int count) {
        for (int i = 0; i < count && !loop.exitRequested(); ++i) {
            context.clock().advance(runtime::FramePacer::FRAME_MS);
            loop.runFrame();
        }
    }
    // A finger down and up on a logical point, then one frame.
    void tap(double x, double y) {
        post(runtime::InputEvent::Kind::PointerDown, x, y);
        post(runtime::InputEvent::Kind::PointerUp, x, y);
        frames(1);
    }
    // A finger down and up on the middle of what `object` shows, then one frame.
    void tapOn(const runtime::DisplayObject& object) {
        const auto bounds = object.getBounds(&loop.stage());
        const auto& container = *application->container();
        tap((bounds.x + bounds.width / 2 - container.x()) / app::main::scaleFactor,
            (bounds.y + bounds.height / 2 - container.y()) / app::main::scaleFactor);
    }
    // A finger (any whole number names it) or the left mouse button at a
    // logical point, as the desktop delivers them: the mouse also drives one
    // touch point with a fresh id each press, the first finger down also the
    // pointer. The input reaches the stage with the next frame.
    using Phase = runtime::PointerTouchBridge::Phase;
    void finger(int64_t id, Phase phase, double x, double y) {
        std::vector<runtime::InputEvent> events;
        bridge_.finger(id, phase, deviceX(x), deviceY(y), events);
        for (const auto& e : events) loop.post(e);
    }
    void mouse(Phase phase, double x, double y) {
        std::vector<runtime::InputEvent> events;
        bridge_.mouse(phase, deviceX(x), deviceY(y), events);
        for (const auto& e : events) loop.post(e);
    }

    // Plays an input script (see InputScript; its points are device pixels of
    // this harness's screen) from the next frame on, with the random source
    // seeded first, so a committed script replays the same round. Shots are
    // not taken; each expect-scene that fails gives one line of the result.
    // `eachFrame`, when given, runs after every frame.
    std::vector<std::string> replay(std::string_view script, uint64_t seed,
                                    const std::function<void()>& eachFrame = {}) {
        context.context().setRandom(std::make_shared<runtime::SeededRandom>(seed));
        const auto parsed = runtime::InputScript::parse(script);
        std::vector<std::string> failures;
        size_t next = 0;
        for (int f = 0; f < parsed.length() && !loop.exitRequested(); ++f) {
            std::vector<std::string> expected;
            for (; next < parsed.steps().size() && parsed.steps()[next].frame == f; ++next) {
                for (const auto& e : parsed.steps()[next].events) loop.post(e);
                if (!parsed.steps()[next].expectScene.empty()) expected.push_back(parsed.steps()[next].expectScene);
            }
            frames(1);
            if (eachFrame) eachFrame();
            const auto showing = app::showingScenes(*application);
            for (const auto& id : expected)
                if (std::find(showing.begin(), showing.end(), id) == showing.end())
                    failures.push_back("frame " + std::to_string(f) + ": " + id + " is not showing");
        }
        return failures;
    }
    // The text of a committed file under tests/fixtures.
    static std::string fixture(const std::string& name) { return fixtureText(name); }
    // The fixture up to (not including) its first line that starts with `marker`.
    static std::string fixtureUntil(const std::string& name, const std::string& marker) {
        const std::string script = fixture(name);
        return script.substr(0, script.find("\n" + marker) + 1);
    }

    // One finger down and up on a logical point, then one frame.
    void touch(double x, double y) {
        finger(1, Phase::Down, x, y);
        finger(1, Phase::Up, x, y);
        frames(1);
    }
    // A key pressed and released, then one frame.
    void key(int code) {
        runtime::InputEvent down;
        down.kind = runtime::InputEvent::Kind::KeyDown;
        down.keyCode = code;
        loop.post(down);
        runtime::InputEvent up = down;
        up.kind = runtime::InputEvent::Kind::KeyUp;
        loop.post(up);
        frames(1);
    }

    std::string currentSceneID() const {
        const auto scene = manager()->currentScene();
        return scene ? scene->sceneID() : std::string();
    }
    // The view of the current scene as a View, or null.
    template <class View>
    std::shared_ptr<View> currentView() const {
        return currentViewOf<View>(*manager());
    }
    std::shared_ptr<cranix::ISceneManager> manager() const { return application->root()->sceneManager(); }
    // The view the current scene shows, as that class (null when it is not).
    template <class View = cranix::SynaptaSceneView>
    std::shared_ptr<View> shown() const {
        const auto scene = manager()->currentScene();
        const auto host = scene ? std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(scene->view()) : nullptr;
        if (!host || host->numChildren() == 0) return nullptr;
        const auto layer = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(host->getChildAt(0));
        for (const auto& child : layer ? layer->children() : std::vector<std::shared_ptr<runtime::DisplayObject>>{}) {
            if (auto view = std::dynamic_pointer_cast<View>(child)) return view;
        }
        return nullptr;
    }
    // A tap on the centre of a child (found by name through the whole skin)
    // of the current view's skin.
    void tapOn(const std::string& name) {
        const auto skin = shown()->sceneSkin();
        const auto child = skin ? findDeep(*skin, name) : nullptr;
        if (!child) throw std::runtime_error("no child " + name + " on the screen");
        const auto bounds = child->getBounds(application->container().get());
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }

    runtime::ManualContext context;
    runtime::VirtualAudio audio;
    runtime::TweenerScope tweens;
    runtime::TraceCapture trace;
    runtime::MainLoop loop;
    runtime::FakeScreen screen;
    std::shared_ptr<runtime::FakeReachabilityMonitor> probe = std::make_shared<runtime::FakeReachabilityMonitor>();
    std::shared_ptr<runtime::FakeWebViewFactory> webViews = std::make_shared<runtime::FakeWebViewFactory>();
    std::shared_ptr<runtime::RecordingSystemOpener> opener = std::make_shared<runtime::RecordingSystemOpener>();
    std::shared_ptr<app::main> application;

private:
    static std::shared_ptr<runtime::DisplayObject> findDeep(const runtime::DisplayObjectContainer& parent,
                                                            const std::string& name) {
        if (auto child = parent.getChildByName(name)) return child;
        for (const auto& child : parent.children()) {
            const auto inner = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child);
            if (auto found = inner ? findDeep(*inner, name) : nullptr) return found;
        }
        return nullptr;
    }
    double deviceX(double x) const { return x * app::main::scaleFactor + application->container()->x(); }
    double deviceY(double y) const { return y * app::main::scaleFactor + application->container()->y(); }
    void post(runtime::InputEvent::Kind kind, double x, double y) {
        runtime::InputEvent event;
        event.kind = kind;
        event.x = deviceX(x);
        event.y = deviceY(y);
        loop.post(event);
    }

    runtime::PointerTouchBridge bridge_;
};

}  // namespace apptest
