#pragma once

#include <memory>

#include "runtime/assets/BitmapDescription.h"
#include "runtime/geom/Geometry.h"

namespace runtime {

class BitmapData;

// Paints asset figures into bitmap data with the renderer.
class BitmapRasterizer {
public:
    // A bitmap symbol's pixels: its size, background and figures.
    static std::shared_ptr<BitmapData> render(const BitmapDescription& spec);
    // The gradient of `fill` over `box`, as pixels covering `box` rounded
    // out to whole pixels (at most 2048 on a side); `origin` gets the pixel
    // grid's top-left corner in the figure's space.
    static std::shared_ptr<BitmapData> gradientSwatch(const FillData& fill, const Rectangle& box, Point& origin);
};

}  // namespace runtime
