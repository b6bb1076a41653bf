/*
 * Runs the trolley through a small physics world and checks its states, its regular pushes, and
 * the boosts and points that follow. The rig builds the world, the trolley and the controller that
 * steps them. A test places the trolley by writing to its physics body, runs whole frames and
 * reads the state back. Where contacts would disturb the result, it first lifts the trolley far
 * above the line of obstacles.
 */
#include "app/view/trolley_run/TrolleyRunCharacter.h"

#include <gtest/gtest.h>

#include "app/clips/TrolleyRunClips.h"
#include "app/model/PlayerModel.h"
#include "app/view/scroller_game/ScrollerGameController.h"
#include "app/view/trolley_run/TrolleyRunCharacterStates.h"
#include "app/view/trolley_run/TrolleyRunWorld.h"
#include "cranix/synapta/AssetProvider.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/TweenerScope.h"

namespace app {
namespace {

using States = TrolleyRunCharacterStates;

// The shipped trolley and pieces of the meadow in a small world on a 720 by
// 440 stage, run by the side-scroller controller: a rock at x 400, a bush
// at 600, a cheese at 800 and a peanut at 1000, all on the line y 200,
// which the trolley teleports onto.
struct TrolleyRig {
    // Declared first, so it is built before the other members and destroyed after them; the
    // destructor's body still needs it as the current context.
    runtime::ManualContext context;
    runtime::TweenerScope tweens;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<cranix::AssetProvider> assets = std::make_shared<cranix::AssetProvider>(library());
    std::shared_ptr<TrolleyRunWorld> world = std::make_shared<TrolleyRunWorld>();
    std::shared_ptr<TrolleyRunCharacter> trolley;
    std::shared_ptr<ScrollerGameController> controller;
    std::shared_ptr<PlayerModel> model = std::make_shared<PlayerModel>();
    int boosts = 0;

    static runtime::AssetLibrary& library() {
        // The static makes the binding run once per process, however many rigs are built. The
        // comma expression only turns the call into a value to store.
        static const bool bound = (bindTrolleyRunClips(runtime::AssetLibrary::builtIn()), true);
        (void)bound;
        return runtime::AssetLibrary::builtIn();
    }
    TrolleyRig() {
        for (const auto& [symbol, x] : std::vector<std::pair<std::string, double>>{
                 {"TRRock3", 400}, {"TRBush1", 600}, {"cheese", 800}, {"Peanut", 1000}}) {
            auto holder = library().newDisplayObject(symbol);
            holder->setX(x);
            holder->setY(200);
            holder->setName(symbol);
            world->addChild(holder);
        }
        auto leaves = std::make_shared<runtime::Sprite>();
        leaves->setName("leafContainer_top");
        world->addChild(leaves);
        // The cast succeeds only if the symbol is bound to the trolley class, which library() sees
        // to before it hands out the library.
        trolley = std::dynamic_pointer_cast<TrolleyRunCharacter>(library().newDisplayObject("BixAndNunaNew"));
        trolley->setName("character");
        trolley->setX(100);
        trolley->setY(200);
        world->addChild(trolley);
        controller = std::make_shared<ScrollerGameController>(world, assets);
        controller->setPlayerModel(model);
        // Updates stay off until the controller is on the stage and the boost counter is
        // listening.
        controller->disableUpdate();
        stage->addChild(controller);
        // The listener holds this rig's address, so a rig must stay where it was built; the tests
        // pass it by reference or pointer.
        controller->boostHitSignal->add([this] { ++boosts; });
        controller->enableUpdate();
        controller->activate();
    }
    // The controller goes first, while its world and stage still exist. Deferred releases run
    // last, but before the members, and so the context, are destroyed.
    ~TrolleyRig() {
        controller->destroy();
        world->dropWorld();
        stage->removeChildren();
        runtime::Context::current().releaseDeferred();
    }
    // One step in a fixed order: clock, tweens, enter-frame listeners, then the controller. The
    // tests count in these steps, 60 to a push.
    void frame() {
        context.advance(40);
        tweens.tweener().step();
        stage->dispatchEnterFrame();
        controller->update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Onto (x, 200) at rest, then one frame.
    void to(double x, runtime::Point velocity = {}) {
        trolley->physicsBody.setTransform({x, 200}, 0);
        trolley->physicsBody.setLinearVelocity(velocity);
        frame();
    }
    // Far above the line, out of everything's way.
    void away(runtime::Point velocity = {}) {
        // Only y changes, to 600 above the obstacles' line. No frame runs here, unlike in to(), so
        // the state stays as it was until the caller steps.
        trolley->physicsBody.setTransform({trolley->physicsBody.position().x, -400}, 0);
        trolley->physicsBody.setLinearVelocity(velocity);
    }
    // Follows the nested clips from the animation down to Bix's marker and returns its frame
    // label, which names the pickup he holds. If the inner clip or its marker is absent, as when
    // he holds nothing up, the result is empty.
    std::string markerLabel() const {
        auto rider = [&](const std::string& name) {
            auto animation = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(trolley->getChildByName("animation"));
            return std::dynamic_pointer_cast<runtime::MovieClip>(animation->getChildByName(name));
        };
        auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(rider("bixClip")->getChildByName("clip"));
        auto marker = clip ? std::dynamic_pointer_cast<runtime::MovieClip>(clip->getChildByName("marker")) : nullptr;
        return marker ? marker->currentFrameLabel() : "";
    }
};

TEST(TrolleyRunCharacter, NunaPushesOnEverySixtiethStepAndEachPushIsABoost) {
    TrolleyRig rig;
    rig.away();
    EXPECT_EQ(rig.trolley->state(), States::PUSHING) << "from the start";
    rig.frames(59);
    EXPECT_EQ(rig.boosts, 0);
    EXPECT_EQ(rig.trolley->state(), States::FAST);
    rig.frame();
    EXPECT_EQ(rig.boosts, 1);
    // The counter goes up by one a frame and still stands at 60 on the step that pushes; the next
    // push comes at 120.
    EXPECT_EQ(rig.trolley->pushCounter(), 60);
    EXPECT_EQ(rig.trolley->state(), States::PUSHING);
    rig.frames(60);
    EXPECT_EQ(rig.boosts, 2);
}

TEST(TrolleyRunCharacter, APushReplacesEvenStatesThatCannotBeInterrupted) {
    struct Case {
        const char* state;
        std::function<void(TrolleyRig&)> reach;
    };
    const std::vector<Case> cases = {
        {States::HIT_BUSH, [](TrolleyRig& rig) { rig.to(600); }},
        {States::COLLECT_ITEM, [](TrolleyRig& rig) { rig.to(800); }},
        {States::WIN, [](TrolleyRig& rig) { rig.trolley->onGameComplete(); }},
    };
    for (const auto& c : cases) {
        TrolleyRig rig;
        rig.away();
        rig.frames(57);
        c.reach(rig);
        rig.away({100, 0});
        EXPECT_EQ(rig.trolley->state(), c.state);
        EXPECT_FALSE(rig.trolley->canInterrupt()) << c.state;
        // Reaching the bush or the cheese takes a frame of its own, finishing the game takes none.
        // The counter is then at 58 or 57, and 2 or 3 more frames bring it to the push at 60.
        rig.frames(60 - rig.trolley->pushCounter());
        EXPECT_EQ(rig.trolley->state(), States::PUSHING) << "after " << c.state;
    }
}

TEST(TrolleyRunCharacter, ARockJoltsAtOnceAndTheNextClearStepSettlesByTheSpeed) {
    struct Case {
        double speedBefore;  // x velocity before the frame
        const char* state;
    };
    // The frame's physics step slows the trolley by its drag, then the push
    // adds 30 / mass: this speed comes out at rest.
    TrolleyRig probe;
    // Solves v / (1 + drag * timeStep) + 30 / mass = 0 for v, which gives a small leftward speed.
    // The probe rig is there just for its mass and time step.
    const double rest = -30 / probe.trolley->physicsBody.mass() * (1 + World::kLinearDrag * probe.world->timeStep);
    // From 0 the frame ends at 30 / mass, moving forward, so FAST. From rest it ends at 0, so
    // STOPPED. From 5 below that it still moves backward and the jolt goes on.
    for (const Case c : {Case{0, States::FAST}, Case{rest, States::STOPPED}, Case{rest - 5, States::HIT_ROCK}}) {
        TrolleyRig rig;
        // Starts 60 left of the rock and moves right, so the contact comes within this one frame.
        rig.to(400 - 60, {200, 0});
        EXPECT_EQ(rig.trolley->state(), States::HIT_ROCK);
        EXPECT_TRUE(rig.trolley->canInterrupt());
        // Replaces whatever speed the bounce left, so the next frame is a clear step from a known
        // speed.
        rig.away({c.speedBefore, 0});
        rig.frame();
        EXPECT_EQ(rig.trolley->state(), c.state) << "speed " << c.speedBefore;
    }
}

TEST(TrolleyRunCharacter, BixHoldsUpEachPickupByItsKindAndASecondOneStillScores) {
    TrolleyRig rig;
    rig.to(1000);
    EXPECT_EQ(rig.trolley->state(), States::COLLECT_ITEM);
    EXPECT_EQ(rig.markerLabel(), "peanut") << "the holder class \"Peanut\" in lower case";
    EXPECT_EQ(rig.model->score(), 1u);
    rig.to(800);
    EXPECT_EQ(rig.model->score(), 2u) << "the cheese scores";
    EXPECT_EQ(rig.markerLabel(), "peanut") << "while Bix still shows the peanut";
    rig.away({100, 0});
    // Only 32 frames have run by the end of these, so it isn't the push on the 60th that ends the
    // pickup state.
    rig.frames(30);
    EXPECT_NE(rig.trolley->state(), States::COLLECT_ITEM);
    EXPECT_TRUE(rig.trolley->canInterrupt());
}

TEST(TrolleyRunCharacter, ABushContactSlowsTheTrolleyOnceTo058OfItsSpeed) {
    TrolleyRig bushed;
    bushed.to(600 - 40, {200, 0});
    EXPECT_EQ(bushed.trolley->state(), States::HIT_BUSH) << "the bush's contact reaches the trolley";

    // Two trolleys alike but for one bush contact reported to one of them,
    // fast enough for the push to be small beside the slow-down.
    TrolleyRig plain, slowed;
    for (TrolleyRig* rig : {&plain, &slowed}) rig->away({1200, 0});
    // Reports the contact without a real one, so no collision changes the speed and the slow-down
    // stands alone.
    slowed.trolley->onObstacleHit("bush");
    std::vector<double> ratios;
    for (int i = 0; i < 3; ++i) {
        plain.frame();
        slowed.frame();
        // Drag acts on both trolleys alike and drops out of the ratio: 1200 against 696 is 0.58.
        // The push adds the same to both and nudges the ratio up slightly.
        ratios.push_back(slowed.trolley->physicsBody.linearVelocity().x / plain.trolley->physicsBody.linearVelocity().x);
    }
    EXPECT_NEAR(ratios[0], 0.58, 0.01);
    // A second slow-down would bring the ratio to about 0.58 * 0.58 = 0.34, well under this bound.
    EXPECT_GT(ratios[1], 0.55) << "not slowed again";
    EXPECT_GT(ratios[2], 0.55);
}

}  // namespace
}  // namespace app
