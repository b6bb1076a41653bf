#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "cranix/manager/IDestroyable.h"
#include "runtime/core/Signal.h"

namespace runtime {
class KeyboardEvent;
class Stage;
}  // namespace runtime

namespace app {

// Which keys are down, from the stage's key events, with a notifier for
// each change: keyDownSignal or keyUpSignal, then keyStateChangedSignal,
// each with the key code.
class KeyInputManager : public cranix::IDestroyable {
public:
    using KeySignal = runtime::Signal<uint32_t>;

    explicit KeyInputManager(std::shared_ptr<runtime::Stage> stage);
    ~KeyInputManager() override;
    KeyInputManager(const KeyInputManager&) = delete;
    KeyInputManager& operator=(const KeyInputManager&) = delete;

    // False for a key never pressed.
    bool keyIsDown(uint32_t keyCode) const;
    // Stops listening, drops the notifiers' listeners, the key table and the stage.
    void destroy() override;

    bool keyDownLocked = false;
    // When on, an arrow key clears the stage's keyboard focus.
    bool flushFocusOnCursorKeys = false;
    std::shared_ptr<runtime::Stage> targetStage;
    std::map<uint32_t, bool> keysDown;
    KeySignal keyDownSignal;
    KeySignal keyUpSignal;
    KeySignal keyStateChangedSignal;

private:
    void onKeyDown(runtime::KeyboardEvent& event);
    void onKeyUp(runtime::KeyboardEvent& event);
    void stopListening();
};

}  // namespace app
