#pragma once

#include "runtime/geom/Geometry.h"

#include <cairo.h>

namespace runtime {

class BitmapData;

// Draws a bitmap's pixels, placed by a matrix in the context's user space,
// at an opacity.
class BitmapPainter {
public:
    static void draw(cairo_t* cr, const BitmapData& bitmap, const Matrix& matrix, bool smoothing,
                     double opacity = 1);
};

}  // namespace runtime
