#pragma once

#include "runtime/render/CairoHandles.h"
#include "runtime/render/ImagePixels.h"

namespace runtime {

// A transparent ARGB32 image covering a rectangle of a target's device space.
// Its device offset is set so that drawing on it, or painting it as a source,
// uses the target's coordinates.
class Offscreen {
public:
    Offscreen() = default;
    explicit Offscreen(const PixelRect& area);

    bool empty() const { return !surface_; }
    const PixelRect& area() const { return area_; }
    cairo_surface_t* surface() const { return surface_.get(); }
    // A context whose user space is the target's device space.
    ContextHandle createContext() const;
    // A copy of this image inside a larger transparent one covering `area`.
    Offscreen copiedInto(const PixelRect& area) const;

private:
    PixelRect area_;
    SurfaceHandle surface_;
};

}  // namespace runtime
