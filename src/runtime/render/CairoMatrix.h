#pragma once

#include "runtime/geom/Geometry.h"

#include <cairo.h>

#include <cmath>

namespace runtime {

// Conversions between our Matrix and Cairo's. Cairo puts a context into a
// permanent error state when handed a singular matrix, so callers check
// drawable() first: such a matrix draws nothing anyway.
struct CairoMatrix {
    static cairo_matrix_t from(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    static Matrix to(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }
    static bool drawable(const Matrix& m) {
        double det = m.determinant();
        return std::isfinite(det) && det != 0 && std::isfinite(m.tx) && std::isfinite(m.ty);
    }
};

}  // namespace runtime
