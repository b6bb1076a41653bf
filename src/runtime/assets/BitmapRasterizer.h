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
    static std::shared_ptr<BitmapData> render(const BitmapDescription& description);
};

}  // namespace runtime
