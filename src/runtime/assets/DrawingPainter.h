#pragma once

#include "runtime/assets/DrawingData.h"
#include "runtime/display/Graphics.h"

namespace runtime {

// Replays a symbol's figures into a Graphics command list, each figure with
// its own stroke and fill. A gradient fill stays a gradient, spread over
// the figure's box, so it is drawn at whatever resolution the shape shows.
class DrawingPainter {
public:
    static void paint(const DrawingData& drawing, Graphics& graphics);
};

}  // namespace runtime
