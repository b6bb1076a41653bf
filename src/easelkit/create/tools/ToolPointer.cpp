/*
 * Wraps a skin and switches its frame with the drawing state, which is kept even when the skin is
 * no clip.
 */
#include "easelkit/create/tools/ToolPointer.h"

#include "runtime/display/MovieClip.h"

namespace easelkit {

ToolPointer::ToolPointer(std::shared_ptr<runtime::DisplayObject> skin) : skin_(std::move(skin)) {
    setClassName("ToolPointer");
    if (skin_) addChild(skin_);
    // The flag is already false; this call puts the skin on its resting frame.
    setIsDown(false);
}

void ToolPointer::setIsDown(bool down) {
    isDown_ = down;
    auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(skin_);
    if (!clip) return;
    const char* label = down ? "down" : "up";
    if (clip->hasLabel(label))
        clip->gotoAndStop(label);
    else
        clip->gotoAndStop(1);
}

void ToolPointer::destroy() {
    setIsDown(false);
    // Leaves a skin alone that has since moved to another parent.
    if (skin_ && skin_->parent() == this) removeChild(skin_.get());
    skin_.reset();
}

}  // namespace easelkit
