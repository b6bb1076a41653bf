#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/render/Offscreen.h"
#include "runtime/render/TileCoverage.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace runtime {

class Painter;

// Keeps a drawing rasterised so that it can be shown again by copying its
// pixels while only whole-pixel translation has changed. Rasterisation is the
// same under whole-pixel moves, so a cached draw shows what a fresh draw
// would, except for last-bit rounding where the content overlaps itself.
// Any other change of matrix redraws the cache; so does invalidate(), which
// the owner calls when the content changes.
//
// A cache can be limited to a rectangle of device pixels (the target's
// frame): its image then holds only that part of the drawing, cut where the
// target's edges cut a direct draw, which Cairo rasterises the same way. It
// is reused only while the part it needs moves with it. A drawing that
// slides across the limit's edge (the cut part changes with every move) is
// drawn directly while it goes on sliding: no image of it could serve.
//
// Nothing is drawn, nor cached, where the painter's clip shuts everything
// out.
class RasterCache {
public:
    using Paint = std::function<void(Painter& painter, const Matrix& matrix)>;
    using Bounds = std::function<Rectangle()>;

    // Images above this many pixels are not kept: the content is drawn directly.
    static constexpr long kMaxPixels = 2048L * 2048L;

    // `bounds` holds everything `paint` draws, in its coordinates before `matrix`.
    void draw(Painter& painter, const Matrix& matrix, const Rectangle& bounds, const Paint& paint);
    // The same with the bounds measured only when the image is drawn anew.
    struct Outcome {
        bool kept = true;    // false: too large to keep, drawn directly
        bool shown = false;  // something of it lay inside the clip
    };
    Outcome draw(Painter& painter, const Matrix& matrix, const Bounds& bounds, const Paint& paint,
                 const std::optional<PixelRect>& limit = std::nullopt);
    void invalidate();
    bool cached() const { return !image_.empty(); }
    // Whether its image was drawn under a device matrix with the linear part
    // of `device` and a translation a whole number of pixels away.
    bool holds(const Matrix& device) const { return movedByWholePixels(device); }
    // Whether two device matrices have the same linear part and translations
    // a whole number of pixels apart: a drawing rasterises the same, moved.
    static bool wholePixelsApart(const Matrix& a, const Matrix& b);
    // The memory its image holds.
    size_t bytes() const;
    // How many times its image was drawn anew.
    uint64_t renders() const { return renders_; }

private:
    PixelRect neededArea(const Matrix& device, const Rectangle& bounds) const;
    bool serves(const Matrix& device) const;
    bool movedByWholePixels(const Matrix& device) const;
    bool cut(const Matrix& device, const Rectangle& bounds) const;
    void render(const Painter& painter, const Matrix& device, const PixelRect& area, const Paint& paint);

    Offscreen image_;
    TileCoverage coverage_;
    Matrix matrix_;
    Rectangle bounds_;
    std::optional<PixelRect> limit_;
    uint64_t renders_ = 0;
    bool sliding_ = false;
    Matrix lastDevice_;
};

}  // namespace runtime
