/*
 * Checks a one-dimensional path of quadratic segments, sampled by a progress from 0 to 1. Inner
 * points either pull the curve as control points or lie on it.
 */
#include "runtime/tween/BezierPath.h"

#include <gtest/gtest.h>

namespace {

using runtime::BezierPath;

TEST(BezierPath, ControlPointsJoinHalfWayBetweenThemAndShareTimeEvenly) {
    const BezierPath path(0.0, {10.0, 20.0, 10.0}, 0.0, BezierPath::Mode::ControlPoints);
    struct Case {
        double progress, value;
    };
    // Segments (0, 10, 15), (15, 20, 15), (15, 10, 0).
    const Case cases[] = {{0.0, 0.0}, {1.0 / 6.0, 8.75}, {1.0 / 3.0, 15.0},
                          {0.5, 17.5}, {2.0 / 3.0, 15.0}, {1.0, 0.0}};
    for (const auto& c : cases) EXPECT_NEAR(path.valueAt(c.progress), c.value, 1e-9) << c.progress;
}

TEST(BezierPath, ThroughPassesEveryPoint) {
    const BezierPath path(0.0, {10.0, -5.0, 30.0}, 40.0, BezierPath::Mode::Through);
    // Three inner points and the two ends bound four segments, so the inner points fall at
    // quarters.
    EXPECT_EQ(path.segmentCount(), 4u);
    EXPECT_NEAR(path.valueAt(0.25), 10.0, 1e-9);
    EXPECT_NEAR(path.valueAt(0.5), -5.0, 1e-9);
    EXPECT_NEAR(path.valueAt(0.75), 30.0, 1e-9);
    EXPECT_EQ(path.valueAt(1.0), 40.0);
}

TEST(BezierPath, NoPointsIsStraightAndOvershootExtendsTheEnds) {
    const BezierPath path(0.0, {}, 10.0, BezierPath::Mode::ControlPoints);
    EXPECT_NEAR(path.valueAt(0.3), 3.0, 1e-12);
    EXPECT_NEAR(path.valueAt(1.2), 12.0, 1e-12);
    EXPECT_NEAR(path.valueAt(-0.1), -1.0, 1e-12);
}

}  // namespace
