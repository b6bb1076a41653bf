/*
 * Converts colours between packed numbers, hex text, RGB and HSV, and builds tint transforms. RGB
 * channels run from 0 to 255, hue is in degrees, and saturation and value are percentages.
 * Conversions to triples from RGB or HSV work in doubles and round only at the end, so a round
 * trip through HSV can shift a channel slightly.
 */
#include "utils/drawing/ColourConversionUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "utils/math/NumberConversion.h"

namespace utils {

namespace {

int32_t wholeNumber(double value) { return toInt32(roundHalfUp(value)); }

// Greys return 0 early, which also avoids dividing by zero. The red case can go negative, so 360
// is added and wrapped: (255, 0, 255) gives -60 + 360 = 300.
double hue(double r, double g, double b, double max, double min) {
    if (max == min) return 0;
    if (max == r) return std::fmod(60 * (g - b) / (max - min) + 360, 360);
    if (max == g) return 60 * (b - r) / (max - min) + 120;
    return 60 * (r - g) / (max - min) + 240;
}

std::optional<uint32_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

}  // namespace

ColourConversionUtils::Triple ColourConversionUtils::HexToRGB(uint32_t hex) {
    return {static_cast<int32_t>(extractRed(hex)), static_cast<int32_t>(extractGreen(hex)),
            static_cast<int32_t>(extractBlue(hex))};
}

ColourConversionUtils::Triple ColourConversionUtils::RGBtoHSV(uint32_t r, uint32_t g, uint32_t b) {
    double red = r, green = g, blue = b;
    double max = std::max({red, green, blue});
    double min = std::min({red, green, blue});
    // Black has a max of 0 and gets saturation 0 instead of 0 / 0.
    double saturation = max == 0 ? 0 : (max - min) / max;
    return {wholeNumber(hue(red, green, blue, max, min)), wholeNumber(saturation * 100),
            wholeNumber(max / 255 * 100)};
}

ColourConversionUtils::Triple ColourConversionUtils::HSVtoRGB(double h, double s, double v) {
    s /= 100;
    v /= 100;
    double k = std::floor(h / 60);
    // Wraps hues of 360 and above: 360 gives k 6, sector 0 and f 0, the same as hue 0. A hue of
    // -30 gives sector -1, which matches no case and leaves black.
    double sector = std::fmod(k, 6);
    double f = h / 60 - k;
    double p = v * (1 - s);
    // For h 72, s 100, v 100: k is 1, f 0.2 and q 0.8, so sector 1 gives (204, 255, 0).
    double q = v * (1 - f * s);
    double t = v * (1 - (1 - f) * s);
    std::array<double, 3> rgb{0, 0, 0};
    if (sector == 0) rgb = {v, t, p};
    else if (sector == 1) rgb = {q, v, p};
    else if (sector == 2) rgb = {p, v, t};
    else if (sector == 3) rgb = {p, q, v};
    else if (sector == 4) rgb = {t, p, v};
    else if (sector == 5) rgb = {v, p, q};
    return {wholeNumber(rgb[0] * 255), wholeNumber(rgb[1] * 255), wholeNumber(rgb[2] * 255)};
}

uint32_t ColourConversionUtils::HexToDeci(std::string_view hex) {
    // Only a lower-case "0x" is stripped; with "0X" the X is no digit and the result is 0.
    std::string_view digits = hex.starts_with("0x") ? hex.substr(2) : hex;
    if (digits.empty()) return 0;
    uint32_t value = 0;
    for (char c : digits) {
        std::optional<uint32_t> digit = hexDigit(c);
        // One bad character discards the whole text, so a result of 0 can mean black or unreadable
        // input.
        if (!digit) return 0;
        // Beyond eight digits the leading ones are shifted out: "123456789" gives 0x23456789.
        value = value << 4 | *digit;
    }
    return value;
}

runtime::ColorTransform ColourConversionUtils::tintTransform(uint32_t colour, double multiplier) {
    runtime::ColorTransform t;
    // Blends each channel towards the tint: 0 keeps the colour, 1 replaces it. With multiplier 0.5
    // and a tint red of 200, a red of 100 becomes 100 * 0.5 + 100 = 150.
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - multiplier;
    t.alphaMultiplier = 1;
    t.redOffset = roundHalfUp(multiplier * extractRed(colour));
    t.greenOffset = roundHalfUp(multiplier * extractGreen(colour));
    t.blueOffset = roundHalfUp(multiplier * extractBlue(colour));
    t.alphaOffset = 0;
    return t;
}

}  // namespace utils
