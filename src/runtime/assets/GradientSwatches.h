#pragma once

#include <map>
#include <memory>

#include "runtime/assets/DrawingData.h"
#include "runtime/geom/Geometry.h"

namespace runtime {

class BitmapData;

// The pixels of gradient figures, rendered once per figure and shared by
// every shape drawn from it (the bitmaps are never changed).
class GradientSwatches {
public:
    struct Swatch {
        std::shared_ptr<BitmapData> bitmap;
        Point origin;  // the bitmap's top-left corner in the figure's space
    };

    // `figure` must have a gradient fill and outlive this cache.
    const Swatch& of(const PrimitiveData& figure);

private:
    std::map<const PrimitiveData*, Swatch> swatches_;
};

}  // namespace runtime
