/*
 * Steps an oscillator through whole turns and checks its values, its degree counter and the static
 * form of the same formula.
 */
#include "utils/math/SineOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using utils::SineOscillator;

TEST(SineOscillator, StepsBeforeTakingTheValueAndWrapsAt360) {
    SineOscillator osc(1, 1, 0);
    EXPECT_NEAR(osc.step(), 0.0174524, 1e-7);
    // These 88 steps bring the counter from 1 to 89, so the next one lands on 90.
    for (int i = 2; i < 90; ++i) osc.step();
    EXPECT_DOUBLE_EQ(osc.step(), 1);
    for (int i = 91; i < 360; ++i) osc.step();
    // The counter wraps to 0 before the sine is taken, so the result is exactly 0, without
    // rounding residue.
    EXPECT_EQ(osc.step(), 0);
    EXPECT_EQ(osc.stepCtr(), 0);
}

TEST(SineOscillator, CounterRemainderKeepsTheSignOfTheDividend) {
    SineOscillator osc(2, 1, 0);
    osc.step(-370);
    EXPECT_EQ(osc.stepCtr(), -10);
    osc.setStepCtr(350);
    // 350 + 100 = 450, which leaves 90 after a full turn.
    EXPECT_DOUBLE_EQ(osc.step(100), 2 * std::sin(90 * SineOscillator::PIOVERONEEIGHTY));
    EXPECT_EQ(osc.stepCtr(), 90);
}

TEST(SineOscillator, PhaseIsInRadiansAndFrequencyScalesDegrees) {
    EXPECT_DOUBLE_EQ(SineOscillator(1, 1, std::numbers::pi / 2).getValueForT(0), 1);
    EXPECT_DOUBLE_EQ(SineOscillator(3, 2, 0).getValueForT(45), 3);
    EXPECT_DOUBLE_EQ(SineOscillator::getValueForTWithVars(90, 2, 1), 2);
    EXPECT_EQ(SineOscillator::getValueForTWithVars(90), 0);  // amplitude defaults to 0
}

}  // namespace
