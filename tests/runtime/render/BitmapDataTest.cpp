/*
 * Checks the pixel operations of BitmapData by writing known colours, running one operation and
 * reading single pixels back. Colours go in and out as 0xAARRGGBB values that are not
 * premultiplied, while translucent pixels lose some precision in storage, so those tests allow a
 * rounding margin or use values that survive it. The later tests draw bitmaps and paths through a
 * matrix, clip, colour transform and blend mode, including a bitmap drawn onto itself.
 */
#include "runtime/render/BitmapData.h"

#include "runtime/render/Painter.h"
#include "runtime/render/PathCommand.h"
#include "runtime/render/PixelDifference.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using runtime::BitmapData;

using runtime::channelDistance;

TEST(BitmapData, OpaqueColoursAreExactAndTranslucentOnesWithinRounding) {
    BitmapData bitmap(4, 4);
    const uint32_t opaque[] = {0xFF000000, 0xFFFFFFFF, 0xFF123456, 0xFFFE0180};
    for (uint32_t c : opaque) {
        bitmap.setPixel32(1, 1, c);
        EXPECT_EQ(bitmap.getPixel32(1, 1), c);
    }
    const uint32_t translucent[] = {0x80FF0000, 0x40123456, 0xC0ABCDEF, 0x10FFFFFF};
    for (uint32_t c : translucent) {
        bitmap.setPixel32(2, 2, c);
        uint32_t back = bitmap.getPixel32(2, 2);
        EXPECT_EQ(back >> 24, c >> 24);
        // Colours are stored multiplied by their alpha in 8 bits, so the fainter a pixel, the
        // coarser the colour that comes back. The allowance is 255 / 128 + 1 = 2 steps at alpha
        // 0x80, but 255 / 16 + 1 = 16 at alpha 0x10.
        EXPECT_LE(channelDistance(back, c), 255 / int(c >> 24) + 1) << std::hex << c << " " << back;
    }
    // At alpha 0 nothing of the colour survives, so the pixel reads back as plain 0.
    bitmap.setPixel32(3, 3, 0x00FF00FF);
    EXPECT_EQ(bitmap.getPixel32(3, 3), 0u);
}

TEST(BitmapData, FillColourTransparencyAndBounds) {
    BitmapData transparent(3, 2);
    // Without further arguments a bitmap is filled with opaque white.
    EXPECT_EQ(transparent.getPixel32(0, 0), 0xFFFFFFFF);
    BitmapData opaque(3, 2, false, 0x00336699);
    EXPECT_EQ(opaque.getPixel32(2, 1), 0xFF336699);
    // In an opaque bitmap the alpha passed in is ignored and reads back as 0xFF, both for the fill
    // colour and for single pixels.
    opaque.setPixel32(0, 0, 0x10ABCDEF);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFABCDEF);
    EXPECT_EQ(opaque.getPixel(0, 0), 0xABCDEFu);
    // Reading outside the bitmap gives 0, which an opaque bitmap never returns for a pixel inside
    // it.
    EXPECT_EQ(opaque.getPixel32(-1, 0), 0u);
    EXPECT_EQ(opaque.getPixel32(3, 0), 0u);
    opaque.setPixel32(5, 5, 0xFF000000);  // ignored
    EXPECT_THROW(BitmapData(0, 4), std::invalid_argument);
}

TEST(BitmapData, SetPixelKeepsAlpha) {
    BitmapData bitmap(2, 2, true, 0x80000000);
    bitmap.setPixel(0, 0, 0xFF0000);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0x80FF0000u);
}

TEST(BitmapData, BlankWhileEveryPixelIsFullyTransparent) {
    BitmapData clear(8, 8, true, 0x00FFFFFF);
    EXPECT_TRUE(clear.blank());
    // An alpha of 1 out of 255 is enough to stop the bitmap being blank, even in the last corner.
    // Filling with 0 must make it blank again, so the answer follows the pixels in both
    // directions.
    clear.setPixel32(7, 7, 0x01000000);
    EXPECT_FALSE(clear.blank());
    clear.fillRect(clear.rect(), 0);
    EXPECT_TRUE(clear.blank());
    EXPECT_FALSE(BitmapData(8, 8, false, 0).blank());  // opaque
}

TEST(BitmapData, FillRectReplacesExactlyTheRoundedRectangle) {
    BitmapData bitmap(10, 10, true, 0xFF0000FF);
    // The rectangle covers x 2 to 5 and y 3 to 7. The translucent red must read back unchanged,
    // which shows that it replaces the blue instead of blending with it.
    bitmap.fillRect({2, 3, 4, 5}, 0x80FF0000);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            uint32_t expected = inside ? 0x80FF0000 : 0xFF0000FF;
            ASSERT_EQ(bitmap.getPixel32(x, y), expected) << x << "," << y;
        }
    }
    // Starting at -5 with a size of 7, only the pixels at 0 and 1 on each axis lie inside the
    // bitmap, so (2, 2) keeps its blue.
    bitmap.fillRect({-5, -5, 7, 7}, 0xFF00FF00);  // clipped to the bitmap
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(bitmap.getPixel32(2, 2), 0xFF0000FFu);
}

TEST(BitmapData, CopyPixelsIsExactAndClipped) {
    BitmapData source(4, 4, true, 0);
    // Red holds x and green holds y, so a pixel copied from the wrong place shows in its colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) source.setPixel32(x, y, 0xFF000000u | (x << 16) | (y << 8) | 0x7F);
    source.setPixel32(1, 1, 0x80FF0000);
    BitmapData dest(5, 5, true, 0xFF00FF00);
    // Only 2 x 2 of the 3 x 3 pixels fit, since the target ends at 4: (1, 1) lands on (3, 3) and
    // (2, 2) on (4, 4).
    dest.copyPixels(source, {1, 1, 3, 3}, {3, 3});
    EXPECT_EQ(dest.getPixel32(3, 3), source.getPixel32(1, 1));  // translucent pixel replaced, not blended
    EXPECT_EQ(dest.getPixel32(4, 4), source.getPixel32(2, 2));
    EXPECT_EQ(dest.getPixel32(2, 3), 0xFF00FF00u);
    EXPECT_EQ(dest.getPixel32(4, 2), 0xFF00FF00u);
}

TEST(BitmapData, CopyPixelsMergeAlphaCompositesOver) {
    BitmapData source(1, 1, true, 0x80FF0000);
    BitmapData dest(1, 1, true, 0xFF0000FF);
    dest.copyPixels(source, source.rect(), {0, 0}, true);
    // Alpha 0x80 of red over opaque blue leaves 128 of red and 255 - 128 = 127 of blue.
    EXPECT_LE(channelDistance(dest.getPixel32(0, 0), 0xFF80007F), 1);
}

TEST(BitmapData, CopyPixelsWithinOneBitmapHandlesOverlap) {
    BitmapData bitmap(6, 1, true, 0);
    for (int x = 0; x < 6; ++x) bitmap.setPixel32(x, 0, 0xFF000000u + x);
    // Pixels 0 to 3 move to 2 to 5. A plain copy from left to right would read pixels 2 and 3
    // after overwriting them and end in 0, 1 instead of 2, 3.
    bitmap.copyPixels(bitmap, {0, 0, 4, 1}, {2, 0});
    const uint32_t expected[] = {0, 1, 0, 1, 2, 3};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(bitmap.getPixel32(x, 0), 0xFF000000u + expected[x]) << x;
}

TEST(BitmapData, ColorTransformTurnsWhiteIntoTheGivenColourInsideTheRect) {
    BitmapData bitmap(4, 4);
    bitmap.colorTransform({0, 0, 2, 4}, runtime::ColorTransform::tint(0x3366CC));
    EXPECT_EQ(bitmap.getPixel32(1, 2), 0xFF3366CCu);
    EXPECT_EQ(bitmap.getPixel32(2, 2), 0xFFFFFFFFu);
    runtime::ColorTransform half;
    half.alphaMultiplier = 0.5;
    bitmap.colorTransform(bitmap.rect(), half);
    // Half of 255 is 127.5, which rounds up to 0x80.
    EXPECT_EQ(bitmap.getPixel32(3, 0) >> 24, 0x80u);
}

TEST(BitmapData, ColorTransformReachesTransparentPixelsToo) {
    BitmapData bitmap(2, 2, true, 0);
    runtime::ColorTransform show;
    show.alphaOffset = 255;
    show.redOffset = 64;
    // The multipliers have nothing to work on in a transparent pixel, but the offsets still count:
    // alpha 0 + 255 and red 0 + 64 (0x40).
    bitmap.colorTransform(bitmap.rect(), show);
    EXPECT_EQ(bitmap.getPixel32(1, 1), 0xFF400000u);
}

TEST(BitmapData, CloneIsIndependentAndDisposeEmpties) {
    BitmapData bitmap(2, 2, true, 0xFF112233);
    auto copy = bitmap.clone();
    bitmap.setPixel32(0, 0, 0xFF000000);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF112233u);
    bitmap.dispose();
    EXPECT_TRUE(bitmap.disposed());
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0u);
    // A disposed bitmap has no size, so filling it, or drawing it onto another bitmap as below,
    // changes nothing.
    bitmap.fillRect({0, 0, 2, 2}, 0xFFFFFFFF);  // no effect, no crash
    copy->draw(bitmap);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFF112233u);
}

TEST(BitmapData, DrawWithMatrixPutsPixelsWhereExpected) {
    BitmapData source(2, 2, true, 0xFFFF0000);
    BitmapData target(10, 10, true, 0);
    runtime::BitmapDrawOptions options;
    // concat() applies the left matrix first: the 2 x 2 source grows to 4 x 4 and then moves,
    // covering x 4 to 7 and y 3 to 6. The checks sit on either side of those edges.
    options.matrix = runtime::Matrix::scaling(2, 2).concat(runtime::Matrix::translation(4, 3));
    target.draw(source, options);
    EXPECT_EQ(target.getPixel32(4, 3), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(7, 6), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(8, 6), 0u);
    EXPECT_EQ(target.getPixel32(3, 3), 0u);
    EXPECT_EQ(target.getPixel32(4, 7), 0u);
}

TEST(BitmapData, DrawHonoursClipColourTransformAndBlend) {
    BitmapData target(10, 10, true, 0xFF808080);
    runtime::BitmapDrawOptions options;
    options.clipRect = runtime::Rectangle{0, 0, 5, 10};
    // The tint turns the black square white before the blend. Multiplying by white changes
    // nothing, while the second draw, without the tint, multiplies by black.
    options.colorTransform = runtime::ColorTransform::tint(0xFFFFFF);
    options.blend = runtime::BlendMode::Multiply;
    runtime::PathList square = {runtime::BeginFillCmd{0x000000, 1}, runtime::RectCmd{0, 0, 10, 10}};
    target.draw([&](runtime::Painter& painter, const runtime::Matrix& m) { painter.drawPath(square, m); },
                options);
    EXPECT_EQ(target.getPixel32(2, 2), 0xFF808080u);  // white multiplied: unchanged
    options.colorTransform = {};
    target.draw([&](runtime::Painter& painter, const runtime::Matrix& m) { painter.drawPath(square, m); },
                options);
    EXPECT_EQ(target.getPixel32(2, 2), 0xFF000000u);
    EXPECT_EQ(target.getPixel32(7, 2), 0xFF808080u);  // outside the clip
}

TEST(BitmapData, DrawOntoItselfUsesASnapshot) {
    BitmapData bitmap(4, 1, true, 0);
    bitmap.setPixel32(0, 0, 0xFF00FF00);
    runtime::BitmapDrawOptions options;
    options.matrix = runtime::Matrix::translation(1, 0);
    // The picture moves right by one pixel. Reading pixels already written in this draw could
    // smear the green on into pixel 2, which must stay empty.
    bitmap.draw(bitmap, options);
    EXPECT_EQ(bitmap.getPixel32(1, 0), 0xFF00FF00u);
    EXPECT_EQ(bitmap.getPixel32(2, 0), 0u);
}

}  // namespace
