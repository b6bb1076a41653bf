#pragma once

#include "runtime/assets/DrawingData.h"
#include "runtime/geom/Geometry.h"
#include "runtime/render/PathCommand.h"

namespace runtime {

// The renderer's path commands for a symbol's figures, gradients included:
// a gradient spans the figure's box, turned by its angle.
class DrawingPaths {
public:
    static PathList paths(const DrawingData& drawing);
    static void append(const PrimitiveData& primitive, PathList& out);
    // The box of a figure's geometry (control points included).
    static Rectangle bounds(const PrimitiveData::Figure& figure);
    static BeginGradientFillCmd gradientFill(const FillData& fill, const Rectangle& box);
};

}  // namespace runtime
