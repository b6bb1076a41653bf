#pragma once

#include "runtime/display/Graphics.h"
#include "runtime/render/PathCommand.h"

namespace runtime {

// The raster path that draws a Graphics command list. The two follow the
// same pen, fill and stroke rules.
class GraphicsPath {
public:
    static PathList of(const Graphics& graphics);
};

}  // namespace runtime
