/*
 * Checks how text becomes integers and reals, and how a parsed number is stored in 32 bits.
 * Parsing reads the longest usable start of the text and ignores the rest, so the tables mix valid
 * numbers with trailing junk. Storing is a separate step that wraps around.
 */
#include "utils/injection/NumberParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using utils::NumberParser;

TEST(NumberParser, IntegersStoredAsInt32) {
    // A leading zero does not mean octal, and "0x1G" stops at the G. Storing wraps modulo 2^32, so
    // 2147483648 becomes the lowest int32_t. Four hundred nines overflow to infinity, which is
    // stored as 0.
    const std::pair<std::string, int32_t> cases[] = {
        {"12px", 12},        {"0x1F", 31},         {"0X1f", 31},        {"007", 7},
        {"010", 10},         {"abc", 0},           {"", 0},             {" \t\n42", 42},
        {"-17", -17},        {"+5", 5},            {"-0x10", -16},      {"0x", 0},
        {"0x1G", 1},         {"0b101", 0},         {"1e3", 1},          {"3.9", 3},
        {"-3.9", -3},        {" - 5", 0},          {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},           {"-2147483649", 2147483647},
        {"4294967296", 0},   {"4294967297", 1},    {"0xFFFFFFFF", -1},
        {"99999999999999999999", 1661992960},      {std::string(400, '9'), 0},
    };
    for (const auto& [text, stored] : cases) {
        EXPECT_EQ(NumberParser::toInt32(NumberParser::parseInt(text)), stored) << '"' << text << '"';
    }
}

TEST(NumberParser, IntegersStoredAsUint32) {
    // Negative numbers wrap too: -1 becomes 2^32 - 1.
    const std::pair<std::string, uint32_t> cases[] = {
        {"-1", 4294967295u}, {"-0x1", 4294967295u}, {"0xFFFFFFFF", 4294967295u},
        {"4294967296", 0},   {"abc", 0},            {"12.7", 12},
    };
    for (const auto& [text, stored] : cases) {
        EXPECT_EQ(NumberParser::toUint32(NumberParser::parseInt(text)), stored) << '"' << text << '"';
    }
}

TEST(NumberParser, Reals) {
    const double inf = std::numeric_limits<double>::infinity();
    // An exponent without digits is ignored, so "1e+" is 1. Too large a number becomes infinity
    // and too small a one 0.
    const std::pair<std::string, double> cases[] = {
        {"1.5e2", 150},   {"1.5", 1.5},    {" -2.5x", -2.5},  {".5", 0.5},     {"5.", 5},
        {"+.25e1", 2.5},  {"00012.5", 12.5}, {"1e", 1},       {"1e+", 1},      {"1e-2", 0.01},
        {"2E3", 2000},    {"0x1p3", 0},    {"1e400", inf},    {"-1e400", -inf}, {"1e-400", 0},
        {"1" + std::string(400, '0'), inf}, {"0.0000001e-320", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(NumberParser::parseFloat(text), value) << '"' << text << '"';
    }
    // Text without a leading number gives NaN, and that includes the words for infinity and NaN.
    for (const char* text : {"abc", "", ".", "-", "+.", "e5", "inf", "nan", "Infinity", " "}) {
        EXPECT_TRUE(std::isnan(NumberParser::parseFloat(text))) << '"' << text << '"';
    }
    // -0 equals 0 in a comparison, so the sign bit has to be checked.
    EXPECT_TRUE(std::signbit(NumberParser::parseFloat("-0")));
}

TEST(NumberParser, NonFiniteValuesStoreZero) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(NumberParser::toInt32(v), 0);
        EXPECT_EQ(NumberParser::toUint32(v), 0u);
    }
}

}  // namespace
