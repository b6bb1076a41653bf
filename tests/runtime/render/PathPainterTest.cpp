/*
 * Draws short command lists into small bitmaps and checks single pixels, so each expected colour
 * can be worked out by hand from the geometry. The lists reach the path code through Painter,
 * except in the bounds test, which asks PathPainter directly and draws nothing. Pixel (x, y)
 * covers the square from x to x + 1, so its centre lies half a pixel further on; the probes are
 * placed with that in mind, mostly well away from antialiased edges.
 */
#include "runtime/render/PathPainter.h"

#include "runtime/render/BitmapData.h"
#include "runtime/render/Painter.h"

#include <gtest/gtest.h>

namespace {

using namespace runtime;

// Starts fully transparent, so a reading of 0 means that nothing was painted there. Pixels read
// back as alpha, red, green, blue from the top byte down.
struct Canvas {
    BitmapData bitmap{40, 40, true, 0};
    void draw(const PathList& path, const Matrix& matrix = {}) {
        Painter(bitmap.surface()).drawPath(path, matrix);
    }
    uint32_t at(int x, int y) const { return bitmap.getPixel32(x, y); }
};

TEST(PathPainter, FillsUseTheEvenOddRuleAndCloseFigures) {
    Canvas canvas;
    // The list ends without an EndFillCmd, so reaching its end must finish the fill too. The
    // triangle's missing edge runs from (30, 40) back to (0, 32): at x = 28.5 it is at y = 39.6,
    // below the probe at 38.5, while at x = 2.5 it is at 32.7, above it.
    canvas.draw({BeginFillCmd{0xFF0000, 1}, RectCmd{0, 0, 30, 30}, RectCmd{10, 10, 10, 10}, MoveToCmd{0, 32},
                 LineToCmd{30, 32}, LineToCmd{30, 40}});
    EXPECT_EQ(canvas.at(5, 5), 0xFFFF0000u);
    EXPECT_EQ(canvas.at(15, 15), 0u);           // the hole
    EXPECT_EQ(canvas.at(28, 38), 0xFFFF0000u);  // the open triangle was closed for filling
    EXPECT_EQ(canvas.at(2, 38), 0u);
}

TEST(PathPainter, PenStartsAtTheOriginAndShapesSitWhereTheySay) {
    Canvas canvas;
    // The first figure has no MoveToCmd, so its triangle depends on the pen starting at (0, 0). A
    // circle is placed by its centre and spans 25 to 35 here, whereas an ellipse is placed by the
    // corner of its box and spans y 30 to 34. The round rectangle's last argument is 0, yet its
    // corner must still come out rounded.
    canvas.draw({BeginFillCmd{0x00FF00, 1}, LineToCmd{20, 0}, LineToCmd{0, 20}, EndFillCmd{},
                 BeginFillCmd{0x0000FF, 1}, CircleCmd{30, 30, 5}, EllipseCmd{0, 30, 10, 4},
                 RoundRectCmd{25, 2, 12, 12, 6, 0}});
    EXPECT_EQ(canvas.at(3, 3), 0xFF00FF00u);
    EXPECT_EQ(canvas.at(30, 30), 0xFF0000FFu);
    EXPECT_EQ(canvas.at(30, 24), 0u);
    EXPECT_EQ(canvas.at(5, 32), 0xFF0000FFu);
    EXPECT_EQ(canvas.at(5, 35), 0u);
    EXPECT_EQ(canvas.at(31, 8), 0xFF0000FFu);
    EXPECT_LT(canvas.at(25, 2) >> 24, 0x20u);  // the rounded corner
}

TEST(PathPainter, CurvesBendTowardsTheirControlPoints) {
    Canvas canvas;
    // At the halfway point the quadratic has y = (20 + 2 * 0 + 20) / 4 = 10 and the cubic y = (40
    // + 3 * 20 + 3 * 20 + 40) / 8 = 25. Neither curve reaches its control points, so the probes
    // sit just either side of those heights.
    canvas.draw({BeginFillCmd{0xFFFFFF, 1}, MoveToCmd{0, 20}, CurveToCmd{20, 0, 40, 20}, EndFillCmd{},
                 BeginFillCmd{0xFFFFFF, 1}, MoveToCmd{0, 40}, CubicCurveToCmd{0, 20, 40, 20, 40, 40}});
    EXPECT_EQ(canvas.at(20, 13), 0xFFFFFFFFu);  // quadratic peak at y = 10
    EXPECT_EQ(canvas.at(20, 8), 0u);
    EXPECT_EQ(canvas.at(20, 32), 0xFFFFFFFFu);  // cubic peak at y = 25
    EXPECT_EQ(canvas.at(20, 23), 0u);
}

TEST(PathPainter, StrokesFollowTheirStyleAndLieOverTheFill) {
    Canvas canvas;
    LineStyleCmd thick{6, 0x0000FF, 1, LineCaps::None, LineJoints::Miter, 3};
    // A width of 6 puts 3 pixels on either side of the edge at x = 10, so the stroke covers 7 to
    // 13 and the fill shows from there inwards. The style comes before the fill in the list, yet
    // the stroke must end up on top.
    canvas.draw({LineStyleCmd{thick}, BeginFillCmd{0xFF0000, 1}, RectCmd{10, 10, 20, 20}, EndFillCmd{},
                 NoLineStyleCmd{}, MoveToCmd{0, 38}, LineToCmd{40, 38}});
    EXPECT_EQ(canvas.at(10, 20), 0xFF0000FFu);  // the stroke is over the fill's edge
    EXPECT_EQ(canvas.at(8, 20), 0xFF0000FFu);
    EXPECT_EQ(canvas.at(20, 20), 0xFFFF0000u);
    EXPECT_EQ(canvas.at(10, 10), 0xFF0000FFu);  // mitred corner
    EXPECT_EQ(canvas.at(20, 38), 0u);           // no line style: not stroked
}

TEST(PathPainter, CapsDecideWhetherTheLineGoesPastItsEnds) {
    for (auto [caps, covered] : {std::pair{LineCaps::None, false}, {LineCaps::Square, true}}) {
        Canvas canvas;
        // Half the width is 4, so a square cap carries the line back from x = 10 to x = 6 and
        // covers pixel 8; without a cap it stops at 10.
        canvas.draw({LineStyleCmd{8, 0xFFFFFF, 1, caps}, MoveToCmd{10, 20}, LineToCmd{30, 20}});
        EXPECT_EQ(canvas.at(20, 20), 0xFFFFFFFFu);
        EXPECT_EQ(canvas.at(8, 20) != 0, covered) << int(caps);
    }
}

TEST(PathPainter, HairlineStaysOnePixelUnderScale) {
    Canvas canvas;
    // Scaled by 4, y = 2.625 lands on 10.5, the middle of pixel row 10, so a one-pixel line fills
    // that row exactly and leaves rows 9 and 11 untouched. A width that grew with the matrix would
    // spill into both.
    canvas.draw({LineStyleCmd{0, 0x000000, 1}, MoveToCmd{0, 2.625}, LineToCmd{10, 2.625}},
                Matrix::scaling(4, 4));
    EXPECT_EQ(canvas.at(20, 10), 0xFF000000u);
    EXPECT_EQ(canvas.at(20, 9), 0u);
    EXPECT_EQ(canvas.at(20, 11), 0u);
}

TEST(PathPainter, BitmapFillRepeatsOrPadsItsBitmap) {
    // Red except for one green pixel at (1, 1), so a probe's colour tells which tile pixel was
    // sampled. With the origin at 10, pixel 13 is 3 into the pattern and pixel 1 is 9 before it;
    // both are odd and give green.
    auto tile = std::make_shared<BitmapData>(2, 2, true, 0xFFFF0000);
    tile->setPixel32(1, 1, 0xFF00FF00);
    Canvas repeated;
    repeated.draw(
        {BeginBitmapFillCmd{tile, Matrix::translation(10, 10), true, false}, RectCmd{0, 0, 40, 40}});
    EXPECT_EQ(repeated.at(10, 10), 0xFFFF0000u);
    EXPECT_EQ(repeated.at(13, 13), 0xFF00FF00u);
    EXPECT_EQ(repeated.at(1, 1), 0xFF00FF00u);  // tiled backwards as well
    Canvas padded;
    // Each tile pixel becomes 5 by 5, so the bitmap itself ends at 10; pixel 35 lies beyond it and
    // takes the last column and row.
    padded.draw({BeginBitmapFillCmd{tile, Matrix::scaling(5, 5), false, false}, RectCmd{0, 0, 40, 40}});
    EXPECT_EQ(padded.at(2, 2), 0xFFFF0000u);
    EXPECT_EQ(padded.at(7, 7), 0xFF00FF00u);
    EXPECT_EQ(padded.at(35, 35), 0xFF00FF00u);  // the edge pixel extends
}

TEST(PathPainter, BoundsCoverFillsAndStrokes) {
    EXPECT_EQ(PathPainter::bounds({BeginFillCmd{}, RectCmd{2, 3, 10, 5}}), (Rectangle{2, 3, 10, 5}));
    // The stroke covers x 0 to 20 and y 8 to 12, with no cap reaching left of 0. The circle covers
    // x 25 to 35 and y 5 to 15, and the union of the two is the expected box.
    EXPECT_EQ(PathPainter::bounds({LineStyleCmd{4, 0, 1, LineCaps::None}, MoveToCmd{0, 10}, LineToCmd{20, 10},
                                   NoLineStyleCmd{}, BeginFillCmd{}, CircleCmd{30, 10, 5}}),
              (Rectangle{0, 5, 35, 10}));
    EXPECT_TRUE(
        PathPainter::bounds({MoveToCmd{5, 5}, LineToCmd{9, 9}}).isEmpty());  // no style: nothing drawn
}

TEST(PathPainter, GradientFillsSpanTheirBox) {
    // A 40-pixel gradient box: the unit box scaled by 40 / 1638.4 and centred at (20, 20).
    Matrix box = Matrix::scaling(40 / 1638.4, 40 / 1638.4).concat(Matrix::translation(20, 20));
    Canvas linear;
    // Pixel centres at 1.5 and 38.5 lie about 4% in from either end, which leaves the nearer
    // colour at about 0xF5; hence limits of 0xF0 rather than an exact 0xFF.
    linear.draw({BeginGradientFillCmd{GradientType::Linear, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, box},
                 RectCmd{0, 0, 40, 40}});
    EXPECT_GT(linear.at(1, 20) & 0xFF0000, 0xF00000u);
    EXPECT_GT(linear.at(38, 5) & 0xFF, 0xF0u);
    uint32_t middle = linear.at(20, 30);
    EXPECT_NEAR(int((middle >> 16) & 0xFF), 0x80, 8);
    EXPECT_NEAR(int(middle & 0xFF), 0x80, 8);
    Canvas radial;
    // The radius is 20, so pixel (39, 20) is just inside the rim with little alpha left, and the
    // corner, about 28 from the centre, takes the transparent last stop.
    radial.draw({BeginGradientFillCmd{GradientType::Radial, {0xFFFFFF, 0x000000}, {1, 0}, {0, 255}, box},
                 RectCmd{0, 0, 40, 40}});
    EXPECT_GT(radial.at(20, 20) >> 24, 0xF0u);
    EXPECT_LT(radial.at(39, 20) >> 24, 0x10u);
    EXPECT_EQ(radial.at(0, 0), 0u);  // padded beyond the radius
}

TEST(PathPainter, TranslucentSolidFill) {
    Canvas canvas;
    canvas.draw({BeginFillCmd{0xFF0000, 0.5}, RectCmd{0, 0, 10, 10}});
    // Half of 255 rounds up to 0x80. The red reads as 0xFF because getPixel32 gives the colour
    // without alpha multiplied in.
    EXPECT_EQ(canvas.at(5, 5), 0x80FF0000u);
}

}  // namespace
