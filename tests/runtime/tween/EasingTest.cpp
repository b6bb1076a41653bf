/*
 * Checks the easing functions, which turn a progress from 0 to 1 into an eased fraction. One table
 * runs the plain eases through the rules they share at the ends and the middle. A second compares
 * single values with numbers worked out by hand, and the last test adapts a four-argument ease to
 * the one-argument form.
 */
#include "runtime/tween/Easing.h"

#include <gtest/gtest.h>

namespace {

using runtime::Easing;

struct Named {
    const char* name;
    double (*ease)(double);
};

// An ease is checked at its ends only if it is listed here, and the name matters too: the ending
// "InOut" selects the check at the middle.
const Named kAll[] = {
    {"linear", Easing::linear},       {"quadIn", Easing::quadIn},
    {"quadOut", Easing::quadOut},     {"quadInOut", Easing::quadInOut},
    {"cubicIn", Easing::cubicIn},     {"cubicOut", Easing::cubicOut},
    {"cubicInOut", Easing::cubicInOut}, {"quartIn", Easing::quartIn},
    {"quartOut", Easing::quartOut},   {"quartInOut", Easing::quartInOut},
    {"quintIn", Easing::quintIn},     {"quintOut", Easing::quintOut},
    {"quintInOut", Easing::quintInOut}, {"sineIn", Easing::sineIn},
    {"sineOut", Easing::sineOut},     {"sineInOut", Easing::sineInOut},
    {"expoIn", Easing::expoIn},       {"expoOut", Easing::expoOut},
    {"expoInOut", Easing::expoInOut}, {"circIn", Easing::circIn},
    {"circOut", Easing::circOut},     {"circInOut", Easing::circInOut},
    {"backIn", Easing::backIn},       {"backOut", Easing::backOut},
    {"backInOut", Easing::backInOut}, {"elasticIn", Easing::elasticIn},
    {"elasticOut", Easing::elasticOut}, {"elasticInOut", Easing::elasticInOut},
    {"bounceIn", Easing::bounceIn},   {"bounceOut", Easing::bounceOut},
    {"bounceInOut", Easing::bounceInOut},
};

TEST(Easing, EveryEaseRunsFromZeroToOneAndInOutIsHalfWayAtTheMiddle) {
    for (const auto& e : kAll) {
        // The tolerance is tight enough to catch an exponential ease left at its raw start value,
        // 2^-10 or about 0.00098, instead of 0.
        EXPECT_NEAR(e.ease(0.0), 0.0, 1e-12) << e.name;
        EXPECT_NEAR(e.ease(1.0), 1.0, 1e-12) << e.name;
        if (std::string_view(e.name).ends_with("InOut")) {
            EXPECT_NEAR(e.ease(0.5), 0.5, 1e-12) << e.name;
        }
    }
}

struct Point {
    const char* name;
    double value;
    double expected;
};

// Hand-computed points away from the ends.
TEST(Easing, ValuesInside) {
    // The less obvious sums: backOut is 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975, and the
    // second bounce arc is 7.5625 * (0.5 - 6/11)^2 + 0.75 = 0.015625 + 0.75.
    const Point points[] = {
        {"quadInOut(0.25) = 2 p^2", Easing::quadInOut(0.25), 0.125},
        {"cubicOut(0.5) = 1 - 0.5^3", Easing::cubicOut(0.5), 0.875},
        {"quartOut(0.5) = 1 - 0.5^4", Easing::quartOut(0.5), 0.9375},
        {"quintIn(0.5)", Easing::quintIn(0.5), 0.03125},
        {"sineOut(1/3) = sin(pi/6)", Easing::sineOut(1.0 / 3.0), 0.5},
        {"expoOut(0.1) = 1 - 2^-1", Easing::expoOut(0.1), 0.5},
        {"circOut(0.5) = sqrt(0.75)", Easing::circOut(0.5), 0.8660254037844386},
        {"backOut(0.5)", Easing::backOut(0.5), 1.0876975},
        {"backIn overshoot 0 is cubic", Easing::backInWith(0.5, 0.0), 0.125},
        {"bounceOut(0.2) on the first arc = 7.5625 p^2", Easing::bounceOut(0.2), 0.3025},
        {"bounceOut(0.5) on the second arc", Easing::bounceOut(0.5), 0.765625},
        {"bounceOut(0.85) on the third arc", Easing::bounceOut(0.85), 0.94515625},
        {"bounceOut(0.95) on the last arc", Easing::bounceOut(0.95), 0.98453125},
        {"bounceIn(0.5) = 1 - bounceOut(0.5)", Easing::bounceIn(0.5), 0.234375},
        {"bounceInOut(0.25) = bounceIn(0.5) / 2", Easing::bounceInOut(0.25), 0.1171875},
        {"elasticIn(0.9) = -2^-1 sin(...)", Easing::elasticIn(0.9), -0.25},
    };
    for (const auto& p : points) EXPECT_NEAR(p.value, p.expected, 1e-9) << p.name;
}

TEST(Easing, PennerFormIsAskedOverAUnitDuration) {
    const auto ease = Easing::fromPenner(
        [](double t, double b, double c, double d) { return b + c * (t / d) * (t / d); });
    // With t = 0.5, b = 0, c = 1 and d = 1 the lambda gives 0 + 1 * 0.5 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(ease(0.5), 0.25);
}

}  // namespace
