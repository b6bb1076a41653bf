/*
 * Redraws the changed parts of a stage on a target that still holds the previous frame. Each frame
 * asks the tracker for the changed areas, turns them into a few pixel rectangles, clears those to
 * white where nothing opaque will cover them, and draws the stage clipped to them. The whole frame
 * is used instead when the kept pixels cannot be relied on. The tracker has to be updated before
 * the caches begin their frame and before drawing, since both are handed the tracker.
 */
#include "runtime/render/FrameRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <memory>

#include "runtime/display/Stage.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/DisplayRenderer.h"
#include "runtime/render/OpaqueCover.h"
#include "runtime/render/Painter.h"
#include "runtime/render/StageRenderer.h"

namespace runtime {

namespace {

// Widens to long before multiplying. The test for empty matters because two negative sides would
// multiply to a positive area.
long area(const PixelRect& r) { return r.empty() ? 0 : long(r.width()) * r.height(); }

constexpr long kSmallWaste = 32 * 32;

// Two rectangles are drawn as one when that draws few pixels more than the
// two cover: the clip takes several rectangles at little cost, while every
// pixel redrawn costs the same.
bool worthMerging(const PixelRect& a, const PixelRect& b) {
    // Merges when the waste is at most 1024 pixels or a tenth of what is covered. Two 100 x 100
    // squares side by side with a gap of 20 give 22000 against 20000 and are joined; with a gap of
    // 30 they give 23000 and stay apart.
    long covered = area(a) + area(b) - area(a.intersected(b));
    long both = area(a.united(b));
    return both - covered <= kSmallWaste || both * 10 <= covered * 11;
}

// Starts over after each merge, because the grown rectangle may now be worth joining with one it
// was already compared to. Each merge removes a rectangle, so the loop ends.
void mergeOverlapping(DamageRegion& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!worthMerging(rects[i], rects[j])) continue;
                rects[i] = rects[i].united(rects[j]);
                rects.erase(rects.begin() + long(j));
                merged = true;
                break;
            }
        }
    }
}

// Joins the two rectangles whose bounding box adds the least area.
void mergeCheapestPair(DamageRegion& rects) {
    size_t bestI = 0, bestJ = 1;
    long bestCost = -1;
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            long cost = area(rects[i].united(rects[j])) - area(rects[i]) - area(rects[j]);
            if (bestCost < 0 || cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
        }
    }
    rects[bestI] = rects[bestI].united(rects[bestJ]);
    // The second index is always the higher one, so erasing it leaves the joined rectangle in
    // place. The list must hold at least two rectangles.
    rects.erase(rects.begin() + long(bestJ));
}

// Areas whose centres lie in one cell of a coarse grid over the frame, joined:
// at most kCells x kCells areas, each where its changes were.
DamageRegion joinedByCell(const DamageRegion& rects, const PixelRect& frame) {
    constexpr int kCells = 8;
    std::array<PixelRect, kCells * kCells> cells{};
    // In a frame 800 wide starting at 0, a centre at 350 gives 350 * 8 / 800, column 3. The clamp
    // keeps centres on or past the far edge in the last cell.
    const auto cell = [](int centre, int start, int size) {
        return std::clamp((centre - start) * kCells / std::max(size, 1), 0, kCells - 1);
    };
    for (const auto& r : rects) {
        int column = cell((r.x0 + r.x1) / 2, frame.x0, frame.width());
        int row = cell((r.y0 + r.y1) / 2, frame.y0, frame.height());
        PixelRect& joined = cells[size_t(row * kCells + column)];
        // A rectangle goes whole into the cell of its centre, so a joined area can reach past its
        // cell and overlap others.
        joined = joined.united(r);
    }
    DamageRegion out;
    for (const auto& c : cells)
        if (!c.empty()) out.push_back(c);
    return out;
}

}  // namespace

DamageRegion FrameRenderer::merged(const std::vector<Rectangle>& areas) const {
    DamageRegion rects;
    for (const auto& a : areas) {
        // Rounds outwards so that partly touched pixels are redrawn, then drops what lies outside
        // the frame.
        PixelRect r = PixelRect::enclosing(a).intersected(frame_);
        if (!r.empty()) rects.push_back(r);
    }
    // Bounds the list at 64 before the merging below, which compares pairs repeatedly.
    if (rects.size() > kMaxAreas) rects = joinedByCell(rects, frame_);
    mergeOverlapping(rects);
    while (rects.size() > kMaxRects) mergeCheapestPair(rects);
    return rects;
}

DamageRegion FrameRenderer::render(const Stage& stage, cairo_surface_t* target) {
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    const PixelRect frame{0, 0, width, height};
    // Without a stage size there is no scale to compute, so everything is drawn afresh and the
    // next frame is made whole as well.
    if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0) {
        StageRenderer::render(stage, target);
        drawn_ = false;
        return {frame};
    }
    Matrix device = Matrix::scaling(double(width) / stage.stageWidth(), double(height) / stage.stageHeight());
    std::vector<Rectangle> areas = tracker_.update(stage, device);
    // Has to be worked out before the fields below take this frame's values. The tracker is
    // updated even for a whole frame, so that the next one is compared with this one.
    bool whole = !drawn_ || target != target_ || frame != frame_ || device != device_;
    target_ = target;
    frame_ = frame;
    device_ = device;
    drawn_ = true;
    DamageRegion region = whole ? DamageRegion{frame} : merged(areas);
    // Begin and end are called even when nothing is drawn, so the caches see unchanged frames too.
    caches_.beginFrame(tracker_, frame, whole);
    if (!region.empty()) draw(stage, target, device, region);
    caches_.endFrame();
    return region;
}

// Clears the region to white except where the stage paints opaque pixels anyway.
void FrameRenderer::clearUncovered(cairo_surface_t* target, const DamageRegion& region,
                                   const std::vector<PixelRect>& covers) {
    // A Cairo region keeps the remaining area as separate rectangles, so overlapping damage is
    // cleared once and covers can be subtracted exactly.
    const std::unique_ptr<cairo_region_t, decltype(&cairo_region_destroy)> bare(cairo_region_create(),
                                                                              &cairo_region_destroy);
    for (const auto& r : region) {
        const cairo_rectangle_int_t box{r.x0, r.y0, r.width(), r.height()};
        cairo_region_union_rectangle(bare.get(), &box);
    }
    for (const auto& c : covers) {
        const cairo_rectangle_int_t box{c.x0, c.y0, c.width(), c.height()};
        cairo_region_subtract_rectangle(bare.get(), &box);
    }
    const int count = cairo_region_num_rectangles(bare.get());
    if (count == 0) return;
    ContextHandle cr(cairo_create(target));
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(bare.get(), i, &box);
        cairo_rectangle(cr.get(), box.x, box.y, box.width, box.height);
    }
    // SOURCE replaces the old pixels, alpha included, rather than blending with them.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_fill(cr.get());
}

void FrameRenderer::draw(const Stage& stage, cairo_surface_t* target, const Matrix& device,
                         const DamageRegion& region) {
    {
        // Clearing comes first, as it would otherwise wipe out what the tree draws. The block ends
        // the painter's life before the surface is flushed.
        clearUncovered(target, region, OpaqueCover::of(stage, device));
        Painter painter(target);
        painter.clipDevice(region);
        DisplayRenderer renderer(painter);
        renderer.useLayouts(&tracker_);
        if (cachingSubtrees_) renderer.setSubtreeCaches(&caches_);
        renderer.drawTree(stage, device);
    }
    cairo_surface_flush(target);
}

}  // namespace runtime
