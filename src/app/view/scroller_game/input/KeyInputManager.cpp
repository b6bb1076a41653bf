/*
 * Turns the stage's key events into a table that can be polled and into signals. Each handler
 * updates the table first and dispatches afterwards, so a listener that asks keyIsDown sees the
 * new state. Listening starts in the constructor and ends in destroy or the destructor, whichever
 * comes first.
 */
#include "app/view/scroller_game/input/KeyInputManager.h"

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"

namespace app {

using runtime::KeyboardEvent;

KeyInputManager::KeyInputManager(std::shared_ptr<runtime::Stage> stage) : targetStage(std::move(stage)) {
    if (!targetStage) return;
    targetStage->addEventListener(KeyboardEvent::KEY_DOWN, this, &KeyInputManager::onKeyDown);
    targetStage->addEventListener(KeyboardEvent::KEY_UP, this, &KeyInputManager::onKeyUp);
}

KeyInputManager::~KeyInputManager() { stopListening(); }

bool KeyInputManager::keyIsDown(uint32_t keyCode) const {
    // A lookup with find leaves the table unchanged, where operator[] would add an entry.
    auto found = keysDown.find(keyCode);
    return found != keysDown.end() && found->second;
}

void KeyInputManager::onKeyDown(KeyboardEvent& event) {
    const uint32_t key = event.keyCode();
    // The range test relies on the arrow codes being consecutive, from LEFT to DOWN.
    const bool arrow = key >= KeyboardEvent::LEFT && key <= KeyboardEvent::DOWN;
    if (flushFocusOnCursorKeys && arrow && targetStage && targetStage->focus()) targetStage->setFocus(nullptr);
    keysDown[key] = true;
    keyDownLocked = true;
    keyDownSignal.dispatch(key);
    keyStateChangedSignal.dispatch(key);
}

void KeyInputManager::onKeyUp(KeyboardEvent& event) {
    const uint32_t key = event.keyCode();
    keysDown[key] = false;
    keyDownLocked = false;
    keyUpSignal.dispatch(key);
    keyStateChangedSignal.dispatch(key);
}

void KeyInputManager::stopListening() {
    if (!targetStage) return;
    targetStage->removeEventListener(KeyboardEvent::KEY_DOWN, this, &KeyInputManager::onKeyDown);
    targetStage->removeEventListener(KeyboardEvent::KEY_UP, this, &KeyInputManager::onKeyUp);
}

void KeyInputManager::destroy() {
    // Must come before targetStage is reset, since the listeners are removed through it.
    stopListening();
    keyDownSignal.removeAll();
    keyUpSignal.removeAll();
    keyStateChangedSignal.removeAll();
    keysDown.clear();
    targetStage.reset();
}

}  // namespace app
