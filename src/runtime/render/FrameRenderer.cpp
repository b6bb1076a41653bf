#include "runtime/render/FrameRenderer.h"

#include <cairo.h>

#include "runtime/display/Stage.h"
#include "runtime/render/DisplayRenderer.h"
#include "runtime/render/Painter.h"
#include "runtime/render/StageRenderer.h"

namespace runtime {

namespace {

long area(const PixelRect& r) { return r.empty() ? 0 : long(r.width()) * r.height(); }

// Two rectangles are drawn as one when that adds little: they overlap or
// touch, or their bounding box is not much larger than the two.
bool worthMerging(const PixelRect& a, const PixelRect& b) {
    PixelRect both = a.united(b);
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1 ? true
                                                                        : area(both) * 2 <= (area(a) + area(b)) * 3;
}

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

}  // namespace

DamageRegion FrameRenderer::merged(const std::vector<Rectangle>& areas) const {
    DamageRegion rects;
    PixelRect all;
    for (const auto& a : areas) {
        PixelRect r = PixelRect::enclosing(a).intersected(frame_);
        if (r.empty()) continue;
        rects.push_back(r);
        all = all.united(r);
    }
    if (rects.size() > 4 * kMaxRects) return {all};
    mergeOverlapping(rects);
    if (rects.size() > kMaxRects) return {all};
    return rects;
}

DamageRegion FrameRenderer::render(const Stage& stage, cairo_surface_t* target) {
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    const PixelRect frame{0, 0, width, height};
    if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0) {
        StageRenderer::render(stage, target);
        drawn_ = false;
        return {frame};
    }
    Matrix device = Matrix::scaling(double(width) / stage.stageWidth(), double(height) / stage.stageHeight());
    std::vector<Rectangle> areas = tracker_.update(stage, device);
    bool whole = !drawn_ || target != target_ || frame != frame_ || device != device_;
    target_ = target;
    frame_ = frame;
    device_ = device;
    drawn_ = true;
    DamageRegion region = whole ? DamageRegion{frame} : merged(areas);
    if (!region.empty()) draw(stage, target, device, region);
    return region;
}

void FrameRenderer::draw(const Stage& stage, cairo_surface_t* target, const Matrix& device,
                         const DamageRegion& region) const {
    {
        Painter painter(target);
        painter.clipDevice(region);
        cairo_t* cr = painter.cairo();
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_restore(cr);
        DisplayRenderer renderer(painter);
        for (const auto& child : stage.children()) renderer.draw(*child, device);
    }
    cairo_surface_flush(target);
}

}  // namespace runtime
