/*
 * Runs the fixture level under its controller and checks what comes out: signals, score and the
 * characters' states. The tests touch the sensors directly; the controller hears of it and passes
 * it on as its own signals, which the fixture counts. A contact is announced at once, but a point
 * is given only when a caught fruit resolves, one frame after the catch. The scrolling test uses
 * step(), which also runs the controller's update; the fruit tests need only frame().
 */
#include "app/view/flying_squirrel/FlyingSquirrelGameController.h"

#include <gtest/gtest.h>

#include "FlyingSquirrelFixture.h"
#include "app/model/PlayerModel.h"
#include "app/view/flying_squirrel/FlyingSquirrelCharacterStates.h"
#include "app/view/scroller_game/camera/CameraView2D.h"
#include "cranix/synapta/AssetProvider.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Sprite.h"

namespace app {
namespace {

using States = FlyingSquirrelCharacterStates;

// The fixture level under a FlyingSquirrelGameController on the stage,
// activated and running, with its notifiers counted.
struct FlyingSquirrelGameControllerTest : testing::Test, FlyingSquirrelFixture {
    FlyingSquirrelGameControllerTest() { build(); }
    ~FlyingSquirrelGameControllerTest() override {
        // Runs while the base fixture's stage, level and library still exist, since a derived
        // destructor comes before those of its bases. The controller is shut down before the stage
        // lets go of it.
        controller->destroy();
        stage->removeChildren();
    }
    // A frame of the game: the view's update chain, then the frame event.
    void step() {
        controller->update();
        frame();
    }

    void build() {
        controller = std::make_shared<FlyingSquirrelGameController>(level, std::make_shared<cranix::AssetProvider>(library));
        // The player model and the leaf images are set before addChild(), because joining the
        // stage is what builds the game; the last test shows a build stopping at that very call.
        controller->setPlayerModel(player);
        controller->leafParticleSprites = ScrollerGameController::imageClasses(
            std::make_shared<cranix::AssetProvider>(library), {"LeafParticles1"});
        stage->addChild(controller);
        controller->enableUpdate();
        controller->activate();
        controller->collectableCollectedSignal->add([this] { ++collected; });
        // Stores the score as it stands when the signal arrives, which shows that the point is
        // added before the signal goes out.
        controller->collectableCaughtSignal->add([this] { caught.push_back(player->score()); });
        controller->collectableMissedSignal->add([this] { ++missed; });
        controller->gameCompleteSignal->add([this] { ++completed; });
        controller->boostHitSignal->add([this] { ++boosts; });
        controller->obstacleHitSignal->add([this](const std::string& name) { obstacles.push_back(name); });
    }
    template <class T>
    T& inHolder(const std::string& holderName, const std::string& name) {
        return dynamic_cast<T&>(*holder(holderName).getChildByName(name));
    }
    void touch(const BodyShape& who, Sensor& sensor) { sensor.handleSensorContact(contact(who, sensor)); }

    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<FlyingSquirrelGameController> controller;
    int collected = 0, missed = 0, completed = 0, boosts = 0;
    std::vector<unsigned> caught;
    std::vector<std::string> obstacles;
};

TEST_F(FlyingSquirrelGameControllerTest, AKnockAndACatchScoreOneFrameAfterTheCatch) {
    auto apple = pickup();
    touch(bix(), *apple);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(holder("apple").state(), ContainerClip::STATE_HIT);
    EXPECT_FALSE(holder("apple").isEnabled());
    frame();
    touch(nuna(), *apple);
    EXPECT_EQ(collected, 2);
    EXPECT_TRUE(caught.empty());
    EXPECT_EQ(player->score(), 0u) << "no point for a contact";
    frame();  // the fruit resolves in its own frame handler: it goes and its holder leaves the level
    EXPECT_EQ(caught, std::vector<unsigned>{1});
    EXPECT_EQ(level->getChildByName("apple"), nullptr);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(caught.size(), 1u);
}

TEST_F(FlyingSquirrelGameControllerTest, AFruitFallingOutOfTheLevelIsMissedWithoutAPoint) {
    auto apple = pickup("apple2");
    touch(bix(), *apple);
    frame();
    // 600 is below the line of 500. The first frame marks the fruit as missed, the second resolves
    // it.
    apple->physicsBody.setTransform({400, 600}, 0);
    frame();
    frame();
    EXPECT_EQ(missed, 1);
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(caught.empty());
    EXPECT_EQ(player->score(), 0u);
}

TEST_F(FlyingSquirrelGameControllerTest, NunaReachingTheFinishEndsTheLevelForBoth) {
    // Only Nuna touches the finish; Bix completes because the controller passes the end on to
    // both.
    touch(nuna(), inHolder<EndLevelSensor>("endHolder", "end"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(bix().state(), States::COMPLETE);
    EXPECT_EQ(nuna().state(), States::COMPLETE);
}

TEST_F(FlyingSquirrelGameControllerTest, ABushsBackGoesIntoTheTreesAndABushWithoutOneWorksAllTheSame) {
    auto& trees = dynamic_cast<runtime::DisplayObjectContainer&>(*level->getChildByName("treeCont"));
    ASSERT_EQ(trees.numChildren(), 1);
    const auto& back = *trees.getChildAt(0);
    EXPECT_EQ(holder("bushHolder").getChildByName("bg"), nullptr);
    EXPECT_DOUBLE_EQ(back.x(), 500);
    // The back lay at (0, 0) in a holder at (500, 100) and is 80 high, so it ends up at y 100 - 40
    // = 60 in the tree layer.
    EXPECT_DOUBLE_EQ(back.y(), 100 - back.height() / 2);
    touch(bix(), inHolder<SpeedReductionSensor>("bushHolder", "bush"));
    touch(nuna(), inHolder<SpeedReductionSensor>("bareBushHolder", "bush"));
    EXPECT_EQ(obstacles, (std::vector<std::string>{"bush", "bush"})) << "each bush once a contact";
    EXPECT_EQ(bix().state(), States::OBSTACLE) << "Nuna's bush slows Bix";
}

TEST_F(FlyingSquirrelGameControllerTest, BoostsAreAnnouncedByTheGame) {
    touch(bix(), inHolder<BoostSensor>("boostHolder", "boost"));
    EXPECT_EQ(boosts, 1);
}

TEST_F(FlyingSquirrelGameControllerTest, NunaIsHeldAHundredAndSeventyPointsIntoTheView) {
    for (int i = 0; i < 40; ++i) step();
    // The camera scrolls by moving its container left, so the distance scrolled is the negative of
    // its x. Nuna began at x 100 and is now kept 170 from the left edge of the view.
    const double scrolled = -controller->camera()->containerClip()->x();
    ASSERT_GT(scrolled, 0) << "the camera follows Bix";
    EXPECT_NEAR(nuna().physicsBody.position().x, scrolled + 170, 1e-3);
    EXPECT_NEAR(nuna().physicsBody.position().y, 300, 1e-3);
}

TEST(FlyingSquirrelGameControllerBuild, APickupOfAnotherClassStopsTheBuildAndIsTraced) {
    FlyingSquirrelFixture fixture;
    // Bound after the fixture has built its level, so a new level is needed to get pickups of this
    // class.
    fixture.library.bindClass<Collectable>("FxPad");
    fixture.level = std::dynamic_pointer_cast<FixtureWorld>(fixture.library.newClip("FxLevel"));
    auto controller = std::make_shared<FlyingSquirrelGameController>(
        fixture.level, std::make_shared<cranix::AssetProvider>(fixture.library));
    // Starts before addChild(), where the build runs; the error surfaces there as trace text and
    // not as an exception in the test.
    runtime::TraceCapture trace;
    fixture.stage->addChild(controller);
    EXPECT_TRUE(trace.contains("is no FlyingSquirrelCollectable"));
    controller->destroy();
    fixture.stage->removeChildren();
}

}  // namespace
}  // namespace app
