/*
 * Runs a steady trail, leaf bursts and pickup bursts on a hand-driven clock and checks how many
 * particles they make, how these move and what they look like. Each manager has an emitter that a
 * separate renderer lists; both hang under one level, and the emitters come into being when the
 * managers reach the stage. Time passes through frames(), and scripted random values fix the draws
 * where a test depends on them. Leaf bursts also read the player's velocity and its contact with a
 * bush, so the fixture builds two physics bodies but never steps their space.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "app/view/common/particles/DynamicTypedParticleManager.h"
#include "app/view/scroller_game/particles/EjectLeafParticleManager.h"
#include "app/view/scroller_game/particles/ParticleTrailManager.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/DisplayObjectRenderer.h"
#include "runtime/particles/Emitter.h"
#include "runtime/physics/PhysicsSpace.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/StageRenderer.h"
#include "utils/PngPixels.h"
#include "utils/log/LogCapture.h"

namespace app {
namespace {

using runtime::Point;
using runtime::particles::DisplayObjectRenderer;
using runtime::particles::Particle;
constexpr double kPi = std::numbers::pi;

// Collects the library's factories in the order of the names, so a manager receives makers of
// images and not finished images.
std::vector<ParticleManager::ImageClass> classes(std::initializer_list<const char*> names) {
    std::vector<ParticleManager::ImageClass> out;
    for (const char* name : names) out.push_back(runtime::AssetLibrary::builtIn().displayFactory(name));
    return out;
}

// A stand-in level on a 720 x 440 stage with a renderer per effect, as the
// side-scroller controller lays them out.
struct ParticleManagersTest : ::testing::Test {
    // Declared first so that it exists before the stage and the effects are built and outlives
    // them when the fixture is torn down.
    runtime::ManualContext context;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<runtime::Sprite> level = std::make_shared<runtime::Sprite>();
    std::shared_ptr<DisplayObjectRenderer> trailRenderer = std::make_shared<DisplayObjectRenderer>();
    std::shared_ptr<DisplayObjectRenderer> leafRenderer = std::make_shared<DisplayObjectRenderer>();
    std::shared_ptr<ParticleTrailManager> trail = std::make_shared<ParticleTrailManager>(
        classes({"particle_01", "particle_02", "particle_03"}), trailRenderer);
    std::shared_ptr<EjectLeafParticleManager> leaves = std::make_shared<EjectLeafParticleManager>(
        classes({"LeafParticles1", "LeafParticles2", "LeafParticles3"}), leafRenderer);

    // A player circle at the left of a bush sensor whose nearest point is
    // (bushX - 20, 200) in the level.
    runtime::PhysicsSpace space;
    // bodyAt() runs while the members are still being initialised, so space has to be declared
    // above the bodies, and the bodies above the contact that refers to them.
    runtime::PhysicsBody player = bodyAt(runtime::BodyType::Dynamic, {0, 200});
    runtime::PhysicsBody bush = bodyAt(runtime::BodyType::Static, {100, 200});
    runtime::PhysicsContact touch{player, bush, {}, {}, runtime::ContactKind::Sensor};

    ParticleManagersTest() {
        player.addCircle({}, 10);
        bush.addCircle({}, 20, {}, true);
        for (const auto& child : std::vector<std::shared_ptr<runtime::DisplayObject>>{trailRenderer, trail, leafRenderer, leaves})
            level->addChild(child);
        // Comes after the children are in place, so the managers reach the stage together with the
        // level and have their emitters before a test body starts.
        stage->addChild(level);
    }
    // The clock moves 40 ms before each frame event, so the handlers find the time already
    // elapsed; 25 rounds make one second.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            context.advance(40);
            stage->dispatchEnterFrame();
        }
    }
    // Installs a fresh source, so calling it again with the same values starts the sequence over.
    void scriptRandom(std::vector<double> values) {
        context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::move(values)));
    }
    const std::vector<Particle>& leafParticles() { return leaves->emitter()->particles(); }
    runtime::PhysicsBody bodyAt(runtime::BodyType type, Point position) {
        runtime::BodyDefinition definition;
        definition.type = type;
        definition.position = position;
        return space.createBody(definition);
    }
    static double speed(const Particle& p) { return std::hypot(p.velX, p.velY); }
};

TEST_F(ParticleManagersTest, TheEmitterIsBuiltWhenTheManagerFirstReachesTheStage) {
    auto later = std::make_shared<ParticleTrailManager>(classes({"particle_01"}), trailRenderer);
    later->emit(10, 10);  // before the stage: nothing to do
    EXPECT_EQ(later->emitter(), nullptr);
    level->addChild(later);
    ASSERT_NE(later->emitter(), nullptr);
    // The fixture's own trail and the new manager share this renderer.
    EXPECT_EQ(trailRenderer->emitters().size(), 2u);
    later->destroy();
    // The repeated call must not take the fixture's emitter off the shared renderer, hence one
    // emitter left and not none.
    later->destroy();
    EXPECT_EQ(trailRenderer->emitters().size(), 1u);
    EXPECT_EQ(later->emitter(), nullptr);
}

TEST_F(ParticleManagersTest, TheTrailEmitsASteadyTenASecondFromItsPosition) {
    scriptRandom({0.99});  // the longest lives: none dies within the second
    trail->emit(300, 100);
    EXPECT_TRUE(trail->isEmitting());
    // 25 frames of 40 ms are one second, which gives 10 particles at the default rate.
    frames(25);
    const auto& particles = trail->emitter()->particles();
    ASSERT_EQ(particles.size(), 10u);
    for (const auto& p : particles) {
        EXPECT_LT(p.x, 300) << "drifting back";
        EXPECT_NEAR(p.y, 100, 30) << "from the segment, then drifting";
        EXPECT_GT(p.scale, 1) << "swelling over its life";
        EXPECT_LT(p.alpha, 1);
    }
    // The count holds at 10 because births stop and no particle dies in the 0.4 s that follow.
    trail->pauseEmission();
    frames(10);
    EXPECT_EQ(trail->emitter()->particles().size(), 10u);
    EXPECT_TRUE(trail->isEmissionPaused());
    trail->setEmissionRate(50);
    // Cleared so that the count below is of new particles alone: 50 a second over 5 frames, or 0.2
    // s, makes 10.
    trail->emitter()->killAllParticles();
    frames(5);
    EXPECT_EQ(trail->emitter()->particles().size(), 10u) << "a new steady counter of 50 a second";
}

TEST_F(ParticleManagersTest, PauseFreezesTheTrailWhileALeafBurstGoesOnMoving) {
    trail->emit(300, 100);
    frames(5);
    // Without a contact the burst is one leaf, as the size check below confirms.
    leaves->emit(100, 200, nullptr);
    trail->pause();
    EXPECT_TRUE(trail->isPaused());
    // Copies, because the emitter's own list changes as frames pass and would compare equal to
    // itself.
    std::vector<Particle> trailBefore = trail->emitter()->particles();
    std::vector<Particle> leavesBefore = leafParticles();
    ASSERT_FALSE(trailBefore.empty());
    ASSERT_EQ(leavesBefore.size(), 1u);
    frames(10);
    ASSERT_EQ(trail->emitter()->particles().size(), trailBefore.size());
    for (size_t i = 0; i < trailBefore.size(); ++i) EXPECT_EQ(trail->emitter()->particles()[i].x, trailBefore[i].x);
    EXPECT_NE(leafParticles()[0].y, leavesBefore[0].y);
    trail->resume();
    frames(1);
    EXPECT_NE(trail->emitter()->particles()[0].x, trailBefore[0].x);
}

TEST_F(ParticleManagersTest, ALeafBurstAtRestGivesFiveStillLeavesAndOneTossedUp) {
    leaves->emit(100, 200, &touch);
    ASSERT_EQ(leafParticles().size(), 6u);
    // These five take their speed from the player's, which is zero here; the sixth gets a speed of
    // its own between 20 and 50.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(speed(leafParticles()[i]), 0) << i;
    const Particle& single = leafParticles()[5];
    EXPECT_GE(speed(single), 20);
    EXPECT_LE(speed(single), 50);
    // The y axis points down, so a negative velocity rises.
    EXPECT_LE(single.velY, 0) << "upwards on the screen";
    frames(5);
    for (int i = 0; i < 5; ++i) EXPECT_GT(leafParticles()[i].velY, 0) << "falling only";
}

// The same draws at speeds 30 and 60: each of the five is four times as fast,
// within 60 degrees of the half turn from the bush's closest point's angle.
TEST_F(ParticleManagersTest, TwiceTheSpeedThrowsTheFiveLeavesFourTimesAsFast) {
    // The angle is that of the bush's nearest point, (80, 200), seen from the level's origin:
    // about 68 degrees. The leaves are thrown around the opposite direction, about 248 degrees.
    const double theta = std::atan2(200.0, 80.0);
    std::vector<double> speeds[2];
    for (int run = 0; run < 2; ++run) {
        // Both runs must draw the same values, or the ratio of their speeds would also reflect
        // chance.
        scriptRandom({0.1, 0.9, 0.5, 0.3, 0.7, 0.2});
        // Leaves of the earlier run would otherwise hold indices 0 to 4, and the loop would
        // measure them again.
        leaves->emitter()->killAllParticles();
        player.setLinearVelocity({30.0 * (run + 1), 0});
        leaves->emit(100, 200, &touch);
        for (int i = 0; i < 5; ++i) {
            const Particle& p = leafParticles()[i];
            speeds[run].push_back(speed(p));
            // remainder() brings the difference into the range from -pi to pi, so two directions
            // on either side of the wrap of atan2 still compare as close.
            double off = std::remainder(std::atan2(p.velY, p.velX) - (theta + kPi), 2 * kPi);
            EXPECT_LE(std::abs(off), kPi / 3 + 1e-9);
            // The lower bound grows with the square of the player's speed: 0.6 * 20 * 900 = 10800
            // at speed 30, and four times that, 43200, at speed 60.
            EXPECT_GE(speed(p), 0.6 * 20 * 900 * (run + 1) * (run + 1) - 1e-6);
        }
    }
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(speeds[1][i], 4 * speeds[0][i], 1e-6);
}

TEST_F(ParticleManagersTest, TwoOverlappingPickupBurstsKeepTheirOwnImages) {
    auto burstRenderer = std::make_shared<DisplayObjectRenderer>();
    auto bursts = std::make_shared<DynamicTypedParticleManager>(std::vector<ParticleManager::ImageClass>{}, burstRenderer);
    auto named = [](const char* name) {
        return [name] {
            auto image = std::make_shared<runtime::Shape>();
            image->setName(name);
            return std::shared_ptr<runtime::DisplayObject>(image);
        };
    };
    // Two images under one kind and one under the other; both names share their first five letters
    // within a kind, which the check below relies on.
    bursts->registerParticleArrayClasses("Apple", {named("apple1"), named("apple2")});
    bursts->registerParticleArrayClasses("cheese", {named("cheese1")});
    level->addChild(burstRenderer);
    level->addChild(bursts);
    bursts->emit(100, 100, "Apple");
    frames(3);
    bursts->emit(110, 100, "cheese");
    frames(3);
    const auto& particles = bursts->emitter()->particles();
    // Seven particles from each burst, all still alive 240 ms after the first one.
    ASSERT_EQ(particles.size(), 14u);
    // Places 0 to 6 belong to the first burst and 7 to 13 to the second; five letters match apple1
    // and apple2 alike and shorten cheese1 to "chees".
    for (size_t i = 0; i < particles.size(); ++i)
        EXPECT_EQ(particles[i].image->name().substr(0, 5), i < 7 ? "apple" : "chees") << i;
    utils::LogCapture log;
    bursts->emit(0, 0, "Melon");
    EXPECT_EQ(bursts->emitter()->particles().size(), 14u);
    EXPECT_TRUE(log.contains("\"Melon\"")) << "a kind without images says so";
}

// Written to scroller-particles.png for a look: leaves over a dusk sky, a
// trail of sparkles behind where a character ran.
TEST_F(ParticleManagersTest, ALeafBurstAndTheTrailDrawLeavesAndSparkles) {
    auto sky = std::make_shared<runtime::Shape>();
    sky->graphics().beginFill(0x3949AB);
    sky->graphics().drawRect(0, 0, 720, 440);
    sky->graphics().endFill();
    // Index 0 puts the sky beneath the renderers already in the level, which it would otherwise
    // cover.
    level->addChildAt(sky, 0);
    trail->emit(120, 220);
    for (int i = 0; i < 30; ++i) {
        // The emitter moves 12 pixels a frame, from 120 to 468, so the sparkles are spread along a
        // line.
        trail->updatePosition(120 + 12 * i, 220);
        frames(1);
    }
    // Kept slow because leaf speed grows with the square: 0.6 * 20 * 16 = 192 at the least here,
    // while speed 30 would carry a leaf over 400 pixels in one frame.
    player.setLinearVelocity({4, 0});
    leaves->emit(420, 260, &touch);
    leaves->emit(480, 250, &touch);
    frames(6);
    ASSERT_TRUE(runtime::StageRenderer::writePng(*stage, "scroller-particles.png"));
    // The sky, with red 57, green 73 and blue 171, passes neither this colour test nor the next,
    // so the counts come from the particles.
    EXPECT_GT(testutil::countPixels("scroller-particles.png", [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; }), 100)
        << "green leaves";
    EXPECT_GT(testutil::countPixels("scroller-particles.png", [](int r, int g, int b) { return r > 200 && g > 200 && b > 100; }), 100)
        << "pale yellow and white sparkles";
}

}  // namespace
}  // namespace app
