/*
 * Takes one flower through growing, opening and closing by stepping its clips by hand. open only
 * starts the growth; finishGrowth makes the flower available, shows its opening and then signals.
 * The kind is part of the frame label, so it must be set whenever showAnimation runs.
 */
#include "app/view/flower_grab/FlowerGrabFlower.h"

#include <stdexcept>

#include "runtime/display/MovieClip.h"
#include "utils/math/SuperMath.h"

namespace app {

namespace {

const char* const kKinds[] = {"a", "b", "c"};

}  // namespace

FlowerGrabFlower::FlowerGrabFlower(std::shared_ptr<runtime::MovieClip> flowerClip,
                                   std::shared_ptr<runtime::MovieClip> baseClip)
    : skin_(std::move(flowerClip)), base_(std::move(baseClip)) {
    if (!skin_ || !base_) throw std::invalid_argument("FlowerGrabFlower: a flower needs its clip and its base clip");
    base_->gotoAndStop(1);
    drawKind();
    // Closed from the start: the end of the closing, shown at once.
    showAnimation("close_");
    currentAnim_->gotoAndStop(currentAnim_->totalFrames());
    currentAnim_.reset();
}

// The cast drops the fraction, so 2.7 picks "c"; the index is valid only while random(3) stays
// from 0 to below 3.
void FlowerGrabFlower::drawKind() { currentFlowerRef = kKinds[int(utils::SuperMath::random(3))]; }

void FlowerGrabFlower::showAnimation(const std::string& prefix) {
    skin_->gotoAndStop(prefix + currentFlowerRef);
    currentAnim_ = std::dynamic_pointer_cast<runtime::MovieClip>(skin_->getChildByName(NESTED_ANIM_NAME));
    if (!currentAnim_)
        throw std::invalid_argument("FlowerGrabFlower: frame \"" + prefix + currentFlowerRef + "\" of " +
                                    skin_->name() + " has no \"" + NESTED_ANIM_NAME + "\"");
}

void FlowerGrabFlower::open() {
    if (available) return;
    drawKind();
    base_->gotoAndStop(1);
    growth_ = base_;
}

void FlowerGrabFlower::close(bool snap) {
    if (growth_) {
        base_->gotoAndStop(1);
        growth_.reset();
    }
    if (!available) return;
    available = false;
    showAnimation("close_");
    if (snap) {
        currentAnim_->gotoAndStop(currentAnim_->totalFrames());
    } else {
        currentAnim_->gotoAndStop(1);
        // The kind is cleared only after showAnimation has used it to find the frame.
        currentFlowerRef.clear();
    }
}

void FlowerGrabFlower::update() {
    if (currentAnim_) {
        // A 5-frame animation started on frame 1 reaches frame 5 on the fourth update, and the
        // fifth releases it.
        if (currentAnim_->currentFrame() < currentAnim_->totalFrames()) {
            currentAnim_->gotoAndStop(currentAnim_->currentFrame() + 1);
        } else {
            currentAnim_->stop();
            currentAnim_.reset();
        }
    }
    // Growth is stepped after the nested animation, so an opening begun here keeps its first frame
    // until the next update.
    if (growth_) {
        if (growth_->currentFrame() < growth_->totalFrames()) {
            growth_->gotoAndStop(growth_->currentFrame() + 1);
        } else {
            finishGrowth();
        }
    }
}

void FlowerGrabFlower::finishGrowth() {
    growth_->gotoAndStop(1);
    growth_.reset();
    available = true;
    showAnimation("open_");
    currentAnim_->gotoAndStop(1);
    flowerOpenSignal.dispatch();
}

}  // namespace app
