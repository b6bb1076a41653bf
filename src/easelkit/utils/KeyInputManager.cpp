/*
 * Turns a stage's keyboard events into a table of held keys and signals. The handlers update the
 * table before dispatching, so a listener that calls `keyIsDown` sees the new state.
 */
#include "easelkit/utils/KeyInputManager.h"

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"

namespace easelkit {

namespace {
// Relies on the arrow codes being consecutive, with LEFT lowest and DOWN highest.
bool isArrowKey(uint32_t key) { return key >= runtime::KeyboardEvent::LEFT && key <= runtime::KeyboardEvent::DOWN; }
}  // namespace

KeyInputManager::KeyInputManager(std::shared_ptr<runtime::Stage> targetStage) : targetStage_(std::move(targetStage)) {
    if (!targetStage_) return;
    targetStage_->addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &KeyInputManager::handleKeyDown);
    targetStage_->addEventListener(runtime::KeyboardEvent::KEY_UP, this, &KeyInputManager::handleKeyUp);
}

KeyInputManager::~KeyInputManager() { destroy(); }

bool KeyInputManager::keyIsDown(uint32_t keyCode) const {
    auto found = keysDown_.find(keyCode);
    // A released key stays in the map as false, so finding an entry is not enough.
    return found != keysDown_.end() && found->second;
}

void KeyInputManager::handleKeyDown(runtime::KeyboardEvent& event) {
    uint32_t key = event.keyCode();
    if (flushFocusOnCursorKeys && targetStage_ && targetStage_->focus() && isArrowKey(key))
        targetStage_->setFocus(nullptr);
    // Nothing filters out a key already held, so a repeated KEY_DOWN dispatches both signals
    // again.
    keysDown_[key] = true;
    keyDownLocked_ = true;
    keyDownSignal.dispatch(key);
    keyStateChangedSignal.dispatch(key);
}

void KeyInputManager::handleKeyUp(runtime::KeyboardEvent& event) {
    uint32_t key = event.keyCode();
    keysDown_[key] = false;
    keyDownLocked_ = false;
    keyUpSignal.dispatch(key);
    keyStateChangedSignal.dispatch(key);
}

void KeyInputManager::destroy() {
    // The stage is dropped at the end, so the destructor can repeat this call without effect.
    if (!targetStage_) return;
    targetStage_->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &KeyInputManager::handleKeyDown);
    targetStage_->removeEventListener(runtime::KeyboardEvent::KEY_UP, this, &KeyInputManager::handleKeyUp);
    targetStage_.reset();
}

}  // namespace easelkit
