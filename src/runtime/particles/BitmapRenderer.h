#pragma once

#include "runtime/particles/DisplayObjectRenderer.h"

namespace runtime::particles {

// A particle renderer (see DisplayObjectRenderer) that draws within a
// canvas rectangle of its own space: particles are cut off at its edges.
class BitmapRenderer : public DisplayObjectRenderer {
public:
    explicit BitmapRenderer(const Rectangle& canvas);

    const Rectangle& canvas() const { return canvas_; }

protected:
    std::optional<Rectangle> visibleArea() const override { return canvas_; }

private:
    Rectangle canvas_;
};

}  // namespace runtime::particles
