/*
 * Draws a display tree with Cairo, either the whole stage onto a surface the caller owns or a
 * stage or single object into a PNG file. The stage snapshot goes through render(), so it gets the
 * same white ground, while an object is drawn on an untouched transparent image sized from its
 * painted bounds.
 */
#include "runtime/render/StageRenderer.h"

#include <cairo.h>

#include "runtime/display/Stage.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/DisplayRenderer.h"
#include "runtime/render/ImagePixels.h"
#include "runtime/render/Painter.h"
#include "runtime/render/PngWriter.h"

#include <algorithm>
#include <cmath>

namespace runtime {

void StageRenderer::render(const Stage& stage, cairo_surface_t* target) {
    {
        ContextHandle cr(cairo_create(target));
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
    }
    const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    // A stage without a size leaves the surface plain white, and the divisions below never see a
    // zero.
    if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0) return;
    // Each axis has its own scale: a 400x300 stage on an 800x300 surface is drawn at 2 by 1.
    Matrix device = Matrix::scaling(double(width) / stage.stageWidth(), double(height) / stage.stageHeight());
    Painter painter(target);
    DisplayRenderer renderer(painter);
    for (const auto& child : stage.children()) renderer.draw(*child, device);
    cairo_surface_flush(target);
}

bool StageRenderer::writePng(const Stage& stage, const std::string& path) {
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, stage.stageWidth()),
                                                     std::max(1, stage.stageHeight())));
    render(stage, surface.get());
    return PngWriter::write(surface.get(), path);
}

bool StageRenderer::writePng(const DisplayObject& object, const std::string& path, double scale) {
    Matrix m = Matrix::scaling(scale, scale);
    PixelRect area = PixelRect::enclosing(DisplayRenderer::paintedBounds(object, m, true, m));
    if (area.empty() || !std::isfinite(scale) || scale <= 0) area = {0, 0, 1, 1};
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height()));
    // Cairo reports a size it cannot allocate through the surface's status, not by returning null.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        Painter painter(surface.get());
        // Moves the area's corner to pixel (0, 0): bounds starting at (-5, 3) are shifted by (5,
        // -3).
        DisplayRenderer(painter).drawRoot(object, m.concat(Matrix::translation(-area.x0, -area.y0)));
    }
    cairo_surface_flush(surface.get());
    return PngWriter::write(surface.get(), path);
}

void renderStage(const Stage& stage, cairo_surface_t* target) { StageRenderer::render(stage, target); }

}  // namespace runtime
