#pragma once

#include "runtime/render/CairoTypes.h"

#include <vector>

#include "runtime/geom/Geometry.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/ImagePixels.h"
#include "runtime/render/SubtreeCaches.h"

namespace runtime {

class Stage;

// The device pixels of a frame that differ from the frame drawn before it:
// a few rectangles, empty when nothing changed.
using DamageRegion = std::vector<PixelRect>;

// Draws a stage frame after frame onto the same target, as the shells do,
// redrawing only what changed: the target keeps the previous frame, the
// DamageTracker tells where the stage changed since, and the frame is drawn
// again under a clip to just those areas. A frame where nothing changed
// draws nothing. The pixels are those a full redraw gives, except that
// Cairo cuts a shape's edges at the clip before rasterising, so where a
// clip edge crosses a shape a few pixels can round a few steps apart: a
// shape inside one of the rectangles is drawn under that one alone, and a
// shape unchanged for a few frames is drawn whole into its cache.
//
// Subtrees that stay the same for a few frames are drawn from raster caches
// (see SubtreeCaches) when the damage reaches them.
//
// Nothing else may draw on the target between frames; whoever does, or
// hands in another target, calls invalidate() first.
class FrameRenderer {
public:
    explicit FrameRenderer(size_t cacheBudgetBytes = SubtreeCaches::kBudgetBytes,
                           size_t movingBudgetBytes = SubtreeCaches::kMovingBudgetBytes)
        : caches_(cacheBudgetBytes, movingBudgetBytes) {}

    // Draws the stage on an ARGB32 (or RGB24) image surface over opaque
    // white, stage point (x, y) on pixel (x * sx, y * sy), where the scales
    // fit the stage's size to the surface's. Answers the pixels it changed:
    // all of them on the first frame, after invalidate() and when the
    // target's or the stage's size changes.
    DamageRegion render(const Stage& stage, cairo_surface_t* target);
    // The next frame is drawn whole.
    void invalidate() { drawn_ = false; }
    // Whether unchanged subtrees are drawn from caches (on by default).
    void setCachingSubtrees(bool on) { cachingSubtrees_ = on; }
    const SubtreeCaches& subtreeCaches() const { return caches_; }

    // The damage is drawn as at most this many rectangles, the areas that
    // changed joined where that adds the least...
    static constexpr size_t kMaxRects = 8;
    // ...after joining those that lie near each other (in one cell of a
    // coarse grid over the frame) when more than this many areas changed.
    static constexpr size_t kMaxAreas = 64;

private:
    DamageRegion merged(const std::vector<Rectangle>& areas) const;
    static void clearUncovered(cairo_surface_t* target, const DamageRegion& region,
                               const std::vector<PixelRect>& covers);
    void draw(const Stage& stage, cairo_surface_t* target, const Matrix& device, const DamageRegion& region);

    DamageTracker tracker_;
    SubtreeCaches caches_;
    bool cachingSubtrees_ = true;
    bool drawn_ = false;
    const cairo_surface_t* target_ = nullptr;
    PixelRect frame_;
    Matrix device_;
};

}  // namespace runtime
