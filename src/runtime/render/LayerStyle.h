#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/display/BlendMode.h"
#include "runtime/display/Filters.h"

#include <optional>

namespace runtime {

// How a group of drawing is composited: its opacity, colour transform,
// filters (in order), mask and blend mode. A plain style draws straight onto
// the target; any other needs an offscreen layer.
struct LayerStyle {
    double alpha = 1;
    ColorTransform colorTransform;
    BlendMode blend = BlendMode::Normal;
    FilterList filters;
    // The caller will draw a mask between Painter::beginMask and endMask.
    bool masked = false;
    // Where the content lies in device pixels, when known; it bounds the layer.
    std::optional<Rectangle> bounds;

    // Whether compositing the layer can change the backdrop although nothing
    // visible was drawn on it: an Alpha blend clears it, an alpha offset or a
    // filter can make pixels out of transparent ones.
    bool showsWithoutContent() const {
        return blend == BlendMode::Alpha || colorTransform.alphaOffset > 0 || !filters.empty();
    }

    bool plain() const {
        return alpha == 1 && colorTransform.isIdentity() && blend == BlendMode::Normal && filters.empty() &&
               !masked;
    }
};

}  // namespace runtime
