/*
 * Checks points on a cubic curve, including a parameter outside 0 to 1, and the length the segment
 * reports.
 */
#include "utils/geom/BezierSegment2D.h"

#include <gtest/gtest.h>

namespace {

using runtime::Point;
using utils::BezierSegment2D;

// From (0, 0) with control (0, 10) to (30, 0) with control (30, 10).
BezierSegment2D arch() { return BezierSegment2D({0, 0}, {0, 10}, {30, 0}, {30, 10}); }

TEST(BezierSegment2D, PointsAlongTheCurveAndBeyond) {
    struct Case {
        double t;
        Point expected;
    };
    // At 0.5 the weights are 1, 3, 3, 1 over 8, so y is (30 + 30) / 8 = 7.5. At 2 the same formula
    // simply runs on past the end.
    const Case cases[] = {{0, {0, 0}}, {1, {30, 0}}, {0.5, {15, 7.5}}, {0.25, {4.6875, 5.625}}, {2, {-120, -60}}};
    BezierSegment2D segment = arch();
    for (const auto& c : cases) {
        Point p = segment.getPointAtT(c.t);
        EXPECT_DOUBLE_EQ(p.x, c.expected.x) << "t=" << c.t;
        EXPECT_DOUBLE_EQ(p.y, c.expected.y) << "t=" << c.t;
    }
}

TEST(BezierSegment2D, LengthIsTheChordFixedAtConstruction) {
    BezierSegment2D segment = arch();
    EXPECT_EQ(segment.length(), 30);  // the curve itself is longer
    // Moving the end point changes the curve but not the stored length.
    segment.setPointB({60, 0});
    EXPECT_EQ(segment.getPointAtT(1), (Point{60, 0}));
    EXPECT_EQ(segment.length(), 30);
    EXPECT_EQ(BezierSegment2D({1, 1}, {0, 0}, {4, 5}, {0, 0}).length(), 5);
}

}  // namespace
