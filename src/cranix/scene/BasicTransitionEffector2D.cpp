/*
 * Runs a change as a BEGIN event, an optional sound, a COMPLETE event and the end callback, all
 * inside transitionScenes(). The scenes and the callback are held in members only while the change
 * runs, and endTransition() moves them out. An instance therefore handles one change at a time,
 * which matters for the shared SNAP().
 */
#include "cranix/scene/BasicTransitionEffector2D.h"

#include <utility>

#include "cranix/scene/IScene.h"
#include "cranix/scene/TransitionEvent.h"
#include "cranix/scene/TransitionSound.h"

namespace cranix {

BasicTransitionEffector2D::BasicTransitionEffector2D(std::string soundRef) : soundRef_(std::move(soundRef)) {}

const std::shared_ptr<ITransitionEffector>& BasicTransitionEffector2D::SNAP() {
    static const std::shared_ptr<ITransitionEffector> snap = std::make_shared<BasicTransitionEffector2D>();
    return snap;
}

void BasicTransitionEffector2D::transitionScenes(std::shared_ptr<IScene> source, std::shared_ptr<IScene> target,
                                                 EndCallback onEnd) {
    sourceScene_ = std::move(source);
    targetScene_ = std::move(target);
    callbackOnEnd_ = std::move(onEnd);
    beginTransition();
}

void BasicTransitionEffector2D::step() {
    if (isTransiting_) endTransition();
}

void BasicTransitionEffector2D::beginTransition() {
    isTransiting_ = true;
    TransitionEvent begin(TransitionEvent::BEGIN, sourceScene_, targetScene_);
    dispatchEvent(begin);
    // Equal scenes, two nulls included, or a missing source end the change without a sound. Going
    // from a scene to null still plays it.
    if (sourceScene_ == targetScene_ || (!sourceScene_ && targetScene_)) {
        endTransition();
        return;
    }
    if (!soundRef_.empty()) TransitionSound::play(soundRef_, TransitionSound::CHANNEL_SFX);
    step();
}

void BasicTransitionEffector2D::endTransition() {
    isTransiting_ = false;
    // Moved into locals, so sourceScene() and targetScene() are already null for COMPLETE
    // listeners, which get the scenes from the event.
    auto source = std::exchange(sourceScene_, nullptr);
    auto target = std::exchange(targetScene_, nullptr);
    TransitionEvent complete(TransitionEvent::COMPLETE, source, target);
    dispatchEvent(complete);
    // Cleared before the call, so the callback may start a new change here.
    if (auto callback = std::exchange(callbackOnEnd_, nullptr)) callback();
}

void BasicTransitionEffector2D::destroy() {
    sourceScene_.reset();
    targetScene_.reset();
    callbackOnEnd_ = nullptr;
    soundRef_.clear();
}

}  // namespace cranix
