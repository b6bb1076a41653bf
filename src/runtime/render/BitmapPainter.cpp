/*
 * Paints a bitmap as a Cairo surface pattern filling a rectangle of the bitmap's own size, and
 * leaves the context's state as it found it.
 */
#include "runtime/render/BitmapPainter.h"

#include <cairo.h>

#include "runtime/render/BitmapData.h"
#include "runtime/render/CairoMatrix.h"

namespace runtime {

void BitmapPainter::draw(cairo_t* cr, const BitmapData& bitmap, const Matrix& m, bool smoothing, double opacity) {
    if (bitmap.disposed() || !CairoMatrix::drawable(m)) return;
    cairo_matrix_t matrix = CairoMatrix::from(m);
    cairo_save(cr);
    cairo_transform(cr, &matrix);
    // Set after the transform, because Cairo fixes a source to the user space in force at that
    // moment.
    cairo_set_source_surface(cr, bitmap.surface(), 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // Pad keeps edge pixels whole under filtering; the rectangle bounds the image.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, bitmap.width(), bitmap.height());
    // cairo_fill takes no opacity, so a faded bitmap turns the rectangle into a clip and paints
    // through it.
    if (opacity < 1) {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, opacity);
    } else {
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace runtime
