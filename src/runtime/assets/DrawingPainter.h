#pragma once

#include "runtime/assets/DrawingData.h"
#include "runtime/display/Graphics.h"

namespace runtime {

// Replays a symbol's figures into a Graphics command list, each figure with
// its own stroke and fill. Graphics has no gradient fill yet, so a gradient
// paints as one flat colour: the mean of its stops.
class DrawingPainter {
public:
    static void paint(const DrawingData& drawing, Graphics& graphics);
    static FillData flatFill(const FillData& fill);
};

}  // namespace runtime
