/*
 * Turns a movie clip into a button. The constructor checks the clip; init then puts this object in
 * the clip's place in the display list, adopts the clip as its child and listens to its mouse and
 * focus events. The handlers move the clip between labelled frames, and a click plays a sound and
 * then calls the stored function. destroy detaches the listeners and releases the clip, after
 * which the handlers and the enabling and disabling calls do nothing.
 */
#include "utils/ui/ClipButton.h"

#include <stdexcept>

#include "runtime/display/Stage.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/MouseEvent.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/Debug.h"
#include "utils/math/NumberConversion.h"
#include "utils/sound/SoundManager.h"

namespace utils {

using runtime::FocusEvent;
using runtime::MouseEvent;

std::shared_ptr<ClipButton> ClipButton::create(const std::shared_ptr<runtime::DisplayObject>& clip,
                                               ClickFunction onClick, std::optional<ClickParams> onClickParams) {
    return make<ClipButton>(clip, std::move(onClick), std::move(onClickParams));
}

ClipButton::ClipButton(Key, const std::shared_ptr<runtime::DisplayObject>& clip, ClickFunction onClick,
                       std::optional<ClickParams> onClickParams)
    : onClick(std::move(onClick)), onClickParams(std::move(onClickParams)), clip_(requireClip(clip)) {
    setClassName("ClipButton");
    setName(clip_->name());
}

ClipButton::~ClipButton() = default;

// Runs in the constructor's initialiser list, so a null or non-movie clip throws before a button
// exists, and clip_ is non-null from then until destroy.
std::shared_ptr<runtime::MovieClip> ClipButton::requireClip(const std::shared_ptr<runtime::DisplayObject>& clip) {
    if (!clip) throw std::invalid_argument("ClipButton needs a clip");
    auto movieClip = std::dynamic_pointer_cast<runtime::MovieClip>(clip);
    if (!movieClip) throw std::invalid_argument("ClipButton needs a clip, not " + clip->toString());
    return movieClip;
}

// Takes over the clip's transform and, if it has a parent, its child index, so position and
// stacking order stay the same. The index has to be read before the clip is removed.
void ClipButton::takePlaceOf(runtime::MovieClip& clip) {
    setMatrix(clip.matrix());
    if (auto* parent = clip.parent()) {
        int index = parent->getChildIndex(&clip);
        parent->removeChild(&clip);
        parent->addChildAt(shared_from_this(), index);
    }
}

// Separate from the constructor because shared_from_this works only once a shared_ptr owns the
// object.
void ClipButton::init() {
    takePlaceOf(*clip_);
    addChild(clip_);
    // The button now carries the clip's transform; left on the clip as well, it would apply twice,
    // and an offset of 50 would become 100.
    clip_->setMatrix(runtime::Matrix{});
    clip_->setMouseChildren(false);
    clip_->setButtonMode(true);
    clip_->setUseHandCursor(true);
    addClipEventListeners();
    enableInteraction();
}

const ClassDescription& ClipButton::typeDescription() {
    static const ClassDescription table = ClassTable<ClipButton>("ClipButton")
        .field("onOverSoundRef", &ClipButton::onOverSoundRef)
        .field("onClickSoundRef", &ClipButton::onClickSoundRef);
    return table;
}

void ClipButton::setClipInteractive(bool on) {
    clip_->setMouseEnabled(on);
    clip_->setTabEnabled(on);
    // The handlers test this flag, so an event that still arrives while disabled cannot replace
    // the disabled frame.
    isEnabled_ = on;
}

void ClipButton::enableInteraction() {
    if (destroyed_) return;
    setClipInteractive(true);
    showDefaultEnabledState();
}

void ClipButton::disableInteraction() {
    if (destroyed_) return;
    setClipInteractive(false);
    // The flag is already false here, so a focus-out event caused by this call does not bring back
    // the enabled frame.
    flushTabFocus();
    showDisabledState();
}

void ClipButton::flushTabFocus() {
    if (hasTabFocus()) clip_->stage()->setFocus(nullptr);
}

// Focus is compared with the clip, not this object, because the clip is what has tabbing enabled.
// Gives false off stage and after destroy.
bool ClipButton::hasTabFocus() const {
    runtime::Stage* stage = clip_ ? clip_->stage() : nullptr;
    return stage && stage->focus().get() == clip_.get();
}

int ClipButton::setTabIndex(const TabData& data) {
    // By position, a row counts far more than a column: x 20, y 3 and base 5 give 20 + 300 + 5 =
    // 325. With ignoreXY, layer 2 and base 5 give 7.
    int index = data.ignoreXY ? data.layer + data.baseTabIndex : toInt32(x() + 100 * y() + data.baseTabIndex);
    Debug::log("Setting tab index for:", data.name, "with desc:", data.desc, "with a index:", index);
    return index;
}

void ClipButton::makeAccessible(const std::string& name, const std::string& description, int startTabIndex) {
    if (destroyed_) return;
    AccessibilityManager::addAccessibilityProperties(clip_, name, description, startTabIndex);
}

void ClipButton::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so a nested or repeated call returns at once.
    destroyed_ = true;
    onClick = nullptr;
    onClickParams.reset();
    onOverSoundRef.clear();
    onClickSoundRef.clear();
    // Has to come before clip_ is reset, since the listeners are removed through it.
    removeClipEventListeners();
    clip_->setButtonMode(false);
    // The clip may have another parent by now, or none, and then it is left where it is.
    if (clip_->parent() == this) removeChild(clip_);
    clip_.reset();
}

// A clip without the wanted label falls back to its first frame, so the state frames are optional.
void ClipButton::showLabel(const std::string& label) {
    if (clip_->hasLabel(label)) {
        clip_->gotoAndStop(label);
    } else {
        clip_->gotoAndStop(1);
    }
}

void ClipButton::showDefaultEnabledState() { showLabel(defaultEnabledLabel); }
void ClipButton::showEnabledOverState() { showLabel(overLabel); }
void ClipButton::showDisabledState() { showLabel(disabledLabel); }

// An empty or unregistered id is silently skipped, so a button needs no sounds.
void ClipButton::playEffect(const std::string& soundId) {
    if (!soundId.empty() && SoundManager::soundIsRegistered(soundId)) {
        SoundManager::playSoundOnChannel(soundId, SoundManager::CHANNEL_SFX);
    }
}

void ClipButton::handleMouseClick(MouseEvent&) {
    if (destroyed_ || !isEnabled_) return;
    // Played before the callback, which may destroy the button and with it the sound id.
    playEffect(onClickSoundRef);
    // Copies: the call may destroy this button, which drops both.
    ClickFunction call = onClick;
    // Without stored parameters the function receives a default-constructed ClickParams.
    ClickParams params = onClickParams.value_or(ClickParams{});
    if (call) call(params);
}

void ClipButton::handleMouseOver(MouseEvent&) {
    if (!destroyed_ && isEnabled_) showEnabledOverState();
}

void ClipButton::handleMouseOut(MouseEvent&) {
    if (!destroyed_ && isEnabled_) showDefaultEnabledState();
}

// Keyboard focus shares the over frame with the mouse, so leaving by either one restores the
// default frame even if the other still applies.
void ClipButton::handleFocusIn(FocusEvent&) {
    if (!destroyed_ && isEnabled_) showEnabledOverState();
}

void ClipButton::handleFocusOut(FocusEvent&) {
    if (!destroyed_ && isEnabled_) showDefaultEnabledState();
}

void ClipButton::addClipEventListeners() {
    auto self = std::static_pointer_cast<ClipButton>(shared_from_this());
    clip_->addEventListener(MouseEvent::CLICK, self, &ClipButton::handleMouseClick);
    clip_->addEventListener(MouseEvent::ROLL_OVER, self, &ClipButton::handleMouseOver);
    clip_->addEventListener(MouseEvent::ROLL_OUT, self, &ClipButton::handleMouseOut);
    clip_->addEventListener(FocusEvent::FOCUS_IN, self, &ClipButton::handleFocusIn);
    clip_->addEventListener(FocusEvent::FOCUS_OUT, self, &ClipButton::handleFocusOut);
}

// Mirrors addClipEventListeners pair by pair; a listener added there needs its removal here.
void ClipButton::removeClipEventListeners() {
    clip_->removeEventListener(MouseEvent::CLICK, this, &ClipButton::handleMouseClick);
    clip_->removeEventListener(MouseEvent::ROLL_OVER, this, &ClipButton::handleMouseOver);
    clip_->removeEventListener(MouseEvent::ROLL_OUT, this, &ClipButton::handleMouseOut);
    clip_->removeEventListener(FocusEvent::FOCUS_IN, this, &ClipButton::handleFocusIn);
    clip_->removeEventListener(FocusEvent::FOCUS_OUT, this, &ClipButton::handleFocusOut);
}

}  // namespace utils
