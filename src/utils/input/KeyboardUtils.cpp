/*
 * Tracks which keys are held by listening to one stage's key events. All state is static:
 * initialise attaches the shared listener, whose handlers update the key table, and decomission
 * detaches it and clears the table.
 */
#include "utils/input/KeyboardUtils.h"

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"

namespace utils {

namespace {

bool isArrow(uint32_t code) {
    using runtime::KeyboardEvent;
    return code == KeyboardEvent::UP || code == KeyboardEvent::DOWN || code == KeyboardEvent::LEFT ||
           code == KeyboardEvent::RIGHT;
}

}  // namespace

void KeyboardUtils::initialise(const std::shared_ptr<runtime::Stage>& stage) {
    // A null stage leaves the class uninitialised, so a later call with a real one still works.
    if (initialised_ || !stage) return;
    targetStage_ = stage;
    stage->addEventListener(runtime::KeyboardEvent::KEY_DOWN, &listener_, &Listener::onKeyDown);
    stage->addEventListener(runtime::KeyboardEvent::KEY_UP, &listener_, &Listener::onKeyUp);
    initialised_ = true;
}

void KeyboardUtils::decomission() {
    if (!initialised_) return;
    // Only a weak reference is held, so the stage may already be gone; the state below is reset
    // either way.
    if (auto stage = targetStage_.lock()) {
        stage->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, &listener_, &Listener::onKeyDown);
        stage->removeEventListener(runtime::KeyboardEvent::KEY_UP, &listener_, &Listener::onKeyUp);
    }
    targetStage_.reset();
    keysDown.clear();
    keyDownLocked = false;
    initialised_ = false;
}

bool KeyboardUtils::keyIsDown(uint32_t keyCode) {
    // Uses find because operator[] would add an entry for every key asked about.
    auto found = keysDown.find(keyCode);
    return found != keysDown.end() && found->second;
}

void KeyboardUtils::Listener::onKeyDown(runtime::KeyboardEvent& event) {
    if (flushFocusOnCursorKeys && isArrow(event.keyCode())) {
        if (auto stage = targetStage_.lock(); stage && stage->focus()) stage->setFocus(nullptr);
    }
    keysDown[event.keyCode()] = true;
    keyDownLocked = true;
}

void KeyboardUtils::Listener::onKeyUp(runtime::KeyboardEvent& event) {
    // The entry stays in the map as false, which is why keyIsDown checks the value too.
    keysDown[event.keyCode()] = false;
    keyDownLocked = false;
}

}  // namespace utils
