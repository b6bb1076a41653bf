/*
 * Keeps the tracked target at the right depth among its siblings, drawn over those whose y plus
 * the offset is less than its own y and under the others.
 */
#include "app/view/scroller_game/camera/ZBuffer.h"

namespace app {

void ZBuffer::setTrackTarget(std::shared_ptr<runtime::DisplayObject> target, double offset) {
    target_ = std::move(target);
    offset_ = offset;
}

void ZBuffer::sortChildren() {
    if (!container_ || !target_ || target_->parent() != container_.get()) return;
    runtime::DisplayObjectContainer& container = *container_;
    const double targetY = target_->y();
    for (int i = 0; i < container.numChildren(); ++i) {
        runtime::DisplayObject* child = container.getChildAt(i).get();
        if (child == target_.get()) continue;
        // Read afresh for each child, because a swap changes the target's index.
        const bool targetBelow = container.getChildIndex(target_.get()) < i;
        // With an offset of 10, a child at y 80 has its line at 90: a target at 100 belongs in
        // front, one at exactly 90 behind.
        const double line = child->y() + offset_;
        if ((targetY > line && targetBelow) || (targetY <= line && !targetBelow))
            container.swapChildren(target_.get(), child);
    }
}

void ZBuffer::destroy() {
    container_.reset();
    target_.reset();
}

}  // namespace app
