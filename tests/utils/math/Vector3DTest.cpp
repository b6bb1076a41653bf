/*
 * Checks Vector3D's text, angles, products, rotations and arithmetic, with small numbers that can
 * be followed by hand. Methods whose names end in New hand back a result and leave their vector
 * alone, while their counterparts overwrite it, so later checks in a test build on earlier ones.
 * Rotations are run from tables of member pointers, one row for each axis.
 */
#include "utils/math/Vector3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/core/Trace.h"

namespace {

using utils::Vector3D;

void expectNear(const Vector3D& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-12) << v.toString();
    EXPECT_NEAR(v.y, y, 1e-12) << v.toString();
    EXPECT_NEAR(v.z, z, 1e-12) << v.toString();
}

TEST(Vector3D, TextNamesTheComponents) {
    EXPECT_EQ(Vector3D(1, 2, 3).toString(), "[x:1, y:2, z:3]");
    // Large values are written out in full, not as 1e+06.
    EXPECT_EQ(Vector3D(0.12345, -2.0004, 1e6).toString(), "[x:0.123, y:-2, z:1000000]");
}

TEST(Vector3D, AngleOfThePlaneProjection) {
    struct Case {
        double x, y, angle;
    };
    // Only x and y count. Vectors with negative x have 180 added to the arctangent, so results run
    // from -90 up to 270: (-1, -1) gives 225, where Vector2D gives -135.
    const Case cases[] = {{1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {0, 1, 90}, {0, -1, -90}, {1, -1, -45}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Vector3D(c.x, c.y, 0).angle(), c.angle) << c.x << "," << c.y;
    // With x and y both 0 the quotient is 0 / 0, hence NaN.
    EXPECT_TRUE(std::isnan(Vector3D(0, 0, 1).angle()));
    // 45 - 225 = -180; the difference keeps its sign.
    EXPECT_NEAR(Vector3D(1, 1, 0).angleBetween(Vector3D(-1, -1, 0)), -180, 1e-12);
}

TEST(Vector3D, CrossInPlaceAndIntoACopy) {
    Vector3D x(1, 0, 0);
    expectNear(x.crossNew(Vector3D(0, 1, 0)), 0, 0, 1);
    expectNear(x, 1, 0, 0);
    Vector3D a(1, 2, 3);
    // All three results must come from the old components. If x were stored as -3 first, y would
    // become 3 * 4 + 3 * 6 = 30 instead of 6.
    a.cross(Vector3D(4, 5, 6));
    expectNear(a, -3, 6, -3);
    EXPECT_EQ(Vector3D(1, 2, 3).dot(Vector3D(4, 5, 6)), 32);
}

TEST(Vector3D, ProjNewScalesThisVectorAndZeroGivesNaN) {
    // The factor is the dot product over the argument's squared length, 2 / 4 = 0.5, and it
    // multiplies this vector, not the argument.
    expectNear(Vector3D(1, 2, 0).projNew(Vector3D(2, 0, 0)), 0.5, 1, 0);
    Vector3D p = Vector3D(1, 2, 3).projNew(Vector3D(0, 0, 0));
    EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y) && std::isnan(p.z));
    Vector3D zero(0, 0, 0);
    zero.normalise();
    EXPECT_TRUE(std::isnan(zero.x));
}

TEST(Vector3D, RotationsAboutEachAxis) {
    struct Case {
        const char* label;
        void (Vector3D::*rotate)(double);
        Vector3D from, to;
    };
    // A positive quarter turn takes y to z, x to -z and x to y, in that order of rows.
    const Case cases[] = {
        {"x", &Vector3D::rotateX, {0, 1, 0}, {0, 0, 1}},
        {"y", &Vector3D::rotateY, {1, 0, 0}, {0, 0, -1}},
        {"z", &Vector3D::rotateZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        Vector3D v = c.from;
        (v.*c.rotate)(90);
        // Failures are reported from inside expectNear, so the label is needed to tell which axis
        // went wrong.
        SCOPED_TRACE(c.label);
        expectNear(v, c.to.x, c.to.y, c.to.z);
    }
}

TEST(Vector3D, RotationsAroundAPoint) {
    struct Case {
        const char* label;
        void (Vector3D::*rotate)(const Vector3D&, double);
        Vector3D from, to;
    };
    // About (1, 1, 1); X turns opposite to rotateX, Y and Z the same way.
    const Case cases[] = {
        {"x", &Vector3D::rotateXAroundPoint, {1, 2, 1}, {1, 1, 0}},
        {"y", &Vector3D::rotateYAroundPoint, {2, 1, 1}, {1, 1, 0}},
        {"z", &Vector3D::rotateZAroundPoint, {2, 1, 1}, {1, 2, 1}},
    };
    // Row x by hand: (1, 2, 1) less the centre is (0, 1, 0), which turns to (0, 0, -1), and adding
    // the centre back gives (1, 1, 0).
    for (const auto& c : cases) {
        Vector3D v = c.from;
        (v.*c.rotate)(Vector3D(1, 1, 1), 90);
        SCOPED_TRACE(c.label);
        expectNear(v, c.to.x, c.to.y, c.to.z);
    }
}

TEST(Vector3D, ComparisonsAndAngleNormalising) {
    Vector3D a(1, 2, 3);
    EXPECT_TRUE(a.equals(Vector3D(1, 2, 3)));
    EXPECT_FALSE(a.equals(Vector3D(1, 2, 4)));
    EXPECT_TRUE(a.isCloseTo(Vector3D(1, 2, 3.5), 1));
    EXPECT_FALSE(a.isCloseTo(Vector3D(1, 2, 3.5), 0));
    // The comparison is strict, so a zero vector is not below a limit of 0.
    EXPECT_FALSE(Vector3D(0, 0, 0).isMagLessThan(0));
    EXPECT_TRUE(Vector3D(2, 3, 6).isMagGreaterThan(6.9));
    EXPECT_EQ(Vector3D(2, 3, 6).getMagnitude(), 7);
    Vector3D angles(-90, 370, 720);
    // Here the components are themselves angles, and each is brought into one turn: 370 becomes 10
    // and 720 becomes 0.
    angles.normaliseAngles();
    expectNear(angles, 270, 10, 0);
}

TEST(Vector3D, MultiplyAndDivideByVectorNumberOrAnythingElse) {
    runtime::TraceCapture trace;
    Vector3D v(1, 2, 3);
    v.multiply(Vector3D(2, 2, 2));
    v.multiply(0.5);
    expectNear(v, 1, 2, 3);
    v.multiply(std::string("x"));
    v.divide(std::string("x"));
    expectNear(v, 1, 2, 3);
    EXPECT_TRUE(trace.contains("ERROR - multiply method sent neither number or vector"));
    // Multiplying by a vector works component by component, and v stays (1, 2, 3) for the steps
    // that follow.
    expectNear(v.multiplyNew(Vector3D(1, 2, 3)), 1, 4, 9);
    expectNear(v.divideNew(2), 0.5, 1, 1.5);
    v.plus(Vector3D(1, 1, 1));
    v.subtract(Vector3D(0, 0, 4));
    // From (1, 2, 3), adding ones gives (2, 3, 4), and taking 4 off z leaves 0.
    expectNear(v, 2, 3, 0);
}

}  // namespace
