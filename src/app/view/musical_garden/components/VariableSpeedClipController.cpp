/*
 * Advances a clip by hand at an adjustable speed, and does nothing when it was given no clip.
 */
#include "app/view/musical_garden/components/VariableSpeedClipController.h"

#include <cmath>

#include "runtime/display/MovieClip.h"

namespace app {

VariableSpeedClipController::VariableSpeedClipController(std::shared_ptr<runtime::MovieClip> clip, double speedStep)
    : clip_(std::move(clip)), speedStep_(speedStep) {}

void VariableSpeedClipController::update() {
    if (!clip_) return;
    // The fraction is dropped at each update, so speed 1.5 moves one frame, as 1 does. With 10
    // frames and speed 2, frame 7 goes to 9, then to 1.
    const int target = static_cast<int>(std::floor(clip_->currentFrame() + speed_));
    clip_->gotoAndStop(target < clip_->totalFrames() ? target : 1);
}

void VariableSpeedClipController::hide() {
    if (clip_) clip_->setVisible(false);
}

void VariableSpeedClipController::reset() {
    // Only the frame goes back; the speed reached so far is kept.
    if (clip_) clip_->gotoAndStop(1);
}

}  // namespace app
