#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/render/Offscreen.h"

#include <functional>

namespace runtime {

class Painter;

// Keeps a drawing rasterised so that it can be shown again by copying its
// pixels while only whole-pixel translation has changed. Rasterisation is the
// same under whole-pixel moves, so a cached draw shows what a fresh draw
// would, except for last-bit rounding where the content overlaps itself.
// Any other change of matrix redraws the cache; so does invalidate(), which
// the owner calls when the content changes.
class RasterCache {
public:
    using Paint = std::function<void(Painter& painter, const Matrix& matrix)>;

    // Images above this many pixels are not kept: the content is drawn directly.
    static constexpr long kMaxPixels = 2048L * 2048L;

    // `bounds` holds everything `paint` draws, in its coordinates before `matrix`.
    void draw(Painter& painter, const Matrix& matrix, const Rectangle& bounds, const Paint& paint);
    void invalidate();
    bool cached() const { return !image_.empty(); }

private:
    bool serves(const Matrix& matrix) const;
    void render(const Painter& painter, const Matrix& matrix, const Rectangle& bounds, const Paint& paint);

    Offscreen image_;
    Matrix matrix_;
};

}  // namespace runtime
