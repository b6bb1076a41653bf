/*
 * Plays a labelled animation by stepping its nested clip by hand. setAnim() picks the clip,
 * update() advances it, and onAnimComplete() lets go of it and tells the listeners. With no
 * current clip, update() does nothing, which is also the state after destroy().
 */
#include "app/view/common/AbstractCharacterController.h"

#include "runtime/display/MovieClip.h"
#include "utils/log/Debug.h"

namespace app {

AbstractCharacterController::AbstractCharacterController(std::shared_ptr<runtime::MovieClip> skin, std::string ref)
    : ref(std::move(ref)), skin_(std::move(skin)) {
    utils::Debug::debug("character controller", this->ref);
}

void AbstractCharacterController::setAnim(const std::string& label) {
    if (!skin_) return;
    skin_->gotoAndStop(label);
    // Looked up after the jump, since the label's frame decides which nested clip is present. If
    // there is none, no end is ever signalled for this label.
    currentAnim_ = std::dynamic_pointer_cast<runtime::MovieClip>(skin_->getChildByName(NESTED_CLIP_NAME));
    if (currentAnim_) currentAnim_->gotoAndStop(1);
}

void AbstractCharacterController::update() {
    if (!currentAnim_) return;
    if (currentAnim_->currentFrame() < currentAnim_->totalFrames()) {
        currentAnim_->gotoAndStop(currentAnim_->currentFrame() + 1);
    } else {
        onAnimComplete();
    }
}

void AbstractCharacterController::onAnimComplete() {
    // Cleared before the dispatch, so a listener can call setAnim() and its new clip is kept.
    currentAnim_.reset();
    // Keeps the notifier alive through listeners that destroy this controller.
    const auto signal = animCompleteSignal;
    if (signal) signal->dispatch(this);
}

void AbstractCharacterController::destroy() {
    if (animCompleteSignal) animCompleteSignal->removeAll();
    animCompleteSignal.reset();
    if (currentAnim_) currentAnim_->stop();
    currentAnim_.reset();
    skin_.reset();
}

}  // namespace app
