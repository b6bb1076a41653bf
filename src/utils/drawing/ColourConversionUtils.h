#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/geom/Geometry.h"

namespace utils {

// Conversions between packed 0xRRGGBB colours, RGB triples (0..255) and HSV
// triples (hue in degrees, saturation and value in percent). Static only.
class ColourConversionUtils {
public:
    using Triple = std::array<int32_t, 3>;

    ColourConversionUtils() = delete;

    // No masking: a component above 255 spills into its neighbour's bits.
    static uint32_t RGBToHex(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }
    // Bits 24 to 31 are ignored.
    static Triple HexToRGB(uint32_t hex);
    // Whole numbers; a hue just below 360 rounds to 360.
    static Triple RGBtoHSV(uint32_t r, uint32_t g, uint32_t b);
    // Nothing is clamped: saturation or value outside 0..100 give components
    // outside 0..255, a negative hue gives black. Components that are not a
    // number read 0 and huge ones wrap as 32-bit integers.
    static Triple HSVtoRGB(double h, double s, double v);
    // The text, with "0x" put in front unless it starts so, read as hex
    // digits of either case; anything else reads 0. Wraps modulo 2^32.
    static uint32_t HexToDeci(std::string_view hex);

    // The transform that tint gives: channels become c * (1 - m) + round(m * C).
    static runtime::ColorTransform tintTransform(uint32_t colour, double multiplier);
    // Replaces the view's colour transform with tintTransform(colour, multiplier).
    template <class View>
    static void tint(View& view, uint32_t colour, double multiplier) {
        view.setColorTransform(tintTransform(colour, multiplier));
    }

    static uint32_t extractRed(uint32_t c) { return c >> 16 & 0xFF; }
    static uint32_t extractGreen(uint32_t c) { return c >> 8 & 0xFF; }
    static uint32_t extractBlue(uint32_t c) { return c & 0xFF; }
};

}  // namespace utils
