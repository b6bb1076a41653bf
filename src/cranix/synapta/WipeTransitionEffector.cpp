/*
 * Runs a scene change by moving a clip on a fixed number of frames per step. Beginning a change
 * puts the clip in the container, announces the start and takes the first step; later step calls
 * carry it to the last frame, which ends the change. The midpoint flag links stepping and ending,
 * so the end can send a midpoint that no step sent.
 */
#include "cranix/synapta/WipeTransitionEffector.h"

#include <utility>

#include "cranix/scene/IScene.h"
#include "cranix/scene/TransitionEvent.h"
#include "cranix/scene/TransitionSound.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace cranix {

WipeTransitionEffector::WipeTransitionEffector(std::shared_ptr<runtime::MovieClip> clip,
                                               std::shared_ptr<runtime::DisplayObjectContainer> container,
                                               int speed, std::string soundRef)
    : BasicTransitionEffector2D(std::move(soundRef)), speed_(speed), container_(std::move(container)) {
    setAnimation(std::move(clip));
}

WipeTransitionEffector::~WipeTransitionEffector() = default;

void WipeTransitionEffector::setAnimation(std::shared_ptr<runtime::MovieClip> clip) {
    if (!clip) return;
    clip_ = std::move(clip);
    // A clip of 10 frames gives 5. At speed 1 from frame 1 the fourth step shows it; at speed 3
    // the steps show 4, 7 and 10, so the midpoint waits for the end.
    midPointFrame_ = clip_->totalFrames() / 2;
}

void WipeTransitionEffector::transitionMidPoint() {
    // Set before dispatching, so a listener that ends the change from its handler does not cause a
    // second midpoint.
    midpointSent_ = true;
    TransitionEvent midpoint(TransitionEvent::MIDPOINT, sourceScene_, targetScene_);
    dispatchEvent(midpoint);
}

void WipeTransitionEffector::beginTransition() {
    const auto self = keepAlive();
    if (container_ && clip_ && !container_->contains(clip_.get())) container_->addChild(clip_);
    progress_ = 0;
    midpointSent_ = false;
    if (targetScene_ && sourceScene_ && clip_) clip_->gotoAndStop(1);
    isTransiting_ = true;
    TransitionEvent begin(TransitionEvent::BEGIN, sourceScene_, targetScene_);
    dispatchEvent(begin);
    // For equal scenes, two nulls included, the change ends at once with no sound, step or
    // midpoint.
    if (sourceScene_ == targetScene_) {
        endTransition();
        return;
    }
    if (!soundRef_.empty()) TransitionSound::play(soundRef_, TransitionSound::CHANNEL_SFX);
    step();
}

void WipeTransitionEffector::step() {
    if (!isTransiting_) return;
    if (!clip_) {
        endTransition();
        return;
    }
    const int total = clip_->totalFrames();
    int next = clip_->currentFrame() + speed_;
    progress_ = static_cast<double>(next) / total;
    if (progress_ > 1) {
        next = total;
        progress_ = 1;
    }
    clip_->gotoAndStop(next);
    if (next == midPointFrame_) transitionMidPoint();
    // The exact comparison works because progress is either clamped to 1 or a quotient that is
    // exactly 1 when next equals total.
    if (progress_ == 1) endTransition();
}

void WipeTransitionEffector::endTransition() {
    const auto self = keepAlive();
    if (container_ && clip_ && container_->contains(clip_.get())) container_->removeChild(clip_);
    // Without its midpoint the scene manager would never put the entered
    // scene on its surface.
    if (isTransiting_ && !midpointSent_ && sourceScene_ != targetScene_) transitionMidPoint();
    BasicTransitionEffector2D::endTransition();
}

void WipeTransitionEffector::destroy() {
    // The member is emptied first, so a repeated destroy skips this block, and the local pointer
    // keeps the clip alive while its parent lets go of it.
    if (const auto clip = std::exchange(clip_, nullptr)) {
        clip->stop();
        clip->removeAllEventListeners();
        if (const auto parent = clip->parent()) parent->removeChild(clip.get());
    }
    BasicTransitionEffector2D::destroy();
}

}  // namespace cranix
