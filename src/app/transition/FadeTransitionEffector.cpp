/*
 * Picks the view to fade, sets its starting alpha and leaves the rest to a tween whose completion
 * ends the transition; destroy() cancels that tween.
 */
#include "app/transition/FadeTransitionEffector.h"

#include <utility>

#include "cranix/scene/IScene.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/tween/Tweener.h"

namespace app {

FadeTransitionEffector::FadeTransitionEffector(unsigned direction, double speed, std::string soundRef)
    : cranix::BasicTransitionEffector2D(std::move(soundRef)), direction_(direction), speed_(speed) {}

void FadeTransitionEffector::beginTransition() {
    const auto self = keepAlive();
    const bool in = direction_ != DIRECTION_OUT;
    const auto& scene = in ? targetScene_ : sourceScene_;
    tweenTarget_ = scene ? scene->view() : nullptr;
    targetAlpha_ = in ? 1 : 0;
    if (tweenTarget_) {
        // Set at once, so an incoming view is not seen opaque before the tween's first step.
        tweenTarget_->setAlpha(in ? 0 : 1);
        const std::weak_ptr<const void> weak = self;
        runtime::Tweener::current().to(tweenTarget_, speed_, {{runtime::tweenAlpha, targetAlpha_}},
                                       {.onComplete = [this, weak, shared = self != nullptr] {
                                           const auto alive = weak.lock();
                                           if (shared && !alive) return;
                                           endTransition();
                                       }});
    }
    cranix::BasicTransitionEffector2D::beginTransition();
}

void FadeTransitionEffector::step() {}

void FadeTransitionEffector::destroy() {
    // Emptied before the tweens are killed, so a second call finds no view; tweens others started
    // on this view stop too.
    if (const auto target = std::exchange(tweenTarget_, nullptr)) runtime::Tweener::current().killTweensOf(target);
    cranix::BasicTransitionEffector2D::destroy();
}

}  // namespace app
