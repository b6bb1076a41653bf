#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/shell/InputEvent.h"

namespace runtime {

class Stage;

// Runs the application one frame at a time, in a fixed order:
//   1. queued input reaches the stage (and audio completions arrive);
//   2. due timers run;
//   3. tweens step, then every playing clip advances one frame;
//   4. the frame event goes to every listener;
//   5. objects destroyed during the frame are released.
// Drawing the frame is the shell's step 6. Each step runs inside the
// exception boundary, so a failing handler does not stop the loop.
class MainLoop {
public:
    explicit MainLoop(std::shared_ptr<Stage> stage);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

    void post(const InputEvent& event) { queue_.push_back(event); }
    void runFrame();
    uint64_t frameCount() const { return frames_; }

    // Ends the loop at the next safe point (after the current frame).
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    // The application gained or lost the user (focus, minimise, background).
    Signal<> activated;
    Signal<> deactivated;
    // Every key press and release, whatever holds the focus: key code, down.
    Signal<int, bool> keyNotified;
    // The loop is going away: whatever holds on to it lets go.
    Signal<> closing;

private:
    void deliver(const InputEvent& event);

    std::shared_ptr<Stage> stage_;
    std::vector<InputEvent> queue_;
    uint64_t frames_ = 0;
    bool exitRequested_ = false;
};

}  // namespace runtime
