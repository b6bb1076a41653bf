/*
 * These tests run an emitter through its whole cycle: a counter decides how many particles appear,
 * initializers set them up, actions change them on each update, and dead ones are taken out. Time
 * is given either straight to update or through a hand-driven clock and an enter-frame dispatch.
 * Most setups use one particle and single-point zones, so each result can be worked out exactly.
 * Several tests depend on the order in which the emitter runs its actions, which is not the order
 * they were added.
 */
#include "runtime/particles/Emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/Accelerate.h"
#include "runtime/particles/Age.h"
#include "runtime/particles/Blast.h"
#include "runtime/particles/DeathZone.h"
#include "runtime/particles/DiscZone.h"
#include "runtime/particles/Fade.h"
#include "runtime/particles/Lifetime.h"
#include "runtime/particles/LinearDrag.h"
#include "runtime/particles/Move.h"
#include "runtime/particles/PointZone.h"
#include "runtime/particles/Position.h"
#include "runtime/particles/RectangleZone.h"
#include "runtime/particles/RotateToDirection.h"
#include "runtime/particles/SharedImages.h"
#include "runtime/particles/TimePeriod.h"
#include "runtime/particles/Velocity.h"

namespace {

using namespace runtime;
using namespace runtime::particles;

// A zone of one point makes a random draw come out the same each time.
std::shared_ptr<PointZone> at(double x, double y) { return std::make_shared<PointZone>(Point{x, y}); }

struct EmitterTest : ::testing::Test {
    ManualContext context;
    std::shared_ptr<Emitter> emitter = std::make_shared<Emitter>();

    // Needs one live particle. The check is an EXPECT because ASSERT cannot be used in a function
    // that returns a value. The reference points into the emitter's own list, so do not read it
    // after an update that may remove the particle.
    const Particle& only() {
        EXPECT_EQ(emitter->particles().size(), 1u);
        return emitter->particles().front();
    }
    // One frame of the main loop after `ms` of the clock.
    void frame(int64_t ms) {
        // The clock moves first, so the frame event finds the time already passed.
        context.advance(ms);
        // The emitter is on no stage at all; a throwaway one is enough, since the frame event
        // reaches emitters wherever they are.
        Stage(10, 10).dispatchEnterFrame();
    }
};

TEST_F(EmitterTest, OffsetsAddUpAndTheLastVelocityAndLifetimeWin) {
    emitter->setCounter(std::make_shared<Blast>(1));
    emitter->addInitializer(std::make_shared<Position>(at(3, 0)));
    emitter->addInitializer(std::make_shared<Velocity>(at(1, 1)));
    emitter->addInitializer(std::make_shared<Lifetime>(1));
    emitter->addInitializer(std::make_shared<Position>(at(0, 4)));
    emitter->addInitializer(std::make_shared<Velocity>(at(10, -20)));
    emitter->addInitializer(std::make_shared<Lifetime>(3));
    emitter->setX(100), emitter->setY(200);
    emitter->start();
    const Particle& p = only();
    // Positions add to the emitter's own place, 100 + 3 + 0 and 200 + 0 + 4, whereas for velocity
    // and lifetime the later initializer replaces the earlier.
    EXPECT_EQ(p.x, 103);
    EXPECT_EQ(p.y, 204);
    EXPECT_EQ(p.velX, 10);
    EXPECT_EQ(p.velY, -20);
    EXPECT_EQ(p.lifetime, 3);
    // Energy and alpha start full without any initializer.
    EXPECT_EQ(p.energy, 1);
    EXPECT_EQ(p.alpha, 1);
}

TEST_F(EmitterTest, EveryAgeingMovingAccelerationAndDragActionApplies) {
    emitter->setCounter(std::make_shared<Blast>(1));
    emitter->addInitializer(std::make_shared<Velocity>(at(10, 0)));
    emitter->addInitializer(std::make_shared<Lifetime>(4));
    // Each action goes in twice and neither copy may be merged or dropped.
    for (int i = 0; i < 2; ++i) {
        emitter->addAction(std::make_shared<Age>());
        emitter->addAction(std::make_shared<Move>());
        emitter->addAction(std::make_shared<Accelerate>(0, 5));
    }
    emitter->start();
    emitter->update(1);
    const Particle& p = only();
    EXPECT_EQ(p.age, 2);
    // Two ageing actions make one second count as two, and 1 - 2/4 leaves half the energy.
    EXPECT_EQ(p.energy, 0.5);
    EXPECT_EQ(p.velY, 10);  // both accelerations, before the moves
    EXPECT_EQ(p.x, 20);
    // Both accelerations bring the speed to 10 before two moves of one second each, giving 20. Run
    // in the order added, the moves would have used speeds 0 and 5 and given 5.
    EXPECT_EQ(p.y, 20);
    // The age reaches 4, the lifetime, and the particle goes; the reference above is not used
    // after this.
    emitter->update(1);
    EXPECT_TRUE(emitter->particles().empty()) << "two ageing actions halve the lifetime";
}

TEST_F(EmitterTest, EasedAgeingFadesAndKillsAtTheLifetime) {
    emitter->setCounter(std::make_shared<Blast>(1));
    emitter->addInitializer(std::make_shared<Lifetime>(1));
    emitter->addAction(std::make_shared<Fade>());
    emitter->addAction(std::make_shared<Age>(Easing::quadIn));  // runs before the fade all the same
    emitter->start();
    emitter->update(0.5);
    // The easing squares the share of life used: 1 - 0.5 x 0.5 = 0.75.
    EXPECT_EQ(only().energy, 0.75);
    // Matching the energy within the same update shows that ageing ran first; otherwise the fade
    // would still have seen full energy.
    EXPECT_EQ(only().alpha, 0.75);
    emitter->update(0.49);
    // At an age of 0.99 it still lives; death comes at the lifetime itself, not before.
    EXPECT_EQ(emitter->particles().size(), 1u);
    emitter->update(0.01);
    EXPECT_TRUE(emitter->particles().empty());
}

TEST_F(EmitterTest, DragNeverTurnsAParticleRoundAndTurningFollowsTravel) {
    emitter->setCounter(std::make_shared<Blast>(1));
    emitter->addInitializer(std::make_shared<Velocity>(at(0, 8)));
    emitter->addAction(std::make_shared<RotateToDirection>());
    emitter->addAction(std::make_shared<LinearDrag>(0.5));
    emitter->start();
    emitter->update(1);
    // One second of drag 0.5 leaves the factor 1 - 0.5, so 8 becomes 4.
    EXPECT_EQ(only().velY, 4);
    EXPECT_DOUBLE_EQ(only().rotation, std::numbers::pi / 2);
    emitter->update(3);  // 1 - 0.5 x 3 < 0
    // The factor stops at zero; a negative one would send the particle back the way it came.
    EXPECT_EQ(only().velY, 0);
    // A zero velocity has no direction to turn to, so the last angle is kept.
    EXPECT_DOUBLE_EQ(only().rotation, std::numbers::pi / 2) << "a particle at rest keeps its rotation";
}

TEST_F(EmitterTest, KillZoneKeepsItsEdgesAndFollowsAChangedBottom) {
    auto zone = std::make_shared<RectangleZone>(0, 0, 100, 50);
    emitter->setCounter(std::make_shared<Blast>(1));
    emitter->addInitializer(std::make_shared<Velocity>(at(0, 10)));
    emitter->addAction(std::make_shared<Move>());
    emitter->addAction(std::make_shared<DeathZone>(zone, DeathZone::Kills::Outside));
    emitter->setX(50), emitter->setY(40);
    emitter->start();
    emitter->update(1);
    EXPECT_EQ(only().y, 50) << "on the bottom edge it still lives";
    // The zone is shared with the action, which has to read the edge afresh on each update and not
    // a copy taken at the start.
    zone->setBottom(60);
    emitter->update(1);
    EXPECT_EQ(only().y, 60);
    // A hundredth of a second carries the particle to 60.1, just past the moved edge.
    emitter->update(0.01);
    EXPECT_TRUE(emitter->particles().empty());
}

TEST_F(EmitterTest, EachStartIsOneBlastAndEarlierParticlesLiveOn) {
    emitter->setCounter(std::make_shared<Blast>(7));
    emitter->addInitializer(std::make_shared<Lifetime>(1));
    emitter->addAction(std::make_shared<Age>());
    emitter->start();
    emitter->update(0.5);
    emitter->start();
    // The second start adds seven to the seven already half way through their lives.
    EXPECT_EQ(emitter->particles().size(), 14u);
    emitter->update(0.5);
    // Only the first seven have reached an age of 1; the later ones are at 0.5.
    EXPECT_EQ(emitter->particles().size(), 7u);
}

// An exponential ease-out over 2.5 s: most of the count early, the rest on
// the update that reaches the end, then nothing; completion told once.
TEST_F(EmitterTest, PeriodCounterSpreadsItsCountThroughTheEaseAndCompletesOnce) {
    auto counter = std::make_shared<TimePeriod>(20, 2.5, Easing::expoOut);
    emitter->setCounter(counter);
    int completions = 0;
    emitter->counterComplete.add([&] { ++completions; });
    emitter->start();
    // Unlike a blast, a period makes nothing at the start itself.
    EXPECT_TRUE(emitter->particles().empty());
    // One update and the state wanted after it. The total counts every particle so far, as no
    // action here lets one die.
    struct Step {
        double seconds;
        size_t total;
        int completions;
    };
    // The expected totals follow the eased share of the time passed: 0.5 of 2.5 s is 0.2, and 1 s
    // is 0.4. The fifth row fills up to 20 and completes, and the sixth must change neither
    // number.
    const Step steps[] = {
        {0, 0, 0},
        {0.5, size_t(std::lround(20 * Easing::expoOut(0.2))), 0},
        {0.5, size_t(std::lround(20 * Easing::expoOut(0.4))), 0},
        {1.49, size_t(std::lround(20 * Easing::expoOut(2.49 / 2.5))), 0},
        {0.01, 20, 1},
        {1, 20, 1},
    };
    for (const auto& step : steps) {
        emitter->update(step.seconds);
        EXPECT_EQ(emitter->particles().size(), step.total) << "after +" << step.seconds;
        EXPECT_EQ(completions, step.completions);
    }
    EXPECT_GE(std::lround(20 * Easing::expoOut(0.4)), 15) << "most of them in the first second";
    emitter->start();  // a new period
    // A whole period in a single update still yields its full 20 and its own completion.
    emitter->update(2.5);
    EXPECT_EQ(emitter->particles().size(), 40u);
    EXPECT_EQ(completions, 2);
}

TEST_F(EmitterTest, StopEndsEmissionButNotTheParticles) {
    emitter->setCounter(std::make_shared<TimePeriod>(10, 1));
    emitter->addAction(std::make_shared<Move>());
    emitter->start();
    emitter->update(0.5);
    emitter->stop();
    emitter->update(0.5);
    // Half the period made half of the ten; the half second after the stop adds none but leaves
    // those five alive.
    EXPECT_EQ(emitter->particles().size(), 5u);
    emitter->killAllParticles();
    EXPECT_TRUE(emitter->particles().empty());
}

TEST_F(EmitterTest, RunsOnTheFrameClockUntilNothingIsLeft) {
    emitter->setCounter(std::make_shared<Blast>(1));
    emitter->addInitializer(std::make_shared<Velocity>(at(100, 0)));
    emitter->addInitializer(std::make_shared<Lifetime>(0.1));
    emitter->addAction(std::make_shared<Age>());
    emitter->addAction(std::make_shared<Move>());
    int updates = 0;
    emitter->updated.add([&] { ++updates; });
    emitter->start();
    frame(40);
    // 100 points a second over 40 ms is 4 points.
    EXPECT_DOUBLE_EQ(only().x, 4);
    frame(40);
    frame(40);
    // Three frames add up to 0.12 s, past the lifetime of 0.1 s. The fourth frame then finds an
    // emitter that has stopped by itself.
    EXPECT_TRUE(emitter->particles().empty());
    frame(40);
    EXPECT_EQ(updates, 3) << "an emitter with nothing left stops listening to frames";
    EXPECT_FALSE(emitter->running());
}

TEST_F(EmitterTest, AListenerMayLetTheEmitterGoDuringItsUpdate) {
    emitter->setCounter(std::make_shared<Blast>(1));
    // Drops the fixture's reference while the emitter is still in the middle of its update, so
    // something else has to keep it alive until that returns.
    emitter->updated.add([this] { emitter.reset(); });
    emitter->start();
    frame(40);
    EXPECT_EQ(emitter, nullptr);
    // A later frame must not reach the emitter that is gone.
    frame(40);
}

TEST_F(EmitterTest, SharedImagesPickFromThePoolWithTheRandomSource) {
    auto a = std::make_shared<DisplayObject>(), b = std::make_shared<DisplayObject>();
    // The draws scale to the pool's size and round down: 0.2 x 2 picks index 0, while 0.7 and 0.99
    // both pick index 1.
    context.context().setRandom(std::make_shared<ScriptedRandom>(std::vector<double>{0.2, 0.7, 0.99}));
    emitter->setCounter(std::make_shared<Blast>(3));
    emitter->addInitializer(std::make_shared<SharedImages>(std::vector<std::shared_ptr<DisplayObject>>{a, b}));
    emitter->start();
    ASSERT_EQ(emitter->particles().size(), 3u);
    EXPECT_EQ(emitter->particles()[0].image, a);
    EXPECT_EQ(emitter->particles()[1].image, b);
    EXPECT_EQ(emitter->particles()[2].image, b);
}

TEST(DiscZone, RingPointsLieBetweenTheRadii) {
    ManualContext context(7);
    DiscZone ring({5, 5}, 70, 10);
    for (int i = 0; i < 200; ++i) {
        Point p = ring.randomPoint(context.context().random());
        double r = std::hypot(p.x - 5, p.y - 5);
        // The small margin allows for rounding when the distance is worked back from x and y.
        ASSERT_GE(r, 10 - 1e-9);
        ASSERT_LE(r, 70 + 1e-9);
    }
    // The centre lies inside the hole, nearer than the inner radius of 10.
    EXPECT_FALSE(ring.contains(5, 5));
}

}  // namespace
