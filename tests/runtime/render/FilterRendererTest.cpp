/*
 * Runs filters over a small blue square with clear space around it and checks the result pixel by
 * pixel. Points are read in the target's space, so an image that grew to make room for a glow is
 * sampled at the same coordinates as its source. Other cases check numbers alone: how far a filter
 * reaches and how its parameters scale.
 */
#include "runtime/render/FilterRenderer.h"

#include <cairo.h>

#include "runtime/render/Premultiply.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace runtime;

// A blue 20x20 square at (20, 20) on a transparent offscreen covering (10, 10)-(50, 50).
Offscreen blueSquare() {
    Offscreen image({10, 10, 50, 50});
    ContextHandle cr = image.createContext();
    cairo_set_source_rgb(cr.get(), 0, 0, 1);
    cairo_rectangle(cr.get(), 20, 20, 20, 20);
    cairo_fill(cr.get());
    return image;
}

// The unpremultiplied colour at a point of the target's space; 0 outside the image.
uint32_t colourAt(const Offscreen& image, int x, int y) {
    ImagePixels pixels(image.surface());
    // The point (20, 30) is pixel (10, 20) of the plain image, but (18, 28) once a reach of 8 has
    // moved its corner to (2, 2).
    int px = x - image.area().x0, py = y - image.area().y0;
    if (px < 0 || py < 0 || px >= pixels.width() || py >= pixels.height()) return 0;
    return Premultiply::toUnpremultiplied(pixels.word(px, py));
}

struct ModeCase {
    const char* name;
    Filter filter;
    uint32_t centre;       // deep inside the square
    uint32_t insideEdge;   // colour (alpha ignored) one pixel inside the left edge; 0 for transparent
    uint32_t outsideEdge;  // the same one pixel outside it
};

GlowFilter redGlow(bool inner, bool knockout) {
    GlowFilter g;
    g.color = 0xFF0000;
    g.blurX = g.blurY = 8;
    g.strength = 4;
    g.inner = inner;
    g.knockout = knockout;
    return g;
}

DropShadowFilter hiddenShadow(bool knockout) {
    DropShadowFilter d;
    // Without a distance the shadow lies right under the square, so its edges are tested at the
    // same points as the glow's.
    d.distance = 0;
    d.blurX = d.blurY = 8;
    d.strength = 4;
    d.hideObject = true;
    d.knockout = knockout;
    return d;
}

TEST(FilterRenderer, GlowAndShadowModesPlaceTheirColourAndTheObject) {
    const ModeCase cases[] = {
        {"outer glow", redGlow(false, false), 0xFF0000FF, 0x0000FF, 0xFF0000},
        {"outer knockout glow", redGlow(false, true), 0, 0, 0xFF0000},
        {"inner glow", redGlow(true, false), 0xFF0000FF, 0xFF0000, 0},
        {"inner knockout glow", redGlow(true, true), 0, 0xFF0000, 0},
        {"shadow without object", hiddenShadow(false), 0xFF000000, 0x000000, 0x000000},
        {"knockout shadow without object", hiddenShadow(true), 0, 0, 0x000000},
    };
    for (const auto& c : cases) {
        Offscreen out = FilterRenderer::apply(blueSquare(), c.filter);
        EXPECT_EQ(colourAt(out, 30, 30), c.centre) << c.name;
        // Dropping the alpha makes the test say which colour lands at the edge, not how strong the
        // blur leaves it.
        uint32_t inside = colourAt(out, 20, 30), outside = colourAt(out, 19, 30);
        EXPECT_EQ(inside == 0 ? 0 : inside & 0xFFFFFF, c.insideEdge) << c.name;
        EXPECT_EQ(outside == 0 ? 0 : outside & 0xFFFFFF, c.outsideEdge) << c.name;
    }
}

TEST(FilterRenderer, FiltersGrowTheImageByTheirReach) {
    GlowFilter glow;
    glow.blurX = glow.blurY = 8;
    glow.quality = 2;
    EXPECT_EQ(FilterRenderer::reach(glow), 8);
    DropShadowFilter shadow;
    EXPECT_EQ(FilterRenderer::reach(shadow), 2 + 3);  // blur 4: a 5-pixel box; 4 at 45 degrees: (3, 3)
    // Reaches in a list add up, 8 + 5.
    EXPECT_EQ(FilterRenderer::reach(FilterList{glow, shadow}), 13);
    Offscreen out = FilterRenderer::apply(blueSquare(), FilterList{glow});
    EXPECT_EQ(out.area(), (PixelRect{2, 2, 58, 58}));
}

TEST(FilterRenderer, ScalingFollowsTheContentToTheTarget) {
    DropShadowFilter shadow;
    shadow.distance = 5;
    // Blur takes the scale of its own axis, 4 * 2 and 4 * 8; the distance takes the geometric
    // mean, sqrt(2 * 8) = 4, so 5 becomes 20.
    auto scaled = std::get<DropShadowFilter>(FilterRenderer::scaled(shadow, 2, 8));
    EXPECT_EQ(scaled.blurX, 8);
    EXPECT_EQ(scaled.blurY, 32);
    EXPECT_EQ(scaled.distance, 20);
    EXPECT_EQ(scaled.angle, 45);
    // A mirrored axis keeps the blur positive: 3 * |-2| = 6.
    auto blur = std::get<BlurFilter>(FilterRenderer::scaled(BlurFilter{3, 3, 2}, -2, 2));
    EXPECT_EQ(blur.blurX, 6);
    EXPECT_EQ(blur.quality, 2);
}

TEST(FilterRenderer, OutlandishParametersStayBounded) {
    DropShadowFilter far;
    far.distance = 1e12;
    far.angle = 0;
    // The 2 is the reach of the default blur of 4; the rest caps the offset.
    EXPECT_LE(FilterRenderer::reach(far), 2048 + 2);
    Offscreen out = FilterRenderer::apply(blueSquare(), far);
    EXPECT_EQ(colourAt(out, 30, 30), 0xFF0000FFu);
    DropShadowFilter broken;
    broken.distance = std::nan("");
    broken.blurX = -5;
    EXPECT_EQ(colourAt(FilterRenderer::apply(blueSquare(), broken), 30, 30), 0xFF0000FFu);
}

TEST(FilterRenderer, EmptyBlurLeavesThePixels) {
    // Widths of 0 and 1 take in no neighbouring pixel, so even three passes change nothing.
    Offscreen out = FilterRenderer::apply(blueSquare(), BlurFilter{0, 1, 3});
    EXPECT_EQ(colourAt(out, 20, 20), 0xFF0000FFu);
    EXPECT_EQ(colourAt(out, 19, 20), 0u);
}

}  // namespace
