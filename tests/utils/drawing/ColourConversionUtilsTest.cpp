/*
 * Checks conversions between RGB, HSV, packed colours and hex text, and the tinting of a view. The
 * cases are tables of exact results, since rounding, overflow and malformed input are part of what
 * callers get. Conversions to and from HSV round to whole numbers, so going there and back may be
 * off by one.
 */
#include "utils/drawing/ColourConversionUtils.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using utils::ColourConversionUtils;
using Triple = ColourConversionUtils::Triple;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ColourConversionUtils, RGBtoHSVGivesWholeNumbers) {
    struct Case {
        uint32_t r, g, b;
        Triple hsv;
    };
    // For 179, 93, 228 the spread is 135: saturation is 135/228, or 59, value is 228/255, or 89,
    // and hue is 60 * (4 + 86/135), or 278. The hue of 255, 0, 1 is about 359.8 and rounds to 360,
    // which is not folded back to 0.
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0}},           {255, 255, 255, {0, 0, 100}},  {255, 0, 0, {0, 100, 100}},
        {0, 255, 0, {120, 100, 100}},   {0, 0, 255, {240, 100, 100}},  {255, 136, 0, {32, 100, 100}},
        {255, 0, 1, {360, 100, 100}},   {179, 93, 228, {278, 59, 89}}, {255, 255, 0, {60, 100, 100}},
        {0, 255, 255, {180, 100, 100}}, {128, 64, 64, {0, 50, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourConversionUtils::RGBtoHSV(c.r, c.g, c.b), c.hsv) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColourConversionUtils, HSVtoRGBWrapsHuesAndClampsNothing) {
    struct Case {
        double h, s, v;
        Triple rgb;
    };
    // Hue 420 acts as 60, but -30 gives black. A value of 120 gives 306, above a byte, and a
    // negative value gives negative channels. Halves round upwards: 127.5 becomes 128 and -25.5
    // becomes -25. NaN and values too large for an integer end as 0.
    const Case cases[] = {
        {0, 100, 100, {255, 0, 0}},     {360, 100, 100, {255, 0, 0}},  {60, 100, 100, {255, 255, 0}},
        {420, 100, 100, {255, 255, 0}}, {-30, 100, 100, {0, 0, 0}},    {0, 0, 50, {128, 128, 128}},
        {200, 0, 50, {128, 128, 128}},  {30, 100, 120, {306, 153, 0}}, {278, 59, 89, {178, 93, 227}},
        {0, 0, 50.4, {129, 129, 129}},  {120, 50, -20, {-25, -51, -25}},
        {kNaN, 100, 100, {0, 0, 0}},    {0, 100, kNaN, {0, 0, 0}},     {0, 0, 1e300, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourConversionUtils::HSVtoRGB(c.h, c.s, c.v), c.rgb) << c.h << "," << c.s << "," << c.v;
    }
}

TEST(ColourConversionUtils, PackedColoursBothWays) {
    EXPECT_EQ(ColourConversionUtils::HexToRGB(11754980), (Triple{179, 93, 228}));
    // The top byte is dropped, so a colour with alpha gives the same channels as one without.
    EXPECT_EQ(ColourConversionUtils::HexToRGB(0xFFB35DE4), (Triple{179, 93, 228}));
    EXPECT_EQ(ColourConversionUtils::RGBToHex(179, 93, 228), 11754980u);
    // Channels are not cut to a byte: 256 in green is 0x10000, which is red 1.
    EXPECT_EQ(ColourConversionUtils::RGBToHex(0, 256, 0), ColourConversionUtils::RGBToHex(1, 0, 0));
    EXPECT_EQ(ColourConversionUtils::extractRed(0xFFB35DE4), 179u);
    EXPECT_EQ(ColourConversionUtils::extractGreen(0xFFB35DE4), 93u);
    EXPECT_EQ(ColourConversionUtils::extractBlue(0xFFB35DE4), 228u);
    for (uint32_t pot : {0x28B8F5u, 0xB35DE4u, 0xE9554Bu, 0xFAEA19u, 0xFC8F26u}) {
        Triple rgb = ColourConversionUtils::HexToRGB(pot);
        EXPECT_EQ(ColourConversionUtils::RGBToHex(rgb[0], rgb[1], rgb[2]), pot);
    }
}

TEST(ColourConversionUtils, HexToDeciReadsHexTextOnly) {
    struct Case {
        const char* text;
        uint32_t value;
    };
    // The digits are read as hex even without a prefix, so "255" is 2 * 256 + 5 * 16 + 5 = 597.
    // One lower-case 0x is accepted, any other stray character gives 0, and longer numbers keep
    // their low 32 bits.
    const Case cases[] = {
        {"B35DE4", 11754980}, {"0xB35DE4", 11754980}, {"ff", 255},   {"255", 597},   {"#FF", 0},
        {"0XFF", 0},          {"", 0},                {"0x", 0},     {" ff", 0},     {"ff ", 0},
        {"-1", 0},            {"+1", 0},              {"0x0x1", 0},  {"fffffffff", 0xFFFFFFFF},
        {"123456789", 0x23456789},
    };
    for (const auto& c : cases) EXPECT_EQ(ColourConversionUtils::HexToDeci(c.text), c.value) << '"' << c.text << '"';
}

struct FakeView {
    runtime::ColorTransform transform;
    void setColorTransform(const runtime::ColorTransform& t) { transform = t; }
};

TEST(ColourConversionUtils, TintReplacesTheColourTransform) {
    struct Case {
        double m;
        double multiplier, red, green, blue;
    };
    // The multiplier is 1 - m and each offset is m times the channel, rounded: at 0.5, 179 gives
    // 89.5 and so 90. An m of 2 is not clamped and gives -1 and 358.
    const Case cases[] = {{0, 1, 0, 0, 0}, {1, 0, 179, 93, 228}, {0.5, 0.5, 90, 47, 114}, {2, -1, 358, 186, 456}};
    for (const auto& c : cases) {
        FakeView view;
        // These alpha settings must be gone afterwards, because the expected transform keeps the
        // default alpha.
        view.transform.alphaMultiplier = 0.25;
        view.transform.alphaOffset = 9;
        ColourConversionUtils::tint(view, 0xFFB35DE4, c.m);
        runtime::ColorTransform expected;
        expected.redMultiplier = expected.greenMultiplier = expected.blueMultiplier = c.multiplier;
        expected.redOffset = c.red;
        expected.greenOffset = c.green;
        expected.blueOffset = c.blue;
        EXPECT_EQ(view.transform, expected) << "m=" << c.m;
    }
}

}  // namespace
