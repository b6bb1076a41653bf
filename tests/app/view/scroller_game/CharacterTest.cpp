/*
 * Checks how a character turns drags, boosts, hits and fixed steps into impulses, flags and trail
 * emission. TestCharacter opens up the state involved, and CharacterTest hands it to LevelFixture
 * as the class of the level's player, so the fixture's helpers and the tests work on the same
 * object. Tests call enterStage before they touch the body. Where one exact step matters they call
 * fixedUpdate directly; where timing matters they run whole frames.
 */
#include "app/view/scroller_game/Character.h"

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "app/view/scroller_game/particles/ParticleTrailManager.h"
#include "runtime/particles/DisplayObjectRenderer.h"
#include "runtime/particles/Emitter.h"
#include "runtime/tween/Tweener.h"

namespace app {
namespace {

// The base character with its flags in view and a forward push that tests
// may switch off.
class TestCharacter : public Character {
public:
    using Character::draggingCounter;
    using Character::fixedUpdate;
    using Character::isBoosted;
    using Character::reverseBoosted;
    // A test may change this after the character was created, since FORCE_X() reads the field at
    // the time of the call.
    double forceX = 10;

protected:
    double FORCE_X() const override { return forceX; }
};

struct CharacterTest : testing::Test, LevelFixture {
    // The factory is bound to "LvPlayer" before the level is built, so the player comes out as a
    // TestCharacter and the cast in character() succeeds.
    CharacterTest() : LevelFixture([] { return std::make_shared<TestCharacter>(); }) {}

    TestCharacter& character() { return dynamic_cast<TestCharacter&>(player()); }
    runtime::PhysicsBody& body() { return character().physicsBody; }
    // The vertical impulse the body took since the last call.
    double verticalImpulse() {
        // An impulse equals the change of momentum, so it is measured as mass times velocity now,
        // less the value at the previous call. Momentum going from 0 to 40 and then to 20 gives 40
        // and then -20. Any frame run between two calls would add its own changes to the result.
        const double momentum = body().linearVelocity().y * body().mass();
        const double taken = momentum - lastMomentum;
        lastMomentum = momentum;
        return taken;
    }
    std::shared_ptr<ParticleTrailManager> addTrail() {
        auto renderer = std::make_shared<runtime::particles::DisplayObjectRenderer>();
        auto trail = std::make_shared<ParticleTrailManager>(std::vector<ParticleManager::ImageClass>{}, renderer);
        // Both the renderer and the trail become children of the level before the character is
        // given the trail.
        level->addChild(renderer);
        level->addChild(trail);
        character().setParticleManager(trail);
        return trail;
    }
    runtime::Event frameEvent{runtime::Event::ENTER_FRAME};
    double lastMomentum = 0;
};

TEST_F(CharacterTest, ItsBodyIsANonRotatingCircleFromTheCollider) {
    enterStage();
    ASSERT_TRUE(body().valid());
    EXPECT_EQ(body().type(), runtime::BodyType::Dynamic);
    EXPECT_TRUE(body().fixedRotation());
    // The count is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(character().materials.size(), 1u);
    const auto& circle = character().materials[0];
    EXPECT_DOUBLE_EQ(circle.radius(), 10) << "(20 + 20) x 0.25";
    EXPECT_EQ(circle.material(), (runtime::Material{0.2, 0.2, 1}));
    EXPECT_EQ(BodyUserData::tagOf(body()), "player");
    EXPECT_EQ(body().callbackType(), level->CB_PLAYER);
}

TEST_F(CharacterTest, DragsPushByTheDistanceMovedAndEachDragStartsAfresh) {
    enterStage();
    struct Step {
        const char* what;
        double y;  // -1: a touch-up
        double impulse;
    };
    // The expected impulse is 4 per point moved: 10 down gives 40, 5 up gives -20. A first move
    // only sets the reference point. Without the reset at touch-up, the move from 205 to 300 would
    // give 380 instead of 0.
    const Step steps[] = {
        {"first move", 200, 0}, {"down 10", 210, 40}, {"up 5", 205, -20},  {"touch-up", -1, 0},
        {"first move again", 300, 0}, {"down 10 again", 310, 40},
    };
    for (const auto& step : steps) {
        if (step.y < 0) character().onTouchUp();
        else character().onTouchMoved(step.y);
        EXPECT_NEAR(verticalImpulse(), step.impulse, 1e-3) << step.what;
    }
    character().onGameComplete();
    // The last position was 310, so with steering still on this move of 90 points would give 360.
    character().onTouchMoved(400);
    EXPECT_NEAR(verticalImpulse(), 0, 1e-9) << "no steering once the game is complete";
}

TEST_F(CharacterTest, NoFixedStepRunsWhileUpdatesAreOff) {
    enterStage();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(body().linearVelocity().x, 0);
    character().enableUpdate();
    frame();
    // Speed times mass recovers the impulse whatever the body weighs. The tolerance of 0.5 leaves
    // room for what drag takes away in the same frame.
    EXPECT_NEAR(body().linearVelocity().x * body().mass(), 10, 0.5) << "one push of FORCE_X";
    // Further pushes build up speed, so that there is something for the drag to reduce once
    // updates are off.
    for (int i = 0; i < 5; ++i) frame();
    character().disableUpdate();
    double before = body().linearVelocity().x;
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_LT(body().linearVelocity().x, before) << "only the drag acts";
        // Moving the reference along makes every frame slower than the one before it, not just
        // slower than the start.
        before = body().linearVelocity().x;
    }
}

TEST_F(CharacterTest, BoostsAndBushesWaitForTheNextFixedStep) {
    enterStage();
    character().onBoostHit("boost");
    character().onBoostHit("boost");
    EXPECT_TRUE(character().isBoosted);
    character().fixedUpdate(frameEvent);
    EXPECT_FALSE(character().isBoosted) << "two boosts before a step count as one";
    character().onObstacleHit("rock");
    EXPECT_FALSE(character().reverseBoosted);
    EXPECT_EQ(character().draggingCounter, 10);
    // No fixed step runs between the two hits, so the counter's fall from 10 to 0 is the bush's
    // doing.
    character().onObstacleHit("bush");
    EXPECT_TRUE(character().reverseBoosted);
    EXPECT_EQ(character().draggingCounter, 0);
}

TEST_F(CharacterTest, TheTrailRunsAboveASpeedOfOneAndFollowsTheEmitterPosition) {
    enterStage();
    // Without the forward push, the speeds set below are not raised by the step that judges them.
    character().forceX = 0;
    auto trail = addTrail();
    // The marker placed at (-15, 5) in the player is no longer a child by now, but its offset
    // still shows in the emitter position checked below.
    EXPECT_EQ(character().getChildByName("emitter_position"), nullptr);
    character().start();
    EXPECT_TRUE(trail->isEmitting());
    struct Case {
        double speed;
        bool paused;
    };
    // Exactly 1 pauses and 1.01 resumes, so the limit itself counts as too slow. The case of -3
    // shows that the signed speed is compared, not its size.
    for (const Case& c : {Case{1.01, false}, Case{1, true}, Case{1.01, false}, Case{-3, true}}) {
        body().setLinearVelocity({c.speed, 0});
        character().fixedUpdate(frameEvent);
        EXPECT_EQ(trail->isEmissionPaused(), c.paused) << c.speed;
    }
    EXPECT_EQ(trail->emitter()->x(), character().x() - 15);
    EXPECT_EQ(trail->emitter()->y(), character().y() + 5);
    character().disableUpdate();
    // The last case left emission paused, yet isPaused() turns true here and false again below:
    // the two pauses are separate states.
    EXPECT_TRUE(trail->isPaused());
    character().enableUpdate();
    EXPECT_FALSE(trail->isPaused());
}

TEST_F(CharacterTest, ACharacterWithoutColliderStopsWithAnErrorNamingTheClip) {
    // The library belongs to this fixture object, so the extra binding ends with the test.
    library.bindClass<Character>("LvNoCollider");
    auto stray = library.newDisplayObject("LvNoCollider");
    stray->setName("stray");
    enterStage();
    try {
        // Creating the clip above went through; the error comes when it joins a level that is on
        // the stage.
        level->addChild(stray);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"stray\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("collider"), std::string::npos) << e.what();
    }
}

TEST_F(CharacterTest, DestroyRunsTwiceAndTheSecondRunChangesNothing) {
    enterStage();
    addTrail();
    // Starts a tween on the character, so that the first destroy has one to remove.
    character().hover();
    int boosts = 0;
    character().onBoostSignal->add([&] { ++boosts; });
    EXPECT_TRUE(runtime::Tweener::current().isTweening(std::static_pointer_cast<Character>(character().shared_from_this())));
    stage->removeChild(level.get());  // the first run
    EXPECT_EQ(character().onBoostSignal, nullptr);
    EXPECT_EQ(character().particleManager(), nullptr);
    EXPECT_FALSE(runtime::Tweener::current().isTweening(std::static_pointer_cast<Character>(character().shared_from_this())));
    character().destroy();  // the controller's
    // A step arriving after both destroys must do no harm, although the signal and the particle
    // manager are already null.
    character().fixedUpdate(frameEvent);
    EXPECT_EQ(boosts, 0);
}

}  // namespace
}  // namespace app
