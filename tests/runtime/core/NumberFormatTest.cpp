/*
 * Checks that a double turns into short decimal text without an exponent, with words for the
 * values that are not finite, and that the largest and smallest doubles still produce text.
 */
#include "runtime/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    double value;
    const char* text;
};

TEST(NumberFormat, ShortestFixedText) {
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1.234, "1.234"}, {1.5, "1.5"},     {2, "2"},         {0.04, "0.04"},
        {100000, "100000"}, {1e21, "1000000000000000000000"}, {-0.0, "0"},
        {-3.25, "-3.25"}, {0.1 + 0.2, "0.30000000000000004"}, {1e-7, "0.0000001"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"}, {inf, "Infinity"}, {-inf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(runtime::formatNumber(c.value), c.text) << c.text;
}

TEST(NumberFormat, ExtremesFitTheBuffer) {
    // The largest double is about 1.8e308, so written out without an exponent it takes 309 digits.
    EXPECT_EQ(runtime::formatNumber(std::numeric_limits<double>::max()).size(), 309u);
    EXPECT_FALSE(runtime::formatNumber(std::numeric_limits<double>::denorm_min()).empty());
}

}  // namespace
