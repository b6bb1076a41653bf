/*
 * Pins the number conversions at their edges: wrapping to 32 bits, non-finite input and the
 * rounding of halves.
 */
#include "utils/math/NumberConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberConversion, ToInt32WrapsAndTreatsNonFiniteAsZero) {
    struct Case {
        double value;
        int32_t expected;
    };
    // The fraction is cut towards zero, then the rest wraps modulo 2^32: 4294967297.9 becomes
    // 4294967297, and less 4294967296 leaves 1.
    const Case cases[] = {
        {2.7, 2},          {-2.7, -2},          {kNaN, 0},           {kInf, 0}, {-kInf, 0},
        {2147483648.0, -2147483647 - 1},        {4294967297.9, 1},   {-4294967297.0, -1},
        {1e300, 0},        {-2147483648.0, -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(utils::toInt32(c.value), c.expected) << c.value;
    EXPECT_EQ(utils::toUint32(-1.0), 4294967295u);
}

TEST(NumberConversion, RoundsHalvesUp) {
    struct Case {
        double value, expected;
    };
    // Adding 0.5 to 0.49999999999999994 rounds to 1 in a double, so a bare floor(x + 0.5) would
    // fail that case.
    const Case cases[] = {{2.5, 3}, {-2.5, -2}, {0.49999999999999994, 0}, {-0.5, 0}, {1e300, 1e300}};
    for (const auto& c : cases) EXPECT_EQ(utils::roundHalfUp(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(utils::roundHalfUp(kNaN)));
    EXPECT_EQ(utils::roundHalfUp(-kInf), -kInf);
}

}  // namespace
