/*
 * Recolours pixels through four 256-entry tables, built once per transform, so each pixel costs
 * lookups instead of arithmetic on doubles. The surface versions of apply() clip the area and
 * choose between the translucent and opaque paths for each word.
 */
#include "runtime/render/ColorTransformer.h"

#include "runtime/render/Premultiply.h"

#include <cmath>

namespace runtime {

ColorTransformer::ColorTransformer(const ColorTransform& t, bool transparentToo)
    : alpha_(makeTable(t.alphaMultiplier, t.alphaOffset)),
      red_(makeTable(t.redMultiplier, t.redOffset)),
      green_(makeTable(t.greenMultiplier, t.greenOffset)),
      blue_(makeTable(t.blueMultiplier, t.blueOffset)),
      transparentToo_(transparentToo) {}

ColorTransformer::Table ColorTransformer::makeTable(double multiplier, double offset) {
    Table table{};
    for (int v = 0; v < 256; ++v) {
        // A multiplier of 0.5 with offset 10 maps 255 to 137.5, stored as 138. NaN becomes 0,
        // because converting it to a byte is undefined.
        double out = std::round(v * multiplier + offset);
        table[v] = static_cast<uint8_t>(std::isnan(out) ? 0 : std::clamp(out, 0.0, 255.0));
    }
    return table;
}

uint32_t ColorTransformer::apply(uint32_t word) const {
    if (Premultiply::alphaOf(word) == 0 && !transparentToo_) return word;
    // The tables expect plain colour values, so premultiplication is undone for the lookup and
    // redone with the new alpha.
    uint32_t argb = Premultiply::toUnpremultiplied(word);
    uint32_t mapped = Premultiply::pack(alpha_[argb >> 24], red_[(argb >> 16) & 0xFF],
                                        green_[(argb >> 8) & 0xFF], blue_[argb & 0xFF]);
    return Premultiply::toPremultiplied(mapped);
}

// Opaque words need no such conversion, and the alpha table is ignored.
uint32_t ColorTransformer::applyOpaque(uint32_t word) const {
    return Premultiply::pack(255, red_[(word >> 16) & 0xFF], green_[(word >> 8) & 0xFF], blue_[word & 0xFF]);
}

void ColorTransformer::apply(cairo_surface_t* surface, const PixelRect& area) const {
    ImagePixels pixels(surface);
    PixelRect r = area.intersected(pixels.bounds());
    for (int y = r.y0; y < r.y1; ++y) {
        uint32_t* row = pixels.row(y);
        for (int x = r.x0; x < r.x1; ++x) {
            row[x] = pixels.opaque() ? applyOpaque(row[x]) : apply(row[x]);
        }
    }
}

void ColorTransformer::apply(cairo_surface_t* surface) const {
    ImagePixels pixels(surface);
    apply(surface, pixels.bounds());
}

}  // namespace runtime
