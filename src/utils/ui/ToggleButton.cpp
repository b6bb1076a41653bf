/*
 * Adds a selected state, its four looks and its change events to the clip button. Clicks and the
 * public select and unselect all go through turn, which stores the state, shows the look and then
 * sends the events. Pointer and focus input share over and out, which change only the look and
 * never the state. Listeners may destroy the button in mid-call, so the methods that send events
 * hold a reference to it.
 */
#include "utils/ui/ToggleButton.h"

#include <stdexcept>

#include "runtime/events/Event.h"
#include "utils/injection/ClassTable.h"

namespace utils {

std::shared_ptr<ToggleButton> ToggleButton::create(const std::shared_ptr<runtime::DisplayObject>& clip,
                                                   std::any value, ClickFunction onClick,
                                                   std::optional<ClickParams> onClickParams) {
    return make<ToggleButton>(clip, std::move(value), std::move(onClick), std::move(onClickParams));
}

ToggleButton::ToggleButton(Key key, const std::shared_ptr<runtime::DisplayObject>& clip, std::any value,
                           ClickFunction onClick, std::optional<ClickParams> onClickParams)
    : ClipButton(key, requireToggleClip(clip), std::move(onClick), std::move(onClickParams)),
      value_(std::move(value)) {
    setClassName("ToggleButton");
}

const std::shared_ptr<runtime::DisplayObject>& ToggleButton::requireToggleClip(
    const std::shared_ptr<runtime::DisplayObject>& clip) {
    // A null or non-MovieClip argument passes through for the base class to judge. This check runs
    // before the base constructor because it wraps that constructor's argument.
    auto* movieClip = dynamic_cast<runtime::MovieClip*>(clip.get());
    if (movieClip && !movieClip->hasLabel(unselectedLabel)) {
        throw std::invalid_argument("ToggleButton clip " + clip->name() + " has no frame label " + unselectedLabel);
    }
    return clip;
}

void ToggleButton::init() {
    ClipButton::init();
    // Held as a raw ToggleButton*, since a shared pointer stored here would make the button own
    // itself. An empty list from the caller counts as given and stays empty.
    if (!onClickParams) onClickParams = ClickParams{this};
    // Shows the starting look explicitly, because enableInteraction in this class does not set a
    // frame.
    showLook(false);
}

const ClassDescription& ToggleButton::typeDescription() {
    static const ClassDescription table = ClassTable<ToggleButton>("ToggleButton").base<ClipButton>();
    return table;
}

void ToggleButton::showLook(bool over) {
    const std::string& plain = selected_ ? selectedLabel : unselectedLabel;
    const std::string& overLook = selected_ ? selectedOverLabel : unselectedOverLabel;
    // For example, a selected button under the pointer whose clip lacks "selected_over" shows
    // "selected".
    showLabel(over && clip_->hasLabel(overLook) ? overLook : plain);
}

void ToggleButton::select(bool pointerOver) { turn(true, pointerOver); }
void ToggleButton::unselect(bool pointerOver) { turn(false, pointerOver); }

void ToggleButton::turn(bool select, bool pointerOver) {
    if (destroyed_) return;
    auto self = keepAlive();
    // State and look are set before the events go out, so listeners already read the new state.
    selected_ = select;
    showLook(pointerOver);
    runtime::Event turned(select ? SELECTED : UNSELECTED);
    dispatchEvent(turned);
    // CHANGED is not sent if a listener of the first event destroyed the button.
    if (destroyed_) return;
    runtime::Event changed(CHANGED);
    dispatchEvent(changed);
}

void ToggleButton::enableInteraction() {
    if (!destroyed_) setClipInteractive(true);
}

void ToggleButton::disableInteraction() {
    if (!destroyed_) setClipInteractive(false);
}

void ToggleButton::handleMouseClick(runtime::MouseEvent& event) {
    if (destroyed_ || !isEnabled_) return;
    auto self = keepAlive();
    if (selected_) {
        unselect(true);
    } else {
        select(true);
    }
    // Runs after the turn, so the click function sees the new state.
    ClipButton::handleMouseClick(event);
}

void ToggleButton::over() {
    if (destroyed_) return;
    showLook(true);
    // Gaining focus plays this sound too, as both kinds of input arrive here.
    playEffect(onOverSoundRef);
}

void ToggleButton::out() {
    if (!destroyed_) showLook(false);
}

void ToggleButton::handleMouseOver(runtime::MouseEvent&) { over(); }
void ToggleButton::handleMouseOut(runtime::MouseEvent&) { out(); }
void ToggleButton::handleFocusIn(runtime::FocusEvent&) { over(); }
void ToggleButton::handleFocusOut(runtime::FocusEvent&) { out(); }

}  // namespace utils
