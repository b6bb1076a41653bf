/*
 * Checks Vector2D's text, angles, comparisons, projections, rotations and arithmetic. Some
 * operations change the vector in place and others return a new one, so several tests reuse one
 * vector and rely on the value left by the step before. Angles are in degrees, and division by
 * zero shows up as NaN or Infinity in the components instead of an error.
 */
#include "utils/math/Vector2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/core/Trace.h"

namespace {

using utils::Vector2D;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Allows for rounding error; a failure prints the whole vector, not just the component that
// differs.
void expectNear(const Vector2D& v, double x, double y) {
    EXPECT_NEAR(v.x, x, 1e-12) << v.toString();
    EXPECT_NEAR(v.y, y, 1e-12) << v.toString();
}

void expectNaN(const Vector2D& v) { EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y)) << v.toString(); }

TEST(Vector2D, TextRoundsToThreeDecimals) {
    struct Case {
        double x, y;
        const char* text;
    };
    // Halves round up, so 0.0005 prints as 0.001. A small negative such as -0.0004 prints as 0,
    // with no minus sign left over.
    const Case cases[] = {
        {1, 2.34567, "[1, 2.346]"}, {-1.5, 0.0005, "[-1.5, 0.001]"}, {-0.0004, 100, "[0, 100]"},
        {0.1 + 0.2, 2.0005, "[0.3, 2.001]"}, {kNaN, -kInf, "[NaN, -Infinity]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Vector2D(c.x, c.y).toString(), c.text);
}

TEST(Vector2D, AnglesByQuadrant) {
    struct Case {
        double x, y, angle;
    };
    const Case cases[] = {{0, 1, 90}, {-1, 0, 180}, {1, 0, 0}, {0, -1, -90}, {-1, -1, -135}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Vector2D(c.x, c.y).angle(), c.angle) << c.x << "," << c.y;
    // The two directions lie about 179.943 and -179.943 degrees round. Their difference of 359.885
    // is brought back by a full turn, leaving the short way, -0.1146.
    EXPECT_NEAR(Vector2D(-1, 0.001).angleBetween(Vector2D(-1, -0.001)), -0.114592, 1e-6);
    // The argument's angle is subtracted from this vector's: 90 - 0. Swapping the two would flip
    // the sign.
    EXPECT_NEAR(Vector2D(0, 1).angleBetween(Vector2D(1, 0)), 90, 1e-12);
}

TEST(Vector2D, EqualityClosenessAndMagnitude) {
    Vector2D a(5, 5);
    EXPECT_FALSE(a.equals(Vector2D(5, 100)));
    EXPECT_FALSE(a.isCloseTo(Vector2D(5, 100), 1));
    EXPECT_TRUE(a.isCloseTo(Vector2D(5.5, 5), 1));
    // The distance limit is inclusive, so a tolerance of 0 accepts an identical point; the
    // magnitude tests below are strict.
    EXPECT_TRUE(a.isCloseTo(Vector2D(5, 5), 0));
    EXPECT_FALSE(a.isCloseTo(Vector2D(5, 5.0001), 0));
    EXPECT_FALSE(Vector2D().isMagLessThan(0));
    EXPECT_TRUE(Vector2D(3, 4).isMagLessThan(5.01));
    EXPECT_FALSE(Vector2D(3, 4).isMagGreaterThan(5));
    EXPECT_EQ(Vector2D(3, 4).getMagnitude(), 5);
}

TEST(Vector2D, NormaliseReturnsItselfAndZeroGivesNaN) {
    Vector2D v(3, 4);
    // Returning the vector itself, not a copy, allows calls to be chained.
    EXPECT_EQ(&v.normalise(), &v);
    expectNear(v, 0.6, 0.8);
    Vector2D zero;
    expectNaN(zero.normalise());
}

TEST(Vector2D, ProjectionsAndClosestPoint) {
    // The dot product 6 over the squared length 4 gives 1.5, and 1.5 * (2, 0) is (3, 0).
    expectNear(Vector2D(3, 4).projectOnto(Vector2D(2, 0)), 3, 0);
    expectNaN(Vector2D(3, 4).projectOnto(Vector2D()));
    runtime::Point foot = Vector2D(1, 1).getClosestPointOnLine({0, 0}, {2, 0});
    EXPECT_NEAR(foot.x, 1, 1e-12);
    EXPECT_NEAR(foot.y, 1, 1e-12);
    // A zero in either component is enough to turn both coordinates into NaN.
    for (const Vector2D& axis : {Vector2D(1, 0), Vector2D(0, 1)}) {
        runtime::Point p = axis.getClosestPointOnLine({0, 0}, {2, 3});
        EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y)) << axis.toString();
    }
}

TEST(Vector2D, RotationsUseDegrees) {
    Vector2D v(1, 0);
    v.rotate(90);
    expectNear(v, 0, 1);
    Vector2D w(2, 0);
    // Relative to the centre the point is (1, 0); a quarter turn makes that (0, 1), and adding the
    // centre back gives (1, 1).
    w.rotateAroundPoint(Vector2D(1, 0), 90);
    expectNear(w, 1, 1);
    Vector2D n(1, 2);
    expectNear(n.getNormal(), -2, 1);
    // Had getNormal changed n, this second quarter turn would give (-1, -2) instead.
    n.convertToNormal();
    expectNear(n, -2, 1);
}

TEST(Vector2D, ArithmeticInPlaceAndIntoNewVectors) {
    Vector2D v(1, 2);
    v.plusEq(Vector2D(3, 4));
    expectNear(v, 4, 6);
    v.minusEq(Vector2D(1, 1));
    expectNear(v, 3, 5);
    expectNear(v.plusNew(Vector2D(1, 1)), 4, 6);
    expectNear(v.subtractNew(Vector2D(1, 1)), 2, 4);
    v.reverse();
    expectNear(v, -3, -5);
    // Cross is a single number in two dimensions: 1 * 4 - 2 * 3 = -2.
    EXPECT_EQ(Vector2D(1, 2).cross(Vector2D(3, 4)), -2);
    EXPECT_EQ(Vector2D(1, 2).dot(Vector2D(3, 4)), 11);
    Vector2D target;
    Vector2D(7, 8).copyTo(target);
    expectNear(target, 7, 8);
}

TEST(Vector2D, MultiplyAndDivideByVectorNumberOrAnythingElse) {
    runtime::TraceCapture trace;
    Vector2D v(2, 3);
    v.multiply(Vector2D(2, 10));
    expectNear(v, 4, 30);
    v.multiply(0.5);
    expectNear(v, 2, 15);
    // An unsupported type compiles, but leaves the vector as it was and only traces an error.
    v.multiply(std::string("x"));
    expectNear(v, 2, 15);
    EXPECT_TRUE(trace.contains("ERROR - multiply method sent neither number or vector"));

    v.divideEq(Vector2D(2, 5));
    expectNear(v, 1, 3);
    v.divideEq(std::string("x"));
    expectNear(v, 1, 3);
    // Zero is not refused: 1 / 0 and 3 / 0 both become Infinity.
    v.divideEq(0);
    EXPECT_EQ(v.x, kInf);
    EXPECT_EQ(v.y, kInf);
    expectNear(Vector2D(4, 6).divideNew(2), 2, 3);
}

TEST(Vector2D, NewCopiesComeFromTheReplaceableClone) {
    Vector2D v(1, 1);
    expectNear(v.multiplyNew(3), 3, 3);
    expectNear(v, 1, 1);
    // The arithmetic now starts from the clone's (100, 200) and ignores v's own (1, 1), so
    // doubling gives (200, 400).
    v.getClone = [](const Vector2D&) { return Vector2D(100, 200); };
    expectNear(v.multiplyNew(2), 200, 400);
    expectNear(v.divideNew(100), 1, 2);
    Vector2D copy = v;
    expectNear(copy.multiplyNew(1), 100, 200);  // the replacement travels with copies
}

}  // namespace
