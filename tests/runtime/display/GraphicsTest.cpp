/*
 * Checks what a recorded drawing reports about itself without being rendered: the box around it,
 * whether a point hits it, and the commands kept for drawing. A table of shapes is compared with
 * expected bounds and with points that should hit or miss. The last test reads the commands back
 * and checks that clearing leaves nothing behind.
 */
#include "runtime/display/Graphics.h"

#include <gtest/gtest.h>

#include <functional>

namespace runtime {
namespace {

// Some of the outside points lie within the bounds, so a hit test that only looked at the box
// would fail.
struct Case {
    const char* name;
    std::function<void(Graphics&)> draw;
    Rectangle bounds;
    std::vector<Point> inside;
    std::vector<Point> outside;
};

TEST(Graphics, BoundsAndExactHits) {
    // For the circle of radius 10, (6.9, 6.9) is about 9.76 from the centre and hits, while (7.5,
    // 7.5) is about 10.6 away and misses.
    const Case cases[] = {
        {"rect", [](Graphics& g) { g.beginFill(0); g.drawRect(10, 20, 30, 40); },
         {10, 20, 30, 40}, {{10, 20}, {39, 59}}, {{9, 20}, {41, 30}}},
        {"circle", [](Graphics& g) { g.beginFill(0); g.drawCircle(0, 0, 10); },
         {-10, -10, 20, 20}, {{0, 0}, {6.9, 6.9}}, {{7.5, 7.5}, {-9.9, -9.9}}},
        {"ellipse", [](Graphics& g) { g.beginFill(0); g.drawEllipse(0, 0, 40, 20); },
         {0, 0, 40, 20}, {{20, 10}, {2, 10}}, {{2, 2}, {38, 18}}},
        {"round rect corner is cut", [](Graphics& g) { g.beginFill(0); g.drawRoundRect(0, 0, 40, 40, 20); },
         {0, 0, 40, 40}, {{20, 1}, {5, 5}}, {{0.5, 0.5}, {39.5, 39.5}}},
        {"open path closes for the fill", [](Graphics& g) {
             // The side from (0, 20) back to the start is never drawn, yet the fill closes it.
             g.beginFill(0); g.moveTo(0, 0); g.lineTo(20, 0); g.lineTo(0, 20); g.endFill(); },
         {0, 0, 20, 20}, {{2, 2}}, {{15, 15}}},
        {"quadratic curve reaches its true extreme", [](Graphics& g) {
             // Halfway along, the control point counts for one half, so y peaks at half of 20, or
             // 10. The bounds must stop there and not at the control point.
             g.beginFill(0); g.moveTo(0, 0); g.curveTo(10, 20, 20, 0); },
         {0, 0, 20, 10}, {{10, 9}}, {{10, 10.5}}},
        {"cubic curve", [](Graphics& g) {
             // Halfway along, the two control points together count for three quarters, so y peaks
             // at 30 of their 40.
             g.beginFill(0); g.moveTo(0, 0); g.cubicCurveTo(0, 40, 40, 40, 40, 0); },
         {0, 0, 40, 30}, {{20, 29}}, {{20, 30.5}}},
        {"even-odd hole", [](Graphics& g) { g.beginFill(0); g.drawRect(0, 0, 30, 30); g.drawRect(10, 10, 10, 10); },
         {0, 0, 30, 30}, {{5, 5}}, {{15, 15}}},
        {"stroke only hits near the line", [](Graphics& g) { g.lineStyle(4, 0); g.moveTo(0, 0); g.lineTo(100, 0); },
         {-2, -2, 104, 4}, {{50, 1.9}, {101.5, 0}}, {{50, 2.5}}},
        {"no fill, no stroke: nothing", [](Graphics& g) { g.drawRect(0, 0, 10, 10); }, {}, {}, {{5, 5}}},
    };
    for (const auto& c : cases) {
        Graphics g;
        c.draw(g);
        // A stroke adds half its width on every side: a width of 4 on a line from 0 to 100 gives a
        // box from -2 that is 104 by 4.
        Rectangle b = g.bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-9) << c.name;
        EXPECT_NEAR(b.y, c.bounds.y, 1e-9) << c.name;
        EXPECT_NEAR(b.width, c.bounds.width, 1e-9) << c.name;
        EXPECT_NEAR(b.height, c.bounds.height, 1e-9) << c.name;
        for (const auto& p : c.inside) EXPECT_TRUE(g.hitTest(p)) << c.name << " at " << p.x << "," << p.y;
        for (const auto& p : c.outside) EXPECT_FALSE(g.hitTest(p)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(Graphics, CommandsAreKeptForTheRendererAndClearEmptiesThem) {
    Graphics g;
    g.lineStyle(1, 0x111111, 0.5);
    g.beginFill(0x222222, 0.5);
    g.drawRect(0, 0, 4, 4);
    g.drawRoundRect(0, 0, 4, 4, 2);
    ASSERT_EQ(g.commands().size(), 4u);
    // std::get throws if the entry holds another kind of command, so this also checks the recorded
    // order.
    EXPECT_EQ(std::get<Graphics::LineStyle>(g.commands()[0]), (Graphics::LineStyle{1.0, 0x111111, 0.5}));
    // Only one corner size, 2, was given, and it serves for the height as well.
    EXPECT_EQ(std::get<Graphics::DrawRoundRect>(g.commands()[3]).ellipseHeight, 2);
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.bounds().isEmpty());
    EXPECT_FALSE(g.hitTest({1, 1}));
}

}  // namespace
}  // namespace runtime
