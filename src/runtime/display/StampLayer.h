#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace runtime {

// A display object that draws other display objects as stamps: each stamp
// is one object drawn with its own placement and opacity (the object's own
// transform, visibility and alpha are left out), so one object may show
// many times. A clip rectangle, in this object's space, cuts the stamps off
// at its edges. The layer takes no pointer input.
//
// Its content is the stamps' bounds (within the clip); its revision changes
// whenever the stamps are set, unless they stay empty, so an empty layer
// never counts as changed.
class StampLayer : public DisplayObject {
public:
    struct Stamp {
        std::shared_ptr<const DisplayObject> image;
        Matrix matrix;
        double alpha = 1;
    };

    StampLayer() { setClassName("StampLayer"); }

    const std::vector<Stamp>& stamps() const { return stamps_; }
    void setStamps(std::vector<Stamp> stamps);
    const std::optional<Rectangle>& clip() const { return clip_; }
    void setClip(std::optional<Rectangle> clip);
    uint64_t revision() const { return revision_; }

    Rectangle contentBounds(bool includeStrokes) const override;
    bool hitTestContent(const Point&) const override { return false; }

private:
    std::vector<Stamp> stamps_;
    std::optional<Rectangle> clip_;
    uint64_t revision_ = 0;
};

}  // namespace runtime
