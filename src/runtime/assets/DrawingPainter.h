#pragma once

#include "runtime/assets/DrawingData.h"
#include "runtime/assets/GradientSwatches.h"
#include "runtime/display/Graphics.h"

namespace runtime {

// Replays a symbol's figures into a Graphics command list, each figure with
// its own stroke and fill. Graphics has no gradient fill, so a gradient
// figure is filled with a bitmap of its gradient over the figure's box,
// taken from `swatches` (or rendered afresh without one).
class DrawingPainter {
public:
    static void paint(const DrawingData& drawing, Graphics& graphics, GradientSwatches* swatches = nullptr);
};

}  // namespace runtime
