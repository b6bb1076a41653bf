/*
 * Runs the trowel source's clip through two independent cycles: taken and grown back, and resting
 * and wiggling. Taking the trowel hides the clip and disables the source until reset reverses
 * both. The wiggle is driven by a frame listener that highlight adds and stopAttract removes, with
 * attracting_ keeping the two calls paired.
 */
#include "app/view/musical_garden/components/TrowelSpawner.h"

#include "app/view/musical_garden/components/drag_drop/TrowelDraggable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Easing.h"
#include "runtime/tween/Tweener.h"

namespace app {

// The base is initialised before movie_, so it gets its copy of the pointer before the move
// empties clip.
TrowelSpawner::TrowelSpawner(std::shared_ptr<runtime::MovieClip> clip, runtime::ChildFactory trowelClass)
    : DeviceDraggableObjectSpawner(clip, std::move(trowelClass)), movie_(std::move(clip)) {
    setClassName("TrowelSpawner");
    movie_->gotoAndStop(STATIC);
}

TrowelSpawner::~TrowelSpawner() { stopAttract(); }

void TrowelSpawner::onSpawn() {
    movie_->setVisible(false);
    disable();
}

std::shared_ptr<DeviceDraggable> TrowelSpawner::factoryDraggable(int touchPointID) {
    auto trowel = std::dynamic_pointer_cast<runtime::MovieClip>(spawnClass ? spawnClass() : nullptr);
    if (!trowel) return nullptr;
    auto item = std::make_shared<TrowelDraggable>(trowel, touchPointID);
    applyChildAccessibility(*item);
    return item;
}

void TrowelSpawner::highlight() {
    // A repeated call restarts the wiggle from its first frame, but the listener is added only
    // once, so the speed stays the same.
    movie_->gotoAndStop(ATTRACT);
    if (attracting_) return;
    attracting_ = true;
    movie_->addEventListener(runtime::Event::ENTER_FRAME, this, &TrowelSpawner::stepAttract);
}

void TrowelSpawner::stepAttract(runtime::Event&) {
    // If something else has moved the clip to another label, the wiggle gives up and rests the
    // clip.
    if (movie_->currentLabel() != ATTRACT) {
        movie_->gotoAndStop(STATIC);
        stopAttract();
        return;
    }
    // The wiggle runs to the end of the whole clip. If "attract" starts at frame 5 of 8, frames 6,
    // 7 and 8 follow, and the next step returns to "static".
    if (movie_->currentFrame() < movie_->totalFrames()) {
        movie_->gotoAndStop(movie_->currentFrame() + 1);
    } else {
        movie_->gotoAndStop(STATIC);
        stopAttract();
    }
}

void TrowelSpawner::stopAttract() {
    if (!attracting_) return;
    attracting_ = false;
    movie_->removeEventListener(runtime::Event::ENTER_FRAME, this, &TrowelSpawner::stepAttract);
}

void TrowelSpawner::reset() {
    auto& tweener = runtime::Tweener::current();
    // An older tween would otherwise go on changing the scale against the new one.
    tweener.killTweensOf(movie_);
    movie_->setVisible(true);
    movie_->setScaleX(0);
    movie_->setScaleY(0);
    tweener.to(movie_, RESET_SECONDS, {{runtime::tweenScaleX, 1.0}, {runtime::tweenScaleY, 1.0}},
               {.ease = runtime::Easing::elasticOut});
    // The source can be used at once, while the clip is still growing.
    enable();
}

void TrowelSpawner::destroy() {
    stopAttract();
    runtime::Tweener::current().killTweensOf(movie_);
    DeviceDraggableObjectSpawner::destroy();
}

}  // namespace app
