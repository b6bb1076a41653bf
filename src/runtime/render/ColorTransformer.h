#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/render/ImagePixels.h"

#include <array>
#include <cstdint>

namespace runtime {

// Applies a ColorTransform to premultiplied pixels: each pixel is taken back
// to unpremultiplied colour, transformed per channel (rounded, clamped to
// 0..255) and premultiplied again. Fully transparent pixels are left alone
// unless `transparentToo`: a drawn layer takes the offsets only where it was
// drawn, while a bitmap's own colour transform reaches every pixel.
class ColorTransformer {
public:
    explicit ColorTransformer(const ColorTransform& transform, bool transparentToo = false);

    uint32_t apply(uint32_t premultipliedWord) const;
    void apply(cairo_surface_t* surface, const PixelRect& area) const;
    void apply(cairo_surface_t* surface) const;

private:
    using Table = std::array<uint8_t, 256>;
    static Table makeTable(double multiplier, double offset);

    // Pixels of an image without alpha keep their full opacity.
    uint32_t applyOpaque(uint32_t word) const;

    Table alpha_, red_, green_, blue_;
    bool transparentToo_;
};

}  // namespace runtime
