/*
 * Stores one row of an animation label table and renders it as a single line of text; the frame
 * numbers are kept exactly as given, with no check that a start comes before its end.
 */
#include "app/utils/BixNunaFrameLabel.h"

#include <utility>

namespace app {

BixNunaFrameLabel::BixNunaFrameLabel(std::string name, int startFrame, int endFrame, int nestedAnimStartFrame,
                                     int nestedAnimEndFrame)
    : name_(std::move(name)),
      startFrame_(startFrame),
      endFrame_(endFrame),
      nestedAnimStartFrame_(nestedAnimStartFrame),
      nestedAnimEndFrame_(nestedAnimEndFrame) {}

std::string BixNunaFrameLabel::toString() const {
    return "name: " + name_ + " start frame: " + std::to_string(startFrame_) + " end frame: " +
           std::to_string(endFrame_) + " nested anim start frame: " + std::to_string(nestedAnimStartFrame_) +
           " nested anim end frame: " + std::to_string(nestedAnimEndFrame_);
}

}  // namespace app
