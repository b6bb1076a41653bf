/*
 * Steady emission, pausing, drift, scaling and the zones for lines and disc sectors are checked
 * here, along with the renderer that skips particles off the stage. Timed tests advance the clock
 * in 40 ms frames, and scripted random values make single draws exact. The zone tests instead take
 * many random points and check each against the zone's own limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/core/Context.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/Age.h"
#include "runtime/particles/Blast.h"
#include "runtime/particles/DiscSectorZone.h"
#include "runtime/particles/DisplayObjectRenderer.h"
#include "runtime/particles/Emitter.h"
#include "runtime/particles/Lifetime.h"
#include "runtime/particles/LineZone.h"
#include "runtime/particles/Move.h"
#include "runtime/particles/PointZone.h"
#include "runtime/particles/RandomDrift.h"
#include "runtime/particles/ScaleOverLife.h"
#include "runtime/particles/SharedImages.h"
#include "runtime/particles/Steady.h"
#include "runtime/particles/Velocity.h"

namespace {

using namespace runtime;
using namespace runtime::particles;

constexpr double kPi = std::numbers::pi;

// The stage's size matters to the renderer test, which places particles just inside and just
// beyond its edges.
struct StreamTest : ::testing::Test {
    ManualContext context;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(720, 440);
    std::shared_ptr<Emitter> emitter = std::make_shared<Emitter>();

    // Frames of 40 ms on the main loop's clock.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Advanced before the dispatch, so that each frame sees its own 40 ms.
            context.advance(40);
            stage->dispatchEnterFrame();
        }
    }
};

TEST_F(StreamTest, SteadyMakesItsRateEverySecondAndStandsStillWhileStopped) {
    auto steady = std::make_shared<Steady>(10);
    emitter->setCounter(steady);
    emitter->start();
    EXPECT_TRUE(emitter->particles().empty()) << "none at the start";
    frames(25);
    EXPECT_EQ(emitter->particles().size(), 10u);
    steady->stop();
    // The counter is stopped but the emitter goes on getting frames, so this second has to be left
    // out by the counter itself.
    frames(25);
    EXPECT_EQ(emitter->particles().size(), 10u);
    steady->resume();
    frames(5);
    // Five frames at ten a second give two more. Making up the stopped second would have given 22.
    EXPECT_EQ(emitter->particles().size(), 12u) << "the stopped second is not made up";
}

TEST_F(StreamTest, APausedEmitterFreezesItsParticlesAndDoesNotMakeUpTheTime) {
    emitter->setCounter(std::make_shared<Steady>(10));
    emitter->addInitializer(std::make_shared<Velocity>(std::make_shared<PointZone>(Point{-25, 0})));
    emitter->addAction(std::make_shared<Move>());
    emitter->start();
    frames(3);  // one particle, made at 0.12 s
    ASSERT_EQ(emitter->particles().size(), 1u);
    // Copied as a number, to compare with the position after the pause.
    const double x = emitter->particles()[0].x;
    emitter->pause();
    frames(50);
    EXPECT_EQ(emitter->particles().size(), 1u);
    EXPECT_EQ(emitter->particles()[0].x, x);
    emitter->resume();
    frames(1);
    // 25 points a second to the left for 0.04 s is one point.
    EXPECT_DOUBLE_EQ(emitter->particles()[0].x, x - 1) << "one frame of 40 ms, not the paused two seconds";
}

TEST_F(StreamTest, ScaleFollowsEnergyAndDriftStaysWithinItsBounds) {
    // The first value serves the sideways drift and the second the vertical one; they lie at the
    // two ends of the range.
    context.context().setRandom(std::make_shared<ScriptedRandom>(std::vector<double>{0, 0.999999}));
    emitter->setCounter(std::make_shared<Blast>(1));
    emitter->addInitializer(std::make_shared<Lifetime>(2));
    emitter->addAction(std::make_shared<Age>());
    emitter->addAction(std::make_shared<ScaleOverLife>(1, 5));
    emitter->addAction(std::make_shared<RandomDrift>(40, 40));
    emitter->start();
    emitter->update(0.5);
    const Particle& p = emitter->particles().front();
    // A quarter of the life is gone, so the scale is a quarter of the way from 1 to 5.
    EXPECT_DOUBLE_EQ(p.scale, 2);
    EXPECT_DOUBLE_EQ(p.velX, -20) << "the lowest draw: -40 a second for half a second";
    EXPECT_NEAR(p.velY, 20, 1e-4);
}

TEST(ParticleLifetime, ARangeDrawsWithinItAndOneValueDrawsNothing) {
    ScriptedRandom random({0.5});
    Particle p;
    // The draw of 0.5 falls half way between 0.6 and 1.4.
    Lifetime(0.6, 1.4).initialize(p, random);
    EXPECT_DOUBLE_EQ(p.lifetime, 1.0);
    // The script's one value was used above; a fixed lifetime has no need of another.
    Lifetime(1).initialize(p, random);
    EXPECT_EQ(p.lifetime, 1);
}

TEST(LineZone, PointsLieOnTheSegment) {
    ScriptedRandom random({0, 0.25, 0.999});
    LineZone line({0, 5}, {0, -5});
    EXPECT_EQ(line.randomPoint(random).y, 5);
    // A quarter of the way from 5 to -5 is 2.5.
    EXPECT_EQ(line.randomPoint(random).y, 2.5);
    EXPECT_NEAR(line.randomPoint(random).y, -5, 0.02);
    EXPECT_TRUE(line.contains(0, 0));
    // The segment has no thickness, so a point slightly beside it is outside, as is one on its
    // line but past the end.
    EXPECT_FALSE(line.contains(0.1, 0));
    EXPECT_FALSE(line.contains(0, 6));
}

// Angles run clockwise on screen (y down): -pi to 0 is the upper half.
TEST(DiscSectorZone, PointsLieBetweenTheRadiiAndTheAngles) {
    struct Case {
        double outer, inner, minAngle, maxAngle;
    };
    // The upper half, a sector across the left side where angles wrap from pi to -pi, and a narrow
    // full-depth one across zero.
    const Case cases[] = {{50, 20, -kPi, 0}, {70, 42, 2 * kPi / 3, 4 * kPi / 3}, {1, 0, -0.1, 0.1}};
    ManualContext context(3);
    for (const auto& c : cases) {
        DiscSectorZone zone({0, 0}, c.outer, c.inner, c.minAngle, c.maxAngle);
        for (int i = 0; i < 200; ++i) {
            Point p = zone.randomPoint(context.context().random());
            const double r = std::hypot(p.x, p.y);
            ASSERT_GE(r, c.inner - 1e-9);
            ASSERT_LE(r, c.outer + 1e-9);
            // The point is drawn in by a billionth so that rounding at the outer edge cannot put
            // it outside.
            ASSERT_TRUE(zone.contains(p.x * (1 - 1e-9), p.y * (1 - 1e-9))) << p.x << "," << p.y;
        }
    }
    DiscSectorZone upper({0, 0}, 50, 20, -kPi, 0);
    EXPECT_TRUE(upper.contains(0, -30));
    EXPECT_FALSE(upper.contains(0, 30));
    // The angle fits, but 10 is less than the inner radius of 20.
    EXPECT_FALSE(upper.contains(0, -10));
    DiscSectorZone still({0, 0}, 0, 0, 0, 1);
    ScriptedRandom random({0.5});
    // With both radii zero there is no area to spread over; a division by it would give no number
    // and fail here.
    EXPECT_EQ(still.randomPoint(random).x, 0) << "a sector of no radius gives the centre";
}

// A 10 x 10 square centred on its origin.
std::shared_ptr<Shape> square() {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x00AA00);
    shape->graphics().drawRect(-5, -5, 10, 10);
    shape->graphics().endFill();
    return shape;
}

TEST_F(StreamTest, TheRendererLeavesOutParticlesOffTheStage) {
    auto level = std::make_shared<Sprite>();
    level->setX(-1000);  // a camera moved along the level
    auto renderer = std::make_shared<DisplayObjectRenderer>();
    level->addChild(renderer);
    stage->addChild(level);
    auto place = std::make_shared<Emitter>();
    place->setCounter(std::make_shared<Blast>(1));
    place->addInitializer(std::make_shared<SharedImages>(std::vector<std::shared_ptr<DisplayObject>>{square()}));
    renderer->addEmitter(place);
    struct Case {
        double x, y;
        bool drawn;
    };
    // The level's shift makes 1000 the stage's left edge. With 5 points on either side, a square
    // at 996 still reaches 1 point in, while one at 994 ends 1 point short. At 445 its top just
    // touches the bottom edge of 440, which does not count as showing.
    const Case cases[] = {{1000, 100, true}, {996, 100, true}, {994, 100, false},
                          {1300, 8e6, false}, {2000, 200, false}, {1500, 445, false}};
    for (const auto& c : cases) {
        // Clears the last row's particle, so the stamp count speaks for this row alone.
        place->killAllParticles();
        place->setX(c.x), place->setY(c.y);
        place->start();
        EXPECT_EQ(renderer->stamps().size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    }
    // With no stage there are no edges to judge by. The particle is made at the last row's place,
    // left out before and kept now.
    level->removeChild(renderer);
    place->killAllParticles();
    place->start();
    EXPECT_EQ(renderer->stamps().size(), 1u) << "off the stage nothing is left out";
}

}  // namespace
