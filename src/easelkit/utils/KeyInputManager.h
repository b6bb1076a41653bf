#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "runtime/core/Signal.h"

namespace runtime {
class KeyboardEvent;
class Stage;
}  // namespace runtime

namespace easelkit {

// The keys held on a stage, with a notifier for each press and release.
// The stage does not keep the manager alive: it stops listening in destroy
// and when it goes.
class KeyInputManager {
public:
    explicit KeyInputManager(std::shared_ptr<runtime::Stage> targetStage);
    ~KeyInputManager();
    KeyInputManager(const KeyInputManager&) = delete;
    KeyInputManager& operator=(const KeyInputManager&) = delete;

    bool keyIsDown(uint32_t keyCode) const;
    void destroy();

    const std::shared_ptr<runtime::Stage>& targetStage() const { return targetStage_; }
    const std::map<uint32_t, bool>& keysDown() const { return keysDown_; }
    bool keyDownLocked() const { return keyDownLocked_; }
    // When set, an arrow key pressed while something has the focus clears it.
    bool flushFocusOnCursorKeys = false;

    runtime::Signal<uint32_t> keyDownSignal;
    runtime::Signal<uint32_t> keyUpSignal;
    runtime::Signal<uint32_t> keyStateChangedSignal;

private:
    void handleKeyDown(runtime::KeyboardEvent& event);
    void handleKeyUp(runtime::KeyboardEvent& event);

    std::shared_ptr<runtime::Stage> targetStage_;
    std::map<uint32_t, bool> keysDown_;
    bool keyDownLocked_ = false;
};

}  // namespace easelkit
