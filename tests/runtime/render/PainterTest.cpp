/*
 * Checks the painter by the pixels it leaves on small bitmaps. Most tests push a layer with one
 * style, draw a square, pop the layer and then read the bitmap, because the style takes effect on
 * the target when the layer is popped. Probes are placed inside, beside and far from the drawn
 * area, to show both the effect and where it must stop. Blended colours are compared with a
 * tolerance where rounding may shift a channel, while untouched pixels must match exactly.
 */
#include "runtime/render/Painter.h"

#include <cairo.h>

#include "runtime/render/BitmapData.h"
#include "runtime/render/BlendName.h"

#include <gtest/gtest.h>

#include "runtime/render/RenderTestSupport.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace runtime;

using rendertest::channelDistance;

PathList square(double x, double y, double size, uint32_t colour, double alpha = 1) {
    return {BeginFillCmd{colour, alpha}, RectCmd{x, y, size, size}, EndFillCmd{}};
}

// A 40x40 white canvas and a painter on it.
struct Canvas {
    // Must stay declared before painter: members are built in this order, and the painter is made
    // from this bitmap's surface.
    BitmapData bitmap{40, 40, true, 0xFFFFFFFF};
    Painter painter{bitmap.surface()};
    uint32_t at(int x, int y) {
        // Cairo may hold drawing back, so it is flushed before the pixels are read directly.
        cairo_surface_flush(bitmap.surface());
        return bitmap.getPixel32(x, y);
    }
};

TEST(Painter, RedRectangleUnderHalfAlphaLayerBlendsWithTheBackdrop) {
    Canvas canvas;
    LayerStyle style;
    style.alpha = 0.5;
    canvas.painter.pushLayer(style);
    canvas.painter.drawPath(square(10, 10, 10, 0xFF0000), {});
    canvas.painter.drawPath(square(15, 15, 10, 0xFF0000), {});  // the overlap is not darker: group opacity
    canvas.painter.popLayer();
    EXPECT_COLOUR_NEAR(canvas.at(12, 12), 0xFFFF8080);
    // Half red over white leaves green and blue at about 0x80. Fading each square by itself would
    // bring the overlap down to about 0x40.
    EXPECT_COLOUR_NEAR(canvas.at(17, 17), 0xFFFF8080);
    EXPECT_EQ(canvas.at(5, 5), 0xFFFFFFFFu);
}

TEST(Painter, ColourTransformTurnsWhiteShapeIntoTheColour) {
    // A clear bitmap adds no backdrop colour, so the tinted result can be compared exactly.
    BitmapData bitmap(40, 40, true, 0);
    Painter painter(bitmap.surface());
    LayerStyle style;
    style.colorTransform = ColorTransform::tint(0x2266AA);
    painter.pushLayer(style);
    painter.drawPath(square(10, 10, 10, 0xFFFFFF), {});
    painter.popLayer();
    EXPECT_EQ(bitmap.getPixel32(15, 15), 0xFF2266AAu);
    EXPECT_EQ(bitmap.getPixel32(5, 5), 0u);  // untouched pixels do not take the offsets
}

TEST(Painter, AlphaMultiplierOfTheColourTransformFadesTheLayer) {
    Canvas canvas;
    LayerStyle style;
    // Acts like layer alpha: half blue over white gives 0x80 in red and green and keeps blue at
    // 0xFF.
    style.colorTransform.alphaMultiplier = 0.5;
    canvas.painter.pushLayer(style);
    canvas.painter.drawPath(square(10, 10, 10, 0x0000FF), {});
    canvas.painter.popLayer();
    EXPECT_COLOUR_NEAR(canvas.at(15, 15), 0xFF8080FF);
}

// The undrawn rest of the layer stays transparent: an alpha offset does not
// make it show.
TEST(Painter, AColourTransformActsOnTheDrawnPartOfTheLayerOnly) {
    Canvas canvas;
    LayerStyle style;
    // On the opaque square the sum 255 + 128 is capped at 255, and the red offset turns blue into
    // magenta. Were the offsets applied to the undrawn rest too, the pixel at (30, 30) would turn
    // pinkish.
    style.colorTransform.alphaOffset = 128;
    style.colorTransform.redOffset = 255;
    canvas.painter.pushLayer(style);
    canvas.painter.drawPath(square(10, 10, 10, 0x0000FF), {});
    canvas.painter.popLayer();
    EXPECT_COLOUR_NEAR(canvas.at(15, 15), 0xFFFF00FF);
    EXPECT_EQ(canvas.at(30, 30), 0xFFFFFFFFu);
}

TEST(Painter, MaskClipsTheLayerToTheMaskAlpha) {
    Canvas canvas;
    LayerStyle style;
    // A layer has to be marked as masked when it is pushed; beginMask throws on one that is not.
    // The content is drawn first, then the mask between beginMask and endMask.
    style.masked = true;
    canvas.painter.pushLayer(style);
    canvas.painter.drawPath(square(0, 0, 40, 0x000000), {});
    canvas.painter.beginMask();
    // Only the alpha of the mask counts, so its green appears nowhere in the result.
    canvas.painter.drawPath(square(10, 10, 10, 0x00FF00), {});
    canvas.painter.drawPath(square(30, 30, 10, 0x00FF00, 0.5), {});
    canvas.painter.endMask();
    canvas.painter.popLayer();
    EXPECT_EQ(canvas.at(15, 15), 0xFF000000u);
    EXPECT_EQ(canvas.at(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(25, 15), 0xFFFFFFFFu);
    // The mask is half opaque here, so black content over white comes out mid-grey.
    EXPECT_COLOUR_NEAR(canvas.at(35, 35), 0xFF808080);
}

TEST(Painter, MaskedLayerWithAnEmptyMaskShowsNothing) {
    Canvas canvas;
    LayerStyle style;
    style.masked = true;
    canvas.painter.pushLayer(style);
    canvas.painter.drawPath(square(0, 0, 40, 0x000000), {});
    // A mask with nothing drawn has zero alpha throughout. It hides the whole layer and is not
    // treated as if there were no mask.
    canvas.painter.beginMask();
    canvas.painter.endMask();
    canvas.painter.popLayer();
    EXPECT_EQ(canvas.at(20, 20), 0xFFFFFFFFu);
}

// The colours are ARGB words, with the source opaque in each row of the table.
struct BlendCase {
    BlendMode blend;
    uint32_t backdrop;
    uint32_t source;
    uint32_t expected;
};

TEST(Painter, BlendModesGiveTheExpectedPixels) {
    // Worked channels: Multiply of 0x80 and 0x80 gives 0x40, and Screen of the same pair gives
    // 0xC0. Add caps 0x80 + 0xA0 at 0xFF, and Subtract stops 0x80 - 0xA0 at 0. Invert turns the
    // backdrop's 0x30 into 0xCF whatever the source colour, and Erase uses the source's alpha to
    // remove the backdrop.
    const BlendCase cases[] = {
        {BlendMode::Normal, 0xFF336699, 0xFF804020, 0xFF804020},
        {BlendMode::Multiply, 0xFF808080, 0xFFFF8000, 0xFF804000},
        {BlendMode::Multiply, 0xFFFFFFFF, 0xFF336699, 0xFF336699},
        {BlendMode::Screen, 0xFF808080, 0xFF0080FF, 0xFF80C0FF},
        {BlendMode::Screen, 0xFF000000, 0xFF336699, 0xFF336699},
        {BlendMode::Add, 0xFF808080, 0xFF10A000, 0xFF90FF80},
        {BlendMode::Subtract, 0xFF808080, 0xFF10A000, 0xFF700080},
        {BlendMode::Invert, 0xFF30C0FF, 0xFF000000, 0xFFCF3F00},
        {BlendMode::Lighten, 0xFF308050, 0xFF606060, 0xFF608060},
        {BlendMode::Darken, 0xFF308050, 0xFF606060, 0xFF306050},
        {BlendMode::Difference, 0xFF308050, 0xFF606060, 0xFF302010},
        {BlendMode::Erase, 0xFF308050, 0xFF000000, 0x00000000},
    };
    for (const auto& c : cases) {
        BitmapData bitmap(4, 4, true, c.backdrop);
        Painter painter(bitmap.surface());
        LayerStyle style;
        style.blend = c.blend;
        painter.pushLayer(style);
        // Covers just a quarter of the bitmap, so (1, 1) shows the blend and (3, 3) shows that
        // undrawn parts of the layer leave the backdrop alone. The mask drops the alpha byte, as a
        // fill takes its alpha separately.
        painter.drawPath(square(0, 0, 2, c.source & 0xFFFFFF), {});
        painter.popLayer();
        EXPECT_COLOUR_NEAR(bitmap.getPixel32(1, 1), c.expected) << "blend " << int(c.blend);
        EXPECT_EQ(bitmap.getPixel32(3, 3), c.backdrop) << "blend " << int(c.blend);
    }
}

TEST(BlendName, NamesRoundTrip) {
    // Walks the values from 0 up to Alpha, so a mode numbered after Alpha would escape this loop.
    for (int i = 0; i <= int(BlendMode::Alpha); ++i) {
        auto blend = static_cast<BlendMode>(i);
        EXPECT_EQ(BlendName::parse(BlendName::of(blend)), blend) << BlendName::of(blend);
    }
    EXPECT_EQ(BlendName::parse("hardlight"), BlendMode::HardLight);
    // Names are case-sensitive, and an unknown or empty name gives no value instead of a default
    // mode.
    EXPECT_FALSE(BlendName::parse("Multiply"));
    EXPECT_FALSE(BlendName::parse(""));
}

TEST(Painter, AlphaBlendKeepsTheBackdropWhereTheLayerIsOpaqueWithinItsArea) {
    BitmapData bitmap(10, 10, true, 0xFF0000FF);
    Painter painter(bitmap.surface());
    LayerStyle style;
    style.blend = BlendMode::Alpha;
    // In this mode the layer's alpha scales the backdrop's, so undrawn pixels within the bounds
    // are erased. The bounds cover rows 0 to 4: the half-opaque square leaves alpha 0x80, (6, 2)
    // is cleared and (6, 8) is out of reach.
    style.bounds = Rectangle{0, 0, 10, 5};
    painter.pushLayer(style);
    painter.drawPath(square(0, 0, 2, 0x000000, 0.5), {});
    painter.popLayer();
    EXPECT_EQ(bitmap.getPixel32(1, 1) >> 24, 0x80u);
    EXPECT_EQ(bitmap.getPixel32(6, 2), 0u);           // in the layer, not covered
    EXPECT_EQ(bitmap.getPixel32(6, 8), 0xFF0000FFu);  // outside the layer
}

TEST(Painter, LayerWhollyOffTheTargetLeavesItAlone) {
    BitmapData bitmap(10, 10, true, 0xFF0000FF);
    Painter painter(bitmap.surface());
    LayerStyle style;
    // Alpha mode makes a mistake visible: if the off-target bounds were dropped or stretched over
    // the bitmap, the undrawn layer would erase the blue.
    style.blend = BlendMode::Alpha;
    style.bounds = Rectangle{-20, -20, 3, 3};
    painter.pushLayer(style);
    painter.drawPath(square(-20, -20, 3, 0x000000, 0.5), {});
    painter.popLayer();
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0xFF0000FFu);
}

TEST(Painter, GlowShowsItsColourOutsideTheShapeEdgeOnly) {
    BitmapData bitmap(60, 60, true, 0);
    Painter painter(bitmap.surface());
    LayerStyle style;
    GlowFilter glow;
    glow.color = 0x00FF00;
    glow.blurX = glow.blurY = 8;
    glow.quality = 2;
    style.filters = {glow};
    painter.pushLayer(style);
    painter.drawPath(square(20, 20, 20, 0x0000FF), {});
    painter.popLayer();
    EXPECT_EQ(bitmap.getPixel32(30, 30), 0xFF0000FFu);
    // Three pixels left of the square, where the glow is only partly opaque. Its colour still
    // reads as pure green because getPixel32 gives colour that is not premultiplied by alpha.
    uint32_t outside = bitmap.getPixel32(17, 30);
    EXPECT_GT(outside >> 24, 0x40u);
    EXPECT_EQ(outside & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(bitmap.getPixel32(5, 5), 0u);  // beyond the reach of the blur
}

TEST(Painter, InnerKnockoutGlowPaintsOnlyInsideTheShape) {
    BitmapData bitmap(60, 60, true, 0);
    Painter painter(bitmap.surface());
    LayerStyle style;
    GlowFilter glow;
    glow.color = 0xFF0000;
    // Inner keeps the glow within the shape and knockout removes the shape itself, so just a red
    // rim remains. Column 20 is the first one inside the edge, and column 18 is outside.
    glow.inner = glow.knockout = true;
    style.filters = {glow};
    painter.pushLayer(style);
    painter.drawPath(square(20, 20, 20, 0x0000FF), {});
    painter.popLayer();
    EXPECT_EQ(bitmap.getPixel32(18, 30), 0u);
    EXPECT_EQ(bitmap.getPixel32(20, 30) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bitmap.getPixel32(30, 30), 0u);  // far from the edge, and the object knocked out
}

TEST(Painter, DropShadowFallsAlongItsAngle) {
    BitmapData bitmap(60, 60, true, 0);
    Painter painter(bitmap.surface());
    LayerStyle style;
    DropShadowFilter shadow;
    shadow.distance = 6;
    shadow.angle = 0;  // to the right
    // Without blur the shadow has hard edges. The square spans columns 20 to 29 and its shadow 26
    // to 35, so column 33 shows shadow alone, column 25 the square, and column 17 nothing.
    shadow.blurX = shadow.blurY = 0;
    style.filters = {shadow};
    painter.pushLayer(style);
    painter.drawPath(square(20, 20, 10, 0xFF0000), {});
    painter.popLayer();
    EXPECT_EQ(bitmap.getPixel32(25, 25), 0xFFFF0000u);
    EXPECT_EQ(bitmap.getPixel32(33, 25), 0xFF000000u);
    EXPECT_EQ(bitmap.getPixel32(17, 25), 0u);
}

TEST(Painter, BlurSpreadsTheLayer) {
    BitmapData bitmap(40, 40, true, 0);
    Painter painter(bitmap.surface());
    LayerStyle style;
    style.filters = {BlurFilter{6, 6, 1}};
    painter.pushLayer(style);
    painter.drawPath(square(10, 10, 20, 0x000000), {});
    painter.popLayer();
    EXPECT_EQ(bitmap.getPixel32(20, 20), 0xFF000000u);
    // The first column outside the square, where the blur mixes drawn and clear pixels. The centre
    // is too far from any edge to fade, and column 5 is too far out to receive anything.
    uint32_t edge = bitmap.getPixel32(9, 20) >> 24;
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 255u);
    EXPECT_EQ(bitmap.getPixel32(5, 20), 0u);
}

TEST(Painter, InnerBevelLightsTheEdgeFacingAwayFromTheAngle) {
    BitmapData bitmap(60, 60, true, 0);
    Painter painter(bitmap.surface());
    LayerStyle style;
    style.filters = {BevelFilter{}};
    painter.pushLayer(style);
    // Mid-grey leaves room for the bevel both to lighten and to darken.
    painter.drawPath(square(20, 20, 20, 0x808080), {});
    painter.popLayer();
    // Both probes lie on row 30, in the second column from the left and from the right edge of the
    // square.
    uint32_t topLeft = bitmap.getPixel32(21, 30), bottomRight = bitmap.getPixel32(38, 30);
    EXPECT_GT(topLeft & 0xFF, 0x80u);
    EXPECT_LT(bottomRight & 0xFF, 0x80u);
    EXPECT_EQ(bitmap.getPixel32(30, 30), 0xFF808080u);
    EXPECT_EQ(bitmap.getPixel32(18, 30), 0u);  // inner: nothing outside
}

TEST(Painter, FilteredContentJustOutsideTheClipStillGlowsIntoIt) {
    BitmapData bitmap(40, 40, true, 0);
    Painter painter(bitmap.surface());
    // The square starts at column 21, wholly past this clip, yet its glow reaches back to column
    // 19. Skipping or cropping the content at the clip before filtering would lose that glow. The
    // clip still holds for the result, so (25, 15) stays clear.
    painter.clipDevice({0, 0, 20, 40});
    LayerStyle style;
    style.filters = {GlowFilter{}};
    painter.pushLayer(style);
    painter.drawPath(square(21, 10, 10, 0x0000FF), {});
    painter.popLayer();
    EXPECT_GT(bitmap.getPixel32(19, 15) >> 24, 0u);
    EXPECT_EQ(bitmap.getPixel32(25, 15), 0u);
}

TEST(Painter, NestedLayersCompose) {
    Canvas canvas;
    LayerStyle half;
    half.alpha = 0.5;
    canvas.painter.pushLayer(half);
    // A layer with the default style must change nothing. The outer and inner halves multiply to
    // 0.25, and a quarter of black over white gives 0xBF.
    canvas.painter.pushLayer({});
    canvas.painter.pushLayer(half);
    canvas.painter.drawPath(square(0, 0, 10, 0x000000), {});
    canvas.painter.popLayer();
    canvas.painter.popLayer();
    canvas.painter.popLayer();
    EXPECT_EQ(canvas.painter.depth(), 0u);
    EXPECT_COLOUR_NEAR(canvas.at(5, 5), 0xFFBFBFBF);
}

TEST(Painter, LayersKeepWhatWasDrawnThroughEveryRoute) {
    Canvas canvas;
    BitmapData tile(4, 4, true, 0xFF00FF00);
    LayerStyle style;
    // So close to 1 that the colours below can still be compared exactly.
    style.alpha = 0.999;  // any style that needs an offscreen layer
    canvas.painter.pushLayer(style);
    canvas.painter.drawBitmap(tile, Matrix::translation(30, 30));
    // The rectangle is the square with a margin of one pixel on each side.
    canvas.painter.drawPath(square(30, 2, 4, 0x0000FF), {}, 1, Rectangle{29, 1, 6, 6});  // its reach told
    // Taken while the layer is open. Popping must keep what is drawn through this context too,
    // although no painter call reports it.
    cairo_t* cr = canvas.painter.cairo();  // drawing the painter cannot see
    cairo_rectangle(cr, 2, 30, 4, 4);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_fill(cr);
    canvas.painter.popLayer();
    EXPECT_EQ(canvas.at(31, 31) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(canvas.at(31, 3) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(canvas.at(3, 31) & 0xFFFFFF, 0xFF0000u);
}

TEST(Painter, SingularMatricesDrawNothingAndSpoilNothing) {
    Canvas canvas;
    BitmapData bitmap(2, 2, true, 0xFF000000);
    // Cairo puts a context into a lasting error state when given a matrix that cannot be inverted,
    // and later drawing is then ignored. Such matrices must therefore be stopped before they reach
    // it.
    canvas.painter.drawPath(square(0, 0, 10, 0x000000), Matrix::scaling(0, 1));
    canvas.painter.drawBitmap(bitmap, Matrix::scaling(1, 0));
    // The scale part is sound here; only the offset is not a number, so a check for a zero
    // determinant alone would pass it.
    canvas.painter.drawPath(square(0, 0, 10, 0x000000), {1, 0, 0, 1, std::nan(""), 0});
    EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFFFu);
    canvas.painter.drawPath(square(0, 0, 10, 0x000000), {});  // the context still works
    EXPECT_EQ(canvas.at(5, 5), 0xFF000000u);
}

TEST(Painter, UnbalancedCallsAreRejected) {
    Canvas canvas;
    EXPECT_THROW(canvas.painter.popLayer(), std::logic_error);
    canvas.painter.pushLayer({});
    // The layer was pushed without the masked style, so it can neither begin nor end a mask. The
    // rejected calls must leave it open, as the last popLayer still has to succeed.
    EXPECT_THROW(canvas.painter.beginMask(), std::logic_error);
    EXPECT_THROW(canvas.painter.endMask(), std::logic_error);
    canvas.painter.popLayer();
}

}  // namespace
