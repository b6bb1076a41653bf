/*
 * Translates the clip's mouse, focus and plate events into signals that carry the character's ref.
 * Roll-over and focus listeners are armed and disarmed as a pair: a roll-over disarms them, and a
 * tap, a roll-out during the roll-over animation or enableInteraction() arms them again. This
 * keeps one hover from being reported repeatedly. destroy() needs the clip to detach its
 * listeners, so it does that before the base class is destroyed.
 */
#include "app/view/teatime_table/components/character_animation/TeatimeTableCharacterController.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/MouseEvent.h"
#include "utils/accessibility/AccessibilityManager.h"

namespace app {

using runtime::FocusEvent;
using runtime::MouseEvent;
using Self = TeatimeTableCharacterController;

TeatimeTableCharacterController::TeatimeTableCharacterController(std::shared_ptr<runtime::MovieClip> skin,
                                                                 std::string ref)
    : AbstractCharacterController(std::move(skin), std::move(ref)) {
    doIdle();
    // With its children closed to the mouse, the clip itself is the target of a click on any of
    // its parts.
    clip()->setMouseChildren(false);
    clip()->setButtonMode(true);
    clip()->setUseHandCursor(true);
    enableInteraction();
    // This listener is separate from enableInteraction() and disableInteraction(), so the plate is
    // still reported while taps are switched off.
    clip()->addEventListener(PLATE_EVENT, this, &Self::onPlate);
}

std::string TeatimeTableCharacterController::currentAnimRef() const {
    return clip() ? clip()->currentLabel() : std::string();
}

void TeatimeTableCharacterController::armRollOver() {
    clip()->addEventListener(MouseEvent::ROLL_OVER, this, &Self::onRollOver);
    clip()->addEventListener(FocusEvent::FOCUS_IN, this, &Self::onFocusIn);
}

void TeatimeTableCharacterController::disarmRollOver() {
    clip()->removeEventListener(MouseEvent::ROLL_OVER, this, &Self::onRollOver);
    clip()->removeEventListener(FocusEvent::FOCUS_IN, this, &Self::onFocusIn);
}

void TeatimeTableCharacterController::enableInteraction() {
    if (!clip()) return;
    clip()->addEventListener(MouseEvent::CLICK, this, &Self::onClick);
    clip()->addEventListener(MouseEvent::ROLL_OUT, this, &Self::onRollOut);
    armRollOver();
    clip()->setMouseEnabled(true);
    clip()->setTabEnabled(true);
    enabled_ = true;
}

void TeatimeTableCharacterController::disableInteraction() {
    if (!clip()) return;
    clip()->removeEventListener(MouseEvent::CLICK, this, &Self::onClick);
    clip()->removeEventListener(MouseEvent::ROLL_OUT, this, &Self::onRollOut);
    disarmRollOver();
    clip()->setMouseEnabled(false);
    clip()->setTabEnabled(false);
    enabled_ = false;
    // Focus is dropped last, so a disabled character does not go on holding the keyboard focus.
    flushTabFocus();
}

void TeatimeTableCharacterController::makeAccessible(const std::string& name, const std::string& description,
                                                     int startTabIndex) {
    utils::AccessibilityManager::addAccessibilityProperties(clip(), name, description, startTabIndex);
}

// A missing clip, or one that is not on the stage, counts as unfocused, which lets flushTabFocus()
// use the stage without testing it again.
bool TeatimeTableCharacterController::hasTabFocus() const {
    const auto* stage = clip() ? clip()->stage() : nullptr;
    return stage && stage->focus() == clip();
}

void TeatimeTableCharacterController::flushTabFocus() {
    if (hasTabFocus()) clip()->stage()->setFocus(nullptr);
}

void TeatimeTableCharacterController::onClick(runtime::Event&) {
    mouseOver = false;
    // Re-armed first: a tap may lead away and destroy this controller.
    armRollOver();
    // The local copy keeps the signal alive until dispatch returns, even if a listener calls
    // destroy(), which resets the member.
    const auto signal = clickedSignal;
    signal->dispatch(ref);
}

void TeatimeTableCharacterController::onRollOver(runtime::Event&) {
    disarmRollOver();
    mouseOver = true;
    rolloverSignal->dispatch(ref);
}

void TeatimeTableCharacterController::onRollOut(runtime::Event&) {
    // Leaving during another animation, such as "chewing", neither interrupts it nor re-arms the
    // roll-over, and mouseOver stays true.
    if (currentAnimRef() != BIXNUNA_CHAR_ANIM_ROLL_OVER) return;
    armRollOver();
    mouseOver = false;
    setAnim(BIXNUNA_CHAR_ANIM_ROLL_OUT);
}

// Focus sends the same signal as the pointer but leaves mouseOver and the armed listeners alone,
// so each new focus is reported.
void TeatimeTableCharacterController::onFocusIn(runtime::Event&) { rolloverSignal->dispatch(ref); }

void TeatimeTableCharacterController::onPlate(runtime::Event&) { plateSignal->dispatch(); }

void TeatimeTableCharacterController::destroy() {
    if (clip()) {
        disableInteraction();
        clip()->removeEventListener(PLATE_EVENT, this, &Self::onPlate);
    }
    for (const auto& signal : {clickedSignal, rolloverSignal})
        if (signal) signal->removeAll();
    // The signals are null once this has run, so these tests let a second call skip them.
    if (plateSignal) plateSignal->removeAll();
    clickedSignal.reset();
    rolloverSignal.reset();
    plateSignal.reset();
    AbstractCharacterController::destroy();
}

}  // namespace app
