#pragma once

#include <cstdint>
#include <optional>

#include "runtime/assets/DrawingData.h"

namespace runtime {

// Bitmap data of a symbol: width x height pixels, cleared to the background
// (transparent when none), then the drawing painted over it.
struct BitmapDescription {
    int width = 0;
    int height = 0;
    std::optional<uint32_t> background = {};
    double backgroundAlpha = 1;
    DrawingData drawing = {};
};

}  // namespace runtime
