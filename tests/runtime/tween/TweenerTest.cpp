/*
 * Checks the tween engine: interpolation, delays, repeats, callbacks, and what happens when tweens
 * are killed, paused, replaced or lose their target. Time is a manual clock, and at(ms) sets it
 * and steps the engine once, so values follow from the times given and not from the speed of the
 * machine. A tween counts from the clock's time when it is made, so one late step lands where many
 * small ones would. Callbacks run inside that step and may change the engine, which several tests
 * rely on.
 */
#include "runtime/tween/Tweener.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/tween/TweenFixture.h"

namespace {

using runtime::Easing;
using runtime::tweenX;
using runtime::tweenY;
using tweentest::Box;
using tweentest::TweenTest;

struct EasedCase {
    const char* name;
    // An empty ease selects the engine's default.
    runtime::Ease ease;
    int64_t ms;
    double expected;
};

// x from 0 to 100 over one second, values worked out by hand.
TEST_F(TweenTest, EasedValuesAtGivenTimes) {
    // Elastic out at 100 ms is 1 + 2^-1 * sin(30 degrees) = 1.25, hence 125: the value may pass
    // the end on the way. Back in likewise dips below the start.
    const EasedCase cases[] = {
        {"linear", Easing::linear, 250, 25.0},
        {"linear", Easing::linear, 500, 50.0},
        {"quad out", Easing::quadOut, 250, 43.75},
        {"quad out", Easing::quadOut, 500, 75.0},
        {"elastic out", Easing::elasticOut, 100, 125.0},
        {"elastic out", Easing::elasticOut, 500, 101.5625},
        {"elastic out a=2 p=0.4", Easing::makeElasticOut(2.0, 0.4), 500, 105.41265877365274},
        {"back in", Easing::backIn, 250, -6.41365625},
        {"back in", Easing::backIn, 500, -8.76975},
        {"back in", Easing::backIn, 1000, 100.0},
        {"default ease is quad out", nullptr, 500, 75.0},
    };
    for (const auto& c : cases) {
        // A fresh box and a clock back at 0 make the cases independent; killAll below keeps an old
        // tween from running into the next case.
        box = std::make_shared<Box>();
        context.clock().set(0);
        tweens.to(box, 1.0, {{tweenX, 100.0}}, {.ease = c.ease});
        at(c.ms);
        EXPECT_NEAR(box->x(), c.expected, 1e-9) << c.name << " at " << c.ms;
        tweens.killAll();
    }
}

TEST_F(TweenTest, LastFrameLandsExactlyOnTheEndAndCompletesOnce) {
    box->setAlpha(0.1);
    int completed = 0;
    tweens.to(box, 0.5, {{runtime::tweenAlpha, 0.7}},
              {.ease = Easing::elasticOut, .onComplete = [&] { ++completed; }});
    at(40);
    // This step jumps far past the end at 500 ms. The comparison below is exact, so the end value
    // itself must be set, without rounding from start plus change.
    at(5000);
    // One more step shows that completion is not reported again.
    at(5040);
    EXPECT_EQ(box->alpha(), 0.7);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, BezierPathWithControlPointOrThroughPoint) {
    struct Case {
        runtime::BezierPath::Mode mode;
        int64_t ms;
        double x, y;
    };
    // At half time the control point gives y = 0.5 * -100 = -50, while a through point is reached,
    // -100. At a quarter the through curve behaves as if its control point were -200: 2 * 0.25 *
    // 0.75 * -200 = -75.
    const Case cases[] = {
        {runtime::BezierPath::Mode::ControlPoints, 1000, 100.0, -50.0},
        {runtime::BezierPath::Mode::Through, 1000, 100.0, -100.0},
        {runtime::BezierPath::Mode::Through, 500, 50.0, -75.0},
        {runtime::BezierPath::Mode::ControlPoints, 2000, 200.0, 0.0},
    };
    for (const auto& c : cases) {
        box = std::make_shared<Box>();
        context.clock().set(0);
        tweens.to(box, 2.0, {{tweenX, 200.0, {100.0}}, {tweenY, 0.0, {-100.0}}},
                  {.ease = Easing::linear, .bezier = c.mode});
        at(c.ms);
        EXPECT_NEAR(box->x(), c.x, 1e-9) << c.ms;
        EXPECT_NEAR(box->y(), c.y, 1e-9) << c.ms;
        tweens.killAll();
    }
}

TEST_F(TweenTest, DelayHoldsTheStartAndItsValueIsReadWhenItStarts) {
    int started = 0;
    tweens.to(box, 1.0, {{tweenX, 100.0}},
              {.delay = 0.2, .ease = Easing::linear, .onStart = [&] { ++started; }});
    at(100);
    EXPECT_EQ(started, 0);
    // Moved during the delay, so the tween must start from 50 and not from the 0 it had when made.
    // Half way, at 700 ms, that gives 50 + 0.5 * 50 = 75.
    box->setX(50.0);
    at(200);
    EXPECT_EQ(started, 1);
    at(700);
    EXPECT_DOUBLE_EQ(box->x(), 75.0);
    EXPECT_EQ(started, 1);
}

// Bases at different addresses: the identity is the whole object's.
class Named {
public:
    virtual ~Named() = default;
};
class Sprite : public Named, public Box {};

TEST_F(TweenTest, KillTweensOfATargetStopsOnlyItsTweensWhereTheyAre) {
    auto sprite = std::make_shared<Sprite>();
    bool spriteCompleted = false;
    bool boxCompleted = false;
    tweens.to(sprite, 1.0, {{tweenX, 100.0}},
              {.ease = Easing::linear, .onComplete = [&] { spriteCompleted = true; }});
    tweens.to(box, 1.0, {{tweenX, 100.0}}, {.onComplete = [&] { boxCompleted = true; }});
    at(500);
    EXPECT_TRUE(tweens.isTweening(sprite));
    // Started through a Sprite pointer, killed through Box and queried through Named: all three
    // must lead to the same target, so comparing the raw pointer values would not do.
    tweens.killTweensOf(std::shared_ptr<Box>(sprite));
    EXPECT_FALSE(tweens.isTweening(std::shared_ptr<Named>(sprite)));
    at(1000);
    // A killed tween leaves the value it last wrote, 50 at half time, and does not jump to its
    // end.
    EXPECT_DOUBLE_EQ(sprite->x(), 50.0);
    EXPECT_FALSE(spriteCompleted);
    EXPECT_TRUE(boxCompleted);
}

TEST_F(TweenTest, KillAllStopsTweensAndDelayedCalls) {
    auto other = std::make_shared<Box>();
    int called = 0;
    tweens.to(box, 1.0, {{tweenX, 100.0}}, {.ease = Easing::linear});
    tweens.to(other, 1.0, {{tweenY, 100.0}}, {.onComplete = [&] { ++called; }});
    tweens.delayedCall(0.5, [&] { ++called; });
    at(200);
    tweens.killAllTweens();
    // The one left is the delayed call: killAllTweens spares it, killAll does not.
    EXPECT_EQ(tweens.activeCount(), 1u);
    tweens.killAll();
    at(2000);
    EXPECT_DOUBLE_EQ(box->x(), 20.0);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, PauseAllHoldsTweensAndDelayedCallsUntilResumeAll) {
    std::vector<int64_t> calls;
    tweens.to(box, 1.0, {{tweenX, 100.0}}, {.ease = Easing::linear});
    tweens.delayedCall(0.5, [&] { calls.push_back(context.clock().nowMs()); });
    at(400);
    tweens.pauseAll();
    auto later = std::make_shared<Box>();
    // Made after pauseAll, so it is not held: it runs its full second from 400 to 1400 while the
    // older tween stays at 40.
    tweens.to(later, 1.0, {{tweenX, 100.0}}, {.ease = Easing::linear});
    at(1400);
    EXPECT_DOUBLE_EQ(box->x(), 40.0);
    EXPECT_DOUBLE_EQ(later->x(), 100.0);
    EXPECT_TRUE(calls.empty());
    tweens.resumeAll();
    // The call was due at 500 and had 100 ms left when paused at 400. Resumed at 1400, it is due
    // at 1500; the tween likewise gains 30 in the 300 ms up to 1700.
    at(1500);
    at(1700);
    EXPECT_DOUBLE_EQ(box->x(), 70.0);
    EXPECT_EQ(calls, std::vector<int64_t>{1500});
}

TEST_F(TweenTest, DelayedCallRunsOnceOnTimeAndNeverInsideTheCall) {
    int called = 0;
    auto handle = tweens.delayedCall(0.1, [&] { ++called; });
    int now = 0;
    tweens.delayedCall(0, [&] { ++now; });
    // Even a zero delay waits for the next step, so the caller can finish its own work before the
    // callback runs.
    EXPECT_EQ(now, 0);
    at(80);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(handle.active());
    at(120);
    at(160);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(handle.active());
}

TEST_F(TweenTest, CancelledDelayedCallNeverRuns) {
    int called = 0;
    auto handle = tweens.delayedCall(0.1, [&] { ++called; });
    at(40);
    handle.kill();
    EXPECT_FALSE(handle.active());
    at(200);
    EXPECT_EQ(called, 0);
    // Killing through a handle whose call is already gone must do nothing.
    handle.kill();
}

TEST_F(TweenTest, CallbackKillsItsOwnTween) {
    int updates = 0;
    bool completed = false;
    runtime::TweenHandle handle;
    handle = tweens.to(box, 1.0, {{tweenX, 100.0}},
                       {.ease = Easing::linear,
                        .onUpdate =
                            [&] {
                                // The value is written before onUpdate runs, so the box keeps the
                                // 20 of this second step, and the step at 1000 neither moves it
                                // nor completes the tween.
                                if (++updates == 2) tweens.killTweensOf(box);
                            },
                        .onComplete = [&] { completed = true; }});
    at(100);
    at(200);
    at(1000);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle.active());
    EXPECT_DOUBLE_EQ(box->x(), 20.0);
}

TEST_F(TweenTest, CompletionStartsTheNextTweenOfTheSameTarget) {
    std::vector<std::string> log;
    tweens.to(box, 0.5, {{tweenX, 100.0}},
              {.onComplete = [&] {
                  log.push_back("out");
                  // Started inside the completion at 500 ms, the new tween reads 100 as its start
                  // and counts from 500, so it is half way at 750.
                  tweens.to(box, 0.5, {{tweenX, 0.0}},
                            {.ease = Easing::linear, .onComplete = [&] { log.push_back("back"); }});
              }});
    at(500);
    EXPECT_EQ(box->x(), 100.0);
    at(750);
    EXPECT_DOUBLE_EQ(box->x(), 50.0);
    at(1000);
    EXPECT_EQ(box->x(), 0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"out", "back"}));
}

TEST_F(TweenTest, UpdateThatStartsATweenOfTheSamePropertyHandsItOver) {
    bool firstCompleted = false;
    bool started = false;
    tweens.to(box, 1.0, {{tweenX, 100.0}},
              {.ease = Easing::linear,
               .onUpdate =
                   [&] {
                       if (started) return;
                       started = true;
                       tweens.to(box, 0.5, {{tweenX, 0.0}}, {.ease = Easing::linear});
                   },
               .onComplete = [&] { firstCompleted = true; }});
    at(200);
    // The older tween has lost its only property and is gone within the same step, without
    // completing. The new one runs from 20 to 0, so 250 ms later x is 10.
    EXPECT_EQ(tweens.activeCount(), 1u);
    at(450);
    EXPECT_DOUBLE_EQ(box->x(), 10.0);
    at(2000);
    EXPECT_EQ(box->x(), 0.0);
    EXPECT_FALSE(firstCompleted);
}

TEST_F(TweenTest, NewTweenTakesOverTheSamePropertiesOfOlderOnes) {
    bool firstCompleted = false;
    tweens.to(box, 1.0, {{tweenX, 100.0}, {tweenY, 100.0}},
              {.ease = Easing::linear, .onComplete = [&] { firstCompleted = true; }});
    bool xOnlyKilled = true;
    // Takes x away from the first tween, which lives on with y alone.
    auto xOnly = tweens.to(box, 1.0, {{tweenX, 100.0}},
                           {.ease = Easing::linear, .onComplete = [&] { xOnlyKilled = false; }});
    at(500);
    EXPECT_DOUBLE_EQ(box->x(), 50.0);
    tweens.to(box, 0.5, {{tweenX, -100.0}}, {.ease = Easing::linear});
    // Replacement takes effect inside to(), before any step.
    EXPECT_FALSE(xOnly.active());
    at(750);
    // The third tween starts from 50 and is half way to -100: 50 - 75 = -25. The first one still
    // moves y and therefore completes.
    EXPECT_DOUBLE_EQ(box->x(), -25.0);
    EXPECT_DOUBLE_EQ(box->y(), 75.0);
    at(1000);
    EXPECT_EQ(box->x(), -100.0);
    EXPECT_EQ(box->y(), 100.0);
    EXPECT_TRUE(firstCompleted);
    EXPECT_TRUE(xOnlyKilled);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndAtOnceAndCompletesOnTheNextStep) {
    int completed = 0;
    tweens.to(box, 0.0, {{tweenX, 30.0}, {tweenY, 40.0}}, {.onComplete = [&] { ++completed; }});
    EXPECT_EQ(box->x(), 30.0);
    EXPECT_EQ(box->y(), 40.0);
    EXPECT_EQ(completed, 0);
    // The clock has not moved: the completion waits for a step, not for time to pass.
    at(0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TargetGoneEndsItsTweenWithoutCallbacks) {
    int calls = 0;
    tweens.to(box, 1.0, {{tweenX, 100.0}},
              {.onUpdate = [&] { ++calls; }, .onComplete = [&] { ++calls; }});
    at(100);
    // Drops the last owner. The engine does not keep a target alive between steps, so the tween
    // ends with only the one update from 100 ms counted.
    box.reset();
    at(200);
    at(2000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, CallbackThatReleasesItsTargetLeavesTheTargetValidUntilTheTweenReturns) {
    std::weak_ptr<Box> watch = box;
    int updates = 0;
    // The step at 40 reaches the end, so onUpdate drops the last owner just before completion is
    // due. The engine must hold the target itself until the step is over, and let go afterwards,
    // as the check after the step shows.
    tweens.to(box, 0.04, {{tweenX, 100.0}},
              {.onUpdate = [&] { ++updates; box.reset(); },
               .onComplete = [&] { EXPECT_FALSE(watch.expired()); }});
    at(40);
    EXPECT_TRUE(watch.expired());
    at(80);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsTracedAndStopsOnlyItsTween) {
    runtime::TraceCapture trace;
    auto other = std::make_shared<Box>();
    tweens.to(box, 1.0, {{tweenX, 100.0}},
              {.ease = Easing::linear, .onUpdate = [] { throw std::runtime_error("bad update"); }});
    tweens.to(other, 1.0, {{tweenX, 100.0}}, {.ease = Easing::linear});
    at(100);
    at(500);
    EXPECT_TRUE(trace.contains("bad update"));
    // The value was written before the callback threw, so x stays at 10; the exception does not
    // leave the step, and the other tween goes on to 50.
    EXPECT_DOUBLE_EQ(box->x(), 10.0);
    EXPECT_DOUBLE_EQ(other->x(), 50.0);
}

TEST_F(TweenTest, YoyoRepeatGoesBackAndEndsWhereItsLastRunEnds) {
    struct Case {
        int repeat;
        int64_t ms;
        double y;
    };
    // A count of n means n + 1 runs, every second one backwards, and -1 repeats without end. At
    // 1250 the second run has come back a quarter: 10 - 2.5 = 7.5. At 10250 ten runs are over and
    // the eleventh goes forwards: 2.5.
    const Case cases[] = {
        {1, 500, 5.0}, {1, 1250, 7.5}, {1, 2000, 0.0}, {2, 5000, 10.0}, {-1, 10250, 2.5},
    };
    for (const auto& c : cases) {
        box = std::make_shared<Box>();
        context.clock().set(0);
        tweens.to(box, 1.0, {{tweenY, 10.0}},
                  {.ease = Easing::linear, .repeat = c.repeat, .yoyo = true});
        at(c.ms);
        EXPECT_DOUBLE_EQ(box->y(), c.y) << c.repeat << " at " << c.ms;
        EXPECT_EQ(tweens.activeCount(), c.repeat >= 0 && c.ms >= 1000 * (c.repeat + 1) ? 0u : 1u);
        tweens.killAll();
    }
}

TEST_F(TweenTest, CustomPropertyThroughAccessorPair) {
    struct Dial {
        double angle() const { return angle_; }
        void setAngle(double v) { angle_ = v; }
        double angle_ = 10.0;
    };
    auto dial = std::make_shared<Dial>();
    // The target needs no common base class, only a getter and setter pair; the start, 10, is read
    // through the getter.
    tweens.to(dial, 1.0, {{runtime::tweenProperty("angle", &Dial::angle, &Dial::setAngle), 30.0}},
              {.ease = Easing::linear});
    at(0);
    at(500);
    EXPECT_DOUBLE_EQ(dial->angle(), 20.0);
}

TEST_F(TweenTest, CurrentEngineIsTheInstalledOne) {
    EXPECT_EQ(&runtime::Tweener::current(), &tweens);
    {
        runtime::TweenerScope inner;
        EXPECT_EQ(&runtime::Tweener::current(), &inner.tweener());
    }
    // Scopes nest: when the inner one ends, the outer engine is current again.
    EXPECT_EQ(&runtime::Tweener::current(), &tweens);
}

}  // namespace
