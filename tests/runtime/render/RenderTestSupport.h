#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/render/BitmapData.h"

namespace rendertest {

// A filled rectangle.
inline std::shared_ptr<runtime::Shape> rect(double x, double y, double w, double h, uint32_t colour,
                                            double alpha = 1) {
    auto shape = std::make_shared<runtime::Shape>();
    shape->graphics().beginFill(colour, alpha);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

// The largest difference of any channel of any pixel of two bitmaps of one size.
inline int largestDifference(const runtime::BitmapData& a, const runtime::BitmapData& b) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((a.getPixel32(x, y) >> shift) & 0xFF) -
                                                 int((b.getPixel32(x, y) >> shift) & 0xFF)));
    return worst;
}

}  // namespace rendertest
