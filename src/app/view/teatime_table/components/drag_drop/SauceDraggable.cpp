/*
 * Turns a sauce that is let go into a timed pour. onDropOver() starts a one-shot timer, its end
 * starts a shrink tween, and the tween's end calls onDrop(), which tells the listeners, brings the
 * bottle back and takes the clip away. timer_ and dropped_ keep this chain to one run.
 */
#include "app/view/teatime_table/components/drag_drop/SauceDraggable.h"

#include "app/view/teatime_table/components/drag_drop/SauceDraggableObjectSpawner.h"
#include "runtime/core/Timer.h"
#include "runtime/tween/Tweener.h"

namespace app {

SauceDraggable::SauceDraggable(runtime::ChildFactory draggedClass, int touchPointID, std::string ingredientLabel,
                               runtime::ChildFactory layerClass, std::weak_ptr<SauceDraggableObjectSpawner> shelfItem,
                               uint32_t sploogeColour, uint32_t sploogeHighlightColour)
    : TeatimeDraggable(std::move(draggedClass), touchPointID, std::move(ingredientLabel)),
      layerClass_(std::move(layerClass)),
      shelfItem_(std::move(shelfItem)),
      sploogeColour_(sploogeColour),
      sploogeHighlightColour_(sploogeHighlightColour) {
    setClassName("SauceDraggable");
}

SauceDraggable::~SauceDraggable() = default;

std::shared_ptr<SauceDraggable> SauceDraggable::self() {
    return std::static_pointer_cast<SauceDraggable>(shared_from_this());
}

std::shared_ptr<runtime::DisplayObject> SauceDraggable::ingredientSkin() const {
    return layerClass_ ? layerClass_() : nullptr;
}

void SauceDraggable::onDropOver(const std::shared_ptr<DeviceDropTarget>&) {
    state_ = STATE_SPLOOGING;
    // The state is already STATE_SPLOOGING here; a further call while the timer runs, or after the
    // drop, changes nothing else.
    if (dropped_ || (timer_ && timer_->running())) return;
    timer_ = std::make_unique<runtime::Timer>(SPLOOGE_TIME, 1);
    // A strong pointer would make a cycle, since the sauce owns the timer and the timer holds this
    // callback.
    const std::weak_ptr<SauceDraggable> weak = self();
    timer_->complete.addOnce([weak] {
        if (const auto self = weak.lock()) self->onTimer();
    });
    timer_->start();
}

void SauceDraggable::onTimer() {
    if (!clip) return;
    const std::weak_ptr<SauceDraggable> weak = self();
    runtime::Tweener::current().to(clip, SHRINK_SECONDS, {{runtime::tweenScaleX, 0.0}, {runtime::tweenScaleY, 0.0}},
                                   {.onComplete = [weak] {
                                        if (const auto self = weak.lock()) self->onDrop();
                                    }});
}

void SauceDraggable::onDrop() {
    if (dropped_) return;
    // Set before the signal goes out, so a listener that calls onDrop() again returns at once.
    dropped_ = true;
    const auto keep = self();
    // Sent first because the base onDrop() calls the virtual destroy(), which clears this signal's
    // listeners.
    sploogeCompleteSignal.dispatch(keep);
    if (const auto shelfItem = shelfItem_.lock()) shelfItem->show();
    TeatimeDraggable::onDrop();
}

void SauceDraggable::destroy() {
    if (timer_) timer_->stop();
    // The clip is still set when onDrop() leads here, as the base releases it after destroy().
    if (clip) runtime::Tweener::current().killTweensOf(clip);
    sploogeCompleteSignal.removeAll();
    TeatimeDraggable::destroy();
}

}  // namespace app
