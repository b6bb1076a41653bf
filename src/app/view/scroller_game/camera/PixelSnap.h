#pragma once

#include "runtime/geom/Geometry.h"

namespace runtime {
class DisplayObject;
}

namespace app {

// Where scenery is drawn so that it lands on whole device pixels (the
// stage's pixels). Scenery that moves by fractions of a pixel is drawn
// afresh at every offset; moved by whole pixels, the same pixels serve
// again. Only drawing is rounded: what the game computes keeps its exact
// positions.
class PixelSnap {
public:
    // The point nearest to `at`, in the coordinates of `parent`, that lands
    // on a whole stage pixel; `at` itself when `parent` is not on the stage
    // or is turned or skewed there.
    static runtime::Point placed(const runtime::DisplayObject& parent, runtime::Point at);
};

}  // namespace app
