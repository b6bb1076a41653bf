/*
 * Measures how far two colours or two bitmaps lie apart, as the widest gap found in a single
 * channel, from 0 to 255.
 */
#include "runtime/render/PixelDifference.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>

#include "runtime/render/BitmapData.h"

namespace runtime {

int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The bytes become int before subtracting, so a negative gap does not wrap round.
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return worst;
}

// Loops over the size of `a`; without pixels the result is 0.
int largestDifference(const BitmapData& a, const BitmapData& b) {
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) worst = std::max(worst, channelDistance(a.getPixel32(x, y), b.getPixel32(x, y)));
    }
    return worst;
}

}  // namespace runtime
