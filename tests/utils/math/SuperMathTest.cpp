/*
 * Checks SuperMath's angle, random, clamping, integer and curve helpers, and the lookup tables
 * that initialise fills. Random draws and clock readings come from scripted contexts, so results
 * that would vary can be stated exactly. The tables and their timing are static and stay changed
 * after the test that fills them, whereas the installed context is put back.
 */
#include "utils/math/SuperMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "runtime/core/Trace.h"
#include "utils/ScriptedRandomContext.h"

namespace {

using utils::SuperMath;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Same value, with NaN matching NaN.
void expectSame(double actual, double expected, const std::string& label) {
    // NaN never equals itself, so an ordinary comparison would fail even when NaN is the right
    // answer.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << label << " gave " << actual;
    } else {
        EXPECT_DOUBLE_EQ(actual, expected) << label;
    }
}

TEST(SuperMath, NormaliseAngleBringsIntoOneTurn) {
    struct Case {
        double angle, expected;
    };
    // Negative angles are lifted into the turn: -450 leaves -90, and adding 360 gives 270. Whole
    // turns give 0, not 360, and an infinite angle has no remainder, so it gives NaN.
    const Case cases[] = {{-90, 270}, {370, 10}, {720, 0}, {-360, 0}, {-450, 270}, {359.5, 359.5},
                          {kNaN, kNaN}, {kInf, kNaN}};
    for (const auto& c : cases) expectSame(SuperMath::normaliseAngle(c.angle), c.expected, std::to_string(c.angle));
}

TEST(SuperMath, TrigonometryWorksInDegrees) {
    EXPECT_NEAR(SuperMath::cos(60), 0.5, 1e-15);
    EXPECT_NEAR(SuperMath::sin(30), 0.5, 1e-15);
    EXPECT_NEAR(SuperMath::tan(45), 1, 1e-15);
    EXPECT_DOUBLE_EQ(SuperMath::atan(1), 45);
    // Arguments are y first, then x, so (1, 0) points straight up.
    EXPECT_DOUBLE_EQ(SuperMath::atan2(1, 0), 90);
    EXPECT_DOUBLE_EQ(SuperMath::atan2(0, -1), 180);
    EXPECT_DOUBLE_EQ(SuperMath::acos(-1), 180);
    EXPECT_TRUE(std::isnan(SuperMath::acos(1.5)));
    EXPECT_DOUBLE_EQ(SuperMath::degreesToRadians(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(SuperMath::radiansToDegrees(std::numbers::pi / 2), 90);
    EXPECT_DOUBLE_EQ(90 * SuperMath::DEGREES_TO_RADS, std::numbers::pi / 2);
}

TEST(SuperMath, RandomScalesTheDrawIntoItsRange) {
    testutil::ScriptedRandomContext random({0, 0.5, 0.75});
    struct Case {
        double min, max;
        double expected[3];
    };
    // A NaN maximum makes the first number the upper end of a range from 0, so a draw of 0.75 with
    // 10 gives 7.5. With both ends given, -5..5 maps it to -5 + 0.75 * 10 = 2.5.
    const Case cases[] = {{10, kNaN, {0, 5, 7.5}}, {-5, 5, {-5, 0, 2.5}}, {2, 4, {2, 3, 3.5}}};
    for (const auto& c : cases) {
        for (double e : c.expected) EXPECT_DOUBLE_EQ(SuperMath::random(c.min, c.max), e) << c.min << ".." << c.max;
    }
    // Nine draws have gone through the three-value script, so it is back at 0 for this tenth one.
    EXPECT_DOUBLE_EQ(SuperMath::random(10), 0);
}

TEST(SuperMath, RandomNormalRedrawsUntilWithinLimits) {
    // u2 = 0 makes the sample sqrt(-2 ln u1): 0.1 gives about 2.15 (out of 0..1),
    // exp(-0.125) gives 0.5.
    testutil::ScriptedRandomContext random({0.1, 0, std::exp(-0.125), 0, 0.3});
    EXPECT_NEAR(SuperMath::randomNormal(), 0.5, 1e-12);
    EXPECT_EQ(random.nextDraw(), 0.3);  // exactly two pairs were drawn
}

TEST(SuperMath, RandomNormalGivesUpInsteadOfLoopingForever) {
    testutil::ScriptedRandomContext random({0.5, 0.5});  // always about -1.18
    EXPECT_TRUE(std::isnan(SuperMath::randomNormal(10, 20)));
    // Limits in reverse order admit no number, so this must also end in NaN once the attempts run
    // out.
    EXPECT_TRUE(std::isnan(SuperMath::randomNormal(1, 0)));
    // NaN limits reject nothing: the first sample comes back.
    EXPECT_NEAR(SuperMath::randomNormal(kNaN, kNaN), -std::sqrt(2 * std::log(2.0)), 1e-12);
}

TEST(SuperMath, LogClampAndRatioAsDocumented) {
    struct Case {
        const char* label;
        double actual, expected;
    };
    // For log the base comes first, and base 1 divides by ln 1 = 0. Clamp does not swap reversed
    // limits: 5 is raised to 10, then cut to 0, so the upper limit wins. Over an empty span
    // calcRatio divides by zero: 0 / 0 stays NaN, while 5 / 0 is Infinity and is held at the top
    // of the range.
    const Case cases[] = {
        {"log 2 8", SuperMath::log(2, 8), 3},
        {"log 1 8", SuperMath::log(1, 8), kInf},
        {"log 2 -1", SuperMath::log(2, -1), kNaN},
        {"clamp 5 in 10..0", SuperMath::clamp(5, 10, 0), 0},
        {"clamp -1 in 0..10", SuperMath::clamp(-1, 0, 10), 0},
        {"clamp 11 in 0..10", SuperMath::clamp(11, 0, 10), 10},
        {"clamp NaN", SuperMath::clamp(kNaN, 0, 10), kNaN},
        {"ratio 5 0..10 100..200", SuperMath::calcRatio(5, 0, 10, 100, 200), 150},
        {"ratio 15 10..20 0..1", SuperMath::calcRatio(15, 10, 20, 0, 1), 1},
        {"ratio -3 0..10 0..1", SuperMath::calcRatio(-3, 0, 10, 0, 1), 0},
        {"ratio 0 over empty span", SuperMath::calcRatio(0, 5, 5, 0, 1), kNaN},
        {"ratio 5 over empty span", SuperMath::calcRatio(5, 5, 5, 0, 1), 1},
    };
    for (const auto& c : cases) expectSame(c.actual, c.expected, c.label);
}

TEST(SuperMath, FloorAndCeilGiveTheirDocumentedIntegers) {
    struct Case {
        double num;
        int32_t floor, ceil;
    };
    // Input is first cut to a 32-bit integer n. Above zero the pair is n and n + 1, otherwise n -
    // 1 and n, so whole numbers do not give the std::floor and std::ceil results: 2 gives 2 and 3,
    // and 0 gives -1 and 0. NaN becomes 0 and follows the second rule.
    const Case cases[] = {
        {2.7, 2, 3},      {2.2, 2, 3},    {2, 2, 3},      {-2.5, -3, -2}, {-2, -3, -2}, {0, -1, 0},
        {kNaN, -1, 0},    {kInf, 0, 1},   {-kInf, -1, 0},
        {2147483647.5, 2147483647, -2147483647 - 1},  // the +1 wraps
        {-2147483648.0, 2147483647, -2147483647 - 1},  // the -1 wraps
        {4294967298.5, 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SuperMath::floor(c.num), c.floor) << c.num;
        EXPECT_EQ(SuperMath::ceil(c.num), c.ceil) << c.num;
    }
}

TEST(SuperMath, BezierPointOfEachKind) {
    // Both end points come before the two control points, so t = 0 returns the first argument and
    // t = 1 the second.
    EXPECT_EQ(SuperMath::getBezierPoint(1.0, 9.0, 3.0, 5.0, 0), 1);
    EXPECT_EQ(SuperMath::getBezierPoint(1.0, 9.0, 3.0, 5.0, 1), 9);
    // At one half the weights are 1, 3, 3 and 1 eighths: (0 + 3 * 0 + 3 * 30 + 30) / 8 = 15.
    EXPECT_EQ(SuperMath::getBezierPoint(0.0, 30.0, 0.0, 30.0, 0.5), 15);

    utils::Vector2D p = SuperMath::getBezierPoint(utils::Vector2D(0, 0), utils::Vector2D(30, 0),
                                                  utils::Vector2D(0, 10), utils::Vector2D(30, 10), 0.5);
    EXPECT_TRUE(p.equals(utils::Vector2D(15, 7.5))) << p.toString();

    utils::Vector3D q = SuperMath::getBezierPoint(utils::Vector3D(0, 0, 0), utils::Vector3D(30, 0, 8),
                                                  utils::Vector3D(0, 10, 0), utils::Vector3D(30, 10, 8), 0.5);
    EXPECT_TRUE(q.equals(utils::Vector3D(15, 7.5, 4))) << q.toString();

    runtime::TraceCapture trace;
    std::string text = "p";
    // Other types compile too; the mistake shows only as a traced warning at run time.
    SuperMath::getBezierPoint(text, text, text, text, 0.5);
    EXPECT_TRUE(trace.contains("WARNING - getBezierPoint needs Vector2D or Vector3D"));
}

// Reads the protected tables and swaps in a clock that moves while they fill.
class SuperMathTables : public SuperMath {
public:
    static size_t sinCount() { return sinLookUp.size(); }
    static size_t tanCount() { return tanLookUp.size(); }
    static double sinAt(size_t i) { return sinLookUp[i]; }
};

// Each reading moves the time on by a fixed step, so two successive readings differ by exactly
// that step however fast the code between them runs.
class SteppingClock final : public runtime::IClock {
public:
    explicit SteppingClock(int64_t step) : step_(step) {}
    int64_t nowMs() const override {
        int64_t now = now_;
        now_ += step_;
        return now;
    }

private:
    int64_t step_;
    // Mutable because the interface declares nowMs const, yet every reading has to advance the
    // time.
    mutable int64_t now_ = 0;
};

TEST(SuperMath, InitialiseFillsTheTablesAndTimesThem) {
    // Another test in the same process may have filled the tables already, so the unset state is
    // checked only when it still holds.
    if (!SuperMath::initialised()) {
        EXPECT_TRUE(std::isnan(SuperMath::ACCURACY()));
    }
    runtime::Context context(std::make_shared<SteppingClock>(90), std::make_shared<runtime::SeededRandom>(1));
    // The previous context is kept and installed again at the end, because this one is a local
    // object that dies with the test.
    runtime::Context* previous = runtime::Context::install(&context);

    SuperMath::initialise(2);
    EXPECT_TRUE(SuperMath::initialised());
    EXPECT_EQ(SuperMath::ACCURACY(), 2);
    // Two entries per degree over 360 degrees, plus one so that both ends are included: 360 * 2 +
    // 1 = 721.
    EXPECT_EQ(SuperMathTables::sinCount(), 721u);
    EXPECT_EQ(SuperMathTables::tanCount(), 721u);
    // The index is degrees times accuracy, so entry 180 holds the sine of 90 degrees.
    EXPECT_DOUBLE_EQ(SuperMathTables::sinAt(180), 1);
    EXPECT_EQ(SuperMath::performance_int(), 13);  // 90 ms / 3.6 / 2 = 12.5, halves up

    SuperMath::initialise();
    // With no argument the accuracy is 10, hence 3601 entries; the earlier table is replaced, not
    // extended.
    EXPECT_EQ(SuperMathTables::sinCount(), 3601u);
    EXPECT_EQ(SuperMath::performance(), 3);  // 90 / 3.6 / 10 = 2.5

    SuperMath::initialise(kInf);  // would never finish
    // An endless accuracy leaves the tables empty, so even the entries from the previous call are
    // gone.
    EXPECT_EQ(SuperMathTables::sinCount(), 0u);
    runtime::Context::install(previous);
}

}  // namespace
