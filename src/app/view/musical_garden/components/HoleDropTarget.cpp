/*
 * Changes the hole clip's frame label and the target's enabled state together, and reads the state
 * back from the label, so no separate flag has to be kept in step.
 */
#include "app/view/musical_garden/components/HoleDropTarget.h"

#include "runtime/display/MovieClip.h"

namespace app {

// `location` is declared before `hole_`, so the position is read before the pointer is moved from.
HoleDropTarget::HoleDropTarget(std::shared_ptr<runtime::MovieClip> holeClip)
    : DeviceDropTarget(holeClip), location{holeClip->x(), holeClip->y()}, hole_(std::move(holeClip)) {
    setClassName("HoleDropTarget");
    hole_->gotoAndStop(NO_HOLE);
    disable();
    overStateFilters.clear();
}

void HoleDropTarget::makeHole() {
    hole_->gotoAndStop(EMPTY);
    enable();
}

void HoleDropTarget::fillHole() {
    hole_->gotoAndStop(OCCUPIED);
    disable();
}

bool HoleDropTarget::isAvailable() const { return state() == EMPTY; }

std::string HoleDropTarget::state() const { return hole_->currentLabel(); }

}  // namespace app
