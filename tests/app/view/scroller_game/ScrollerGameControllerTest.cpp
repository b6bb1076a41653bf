/*
 * Runs a whole fixture level under its controller and checks the camera's layers, pausing, the
 * reaction to each level object, touch steering and teardown. Rig assembles the parts and writes
 * the controller's notifier calls into heard, while the recording character keeps the steering
 * values it receives in moves. Time is advanced by Rig::frame(), so a test places the character
 * with characterTo(), which runs one frame, and then reads the results. Touches enter through the
 * stage and go to what lies on top at that point, which is why a lid covers one corner.
 */
#include "app/view/scroller_game/ScrollerGameController.h"

#include <gtest/gtest.h>

#include "app/main.h"
#include "app/view/scroller_game/ControllerFixture.h"
#include "app/view/scroller_game/camera/CameraView2D.h"
#include "app/view/scroller_game/camera/TileableSkyBoxLayer.h"
#include "runtime/core/Trace.h"
#include "runtime/events/Multitouch.h"
#include "runtime/events/TouchEvent.h"

namespace app {
namespace {

// The fixture level under a controller on a 720 by 440 stage at scale 1,
// built, running and activated, with a lid (a stand-in for the pause
// button) above it at the top right. The notifiers' calls are collected.
struct Rig {
    // Declared first, the context is in place before the other members are created and outlives
    // them, since members are destroyed in reverse order.
    runtime::ManualContext context;
    runtime::TweenerScope tweens;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<cranix::AssetProvider> assets = controllerFixtureAssets();
    // The level comes out of the assets and goes into the controller, so these members depend on
    // the order in which they are declared.
    std::shared_ptr<World> level = std::dynamic_pointer_cast<World>(assets->getClip("CtLevel"));
    std::shared_ptr<ScrollerGameController> controller = std::make_shared<ScrollerGameController>(level, assets);
    std::shared_ptr<PlayerModel> model = std::make_shared<PlayerModel>();
    std::shared_ptr<runtime::Sprite> lid = std::make_shared<runtime::Sprite>();
    std::vector<std::string> heard;

    Rig() {
        controller->trailParticleSprites = ScrollerGameController::imageClasses(assets, {"CtSpark"});
        controller->leafParticleSprites = ScrollerGameController::imageClasses(assets, {"CtLeaf"});
        controller->setPlayerModel(model);
        // Updates stay off until the collectors below are attached, so no announcement made by an
        // update goes unrecorded.
        controller->disableUpdate();
        stage->addChild(controller);
        lid->graphics().beginFill(0xFFFFFF);
        // Covers x 620 to 720 and y 0 to 100. It is added after the controller and so lies above
        // it: a touch at (660, 40) lands on the lid.
        lid->graphics().drawRect(620, 0, 100, 100);
        stage->addChild(lid);
        controller->collectableCollectedSignal->add([this] { heard.push_back("collected"); });
        controller->obstacleHitSignal->add([this](const std::string& name) { heard.push_back("obstacle " + name); });
        controller->boostHitSignal->add([this] { heard.push_back("boost"); });
        controller->gameCompleteSignal->add([this] { heard.push_back("complete"); });
        controller->enableUpdate();
        controller->activate();
    }
    ~Rig() {
        // The destructor's body runs before the members go, so the controller is destroyed while
        // the stage and the context still exist.
        controller->destroy();
        stage->removeChildren();
        runtime::Context::current().releaseDeferred();
    }
    RecordingCharacter& character() const { return dynamic_cast<RecordingCharacter&>(*controller->character()); }
    ContainerClip& holder(const std::string& name) const {
        return dynamic_cast<ContainerClip&>(*level->getChildByName(name));
    }
    // One displayed frame: timers, tweens, the frame event, the view's update.
    void frame() {
        // Timers and tweens run before the frame event and the controller's update, so the update
        // already sees their results for this frame.
        context.advance(40);
        tweens.tweener().step();
        stage->dispatchEnterFrame();
        controller->update();
    }
    void characterTo(double x, double y = 200) {
        // Moves the body directly and takes away its speed, so the frame that follows starts from
        // rest at this place and a contact there begins in that frame.
        character().physicsBody.setTransform({x, y}, 0);
        character().physicsBody.setLinearVelocity({});
        frame();
    }
};

TEST(ScrollerGameController, TheCameraHoldsTheLayersAndTheLevelBottomToTop) {
    Rig rig;
    const CameraView2D& camera = *rig.controller->camera();
    ASSERT_EQ(camera.numChildren(), 5);
    // The cast gives null for a child that is not a sky box layer, which the assertion below turns
    // into a failure.
    const auto layer = [&](int index) { return std::dynamic_pointer_cast<TileableSkyBoxLayer>(camera.getChildAt(index)); };
    ASSERT_TRUE(layer(0) && layer(1) && layer(4));
    EXPECT_EQ(layer(0)->scrollSpeed, 0.6);
    EXPECT_EQ(layer(1)->scrollSpeed, 1);
    EXPECT_EQ(camera.getChildAt(2)->name(), "strip");
    EXPECT_EQ(camera.getChildAt(3).get(), camera.containerClip()->parent()) << "the container clip's holder";
    EXPECT_EQ(rig.level->parent(), camera.containerClip().get());
    EXPECT_EQ(layer(4)->scrollSpeed, 1.35);
    const auto names = [](const TileableSkyBoxLayer& l) {
        std::vector<std::string> out;
        for (const auto& tile : l.tiles()) out.push_back(tile->name());
        return out;
    };
    EXPECT_EQ(names(*layer(1)), (std::vector<std::string>{"front0", "front1"})) << "ascending index order";
    EXPECT_EQ(names(*layer(0)), (std::vector<std::string>{"mid0"}));
    EXPECT_EQ(names(*layer(4)), (std::vector<std::string>{"fore0", "fore1"}));
    ASSERT_TRUE(rig.level->getChildByName("deep")) << "a tile of depth 2 stays in the level";
    EXPECT_EQ(rig.level->getChildByName("deep")->y(), 300);
}

TEST(ScrollerGameController, UpdatesStepTheCameraAndThePhysicsOnlyWhileEnabled) {
    Rig rig;
    // The tracked point is the character's 400 plus the camera's x offset of 300. The gap to the
    // stage's centre is 360 - 700 = -340, and one update closes a tenth of it.
    rig.characterTo(400);
    const double levelX = rig.controller->camera()->containerClip()->x();
    EXPECT_EQ(levelX, -34) << "a tenth of the way from stage x 700 to 360";
    rig.controller->disableUpdate();
    EXPECT_TRUE(rig.level->paused);
    const double characterX = rig.character().x();
    // frame() still calls the controller's update(), so it is the disabled state that holds the
    // camera and the character in place, not a missing call.
    rig.frame();
    EXPECT_EQ(rig.controller->camera()->containerClip()->x(), levelX);
    EXPECT_EQ(rig.character().x(), characterX) << "no physics while paused";
    rig.controller->enableUpdate();
    EXPECT_FALSE(rig.level->paused);
    rig.frame();
    EXPECT_GT(rig.character().x(), characterX);
}

struct WiringCase {
    const char* holder;
    double x;
    std::vector<std::string> heard;
    unsigned score;
    int holderState;
};

TEST(ScrollerGameController, EachLevelObjectIsWiredToItsReaction) {
    // The boost shows only in its holder's state and is expected to add nothing to heard, the
    // cheese alone scores, and the end leaves its holder idle.
    const std::vector<WiringCase> cases = {
        {"boostHolder", 150, {}, 0, ContainerClip::STATE_HIT},
        {"bushHolder", 250, {"obstacle bush"}, 0, ContainerClip::STATE_HIT},
        {"rockHolder", 350, {"obstacle rock"}, 0, ContainerClip::STATE_HIT},
        {"cheeseHolder", 450, {"collected"}, 1, ContainerClip::STATE_HIT},
        {"endHolder", 550, {"complete"}, 0, ContainerClip::STATE_IDLE},
    };
    for (const auto& c : cases) {
        // A fresh rig for each row keeps the score, the log and the holder states from carrying
        // over.
        Rig rig;
        rig.characterTo(c.x);
        rig.frame();
        EXPECT_EQ(rig.heard, c.heard) << c.holder;
        EXPECT_EQ(rig.model->score(), c.score) << c.holder;
        EXPECT_EQ(rig.holder(c.holder).state(), c.holderState) << c.holder;
    }
}

TEST(ScrollerGameController, TheEndAnnouncesEveryContactThatBegins) {
    Rig rig;
    rig.characterTo(550);
    EXPECT_EQ(std::count(rig.heard.begin(), rig.heard.end(), "complete"), 1);
    // Stepping back to 500 ends the contact; without it the second placement at 550 would just
    // continue the first one.
    rig.characterTo(500);
    rig.characterTo(550);
    EXPECT_EQ(std::count(rig.heard.begin(), rig.heard.end(), "complete"), 2) << "every contact that begins";
}

TEST(ScrollerGameController, TheScoreStartsAtZeroOnEveryActivation) {
    Rig rig;
    rig.characterTo(450);
    EXPECT_EQ(rig.model->score(), 1u);
    // Activating again is enough to clear the score; neither the level nor the model is replaced.
    rig.controller->activate();
    EXPECT_EQ(rig.model->score(), 0u);
    EXPECT_EQ(runtime::Multitouch::inputMode(), runtime::Multitouch::InputMode::TouchPoint);
}

TEST(ScrollerGameController, NoMoveReachesTheCharacterBeforeTheFirstTouchBeginOnTheController) {
    Rig rig;
    // Finger 1 goes down on the lid, so its moves steer nothing even though they pass over the
    // controller at (300, 200).
    rig.stage->touchBegin(1, 660, 40);  // on the lid
    rig.stage->touchMove(1, 300, 200);
    rig.stage->touchMove(1, 300, 240);
    EXPECT_TRUE(rig.character().moves.empty());
    rig.stage->touchEnd(1, 300, 240);
    rig.stage->touchBegin(2, 300, 200);
    rig.stage->touchMove(2, 300, 210);
    rig.stage->touchMove(2, 300, 230);
    // The first move only sets the reference y and yields 0, although the touch began at 200. The
    // next yields four times the distance: (230 - 210) x 4 = 80.
    EXPECT_EQ(rig.character().moves, (std::vector<double>{0, 80}));
}

TEST(ScrollerGameController, TwoFingersSteerTheSameCharacterEachAgainstTheOthersLastY) {
    Rig rig;
    rig.stage->touchBegin(1, 300, 200);
    rig.stage->touchMove(1, 300, 210);
    rig.stage->touchMove(1, 300, 220);
    rig.stage->touchBegin(2, 200, 300);
    rig.stage->touchMove(2, 200, 300);
    rig.stage->touchMove(1, 300, 230);
    // The fingers share one last y. After finger 1 has moved to 210 and 220, finger 2 at 300 gives
    // (300 - 220) x 4 = 320, and finger 1 at 230 then gives (230 - 300) x 4 = -280.
    EXPECT_EQ(rig.character().moves, (std::vector<double>{0, 40, 320, -280}));
}

TEST(ScrollerGameController, ADragEndingOverTheLidStillEndsSoTheNextDragStartsWithoutAJolt) {
    Rig rig;
    rig.stage->touchBegin(1, 300, 200);
    rig.stage->touchMove(1, 300, 210);
    rig.stage->touchMove(1, 300, 220);
    rig.stage->touchMove(1, 660, 40);  // over the lid: not heard
    // The end is heard even over the lid and forgets the last y. Otherwise the next drag's first
    // move would give (100 - 220) x 4 = -480 instead of 0.
    rig.stage->touchEnd(1, 660, 40);
    rig.stage->touchBegin(2, 300, 100);
    rig.stage->touchMove(2, 300, 100);
    EXPECT_EQ(rig.character().moves, (std::vector<double>{0, 40, 0}));
}

TEST(ScrollerGameController, TouchYIsDividedByTheScreensScale) {
    Rig rig;
    // The scale is shared by the whole program, so it is put back before the expectation and later
    // tests find the old value.
    const double scale = main::scaleFactor;
    main::scaleFactor = 2;
    rig.stage->touchBegin(1, 300, 200);
    rig.stage->touchMove(1, 300, 200);
    rig.stage->touchMove(1, 300, 240);
    main::scaleFactor = scale;
    // The 40 units of the stage become 40 / 2 = 20, and times 4 that gives 80.
    EXPECT_EQ(rig.character().moves, (std::vector<double>{0, 80}));
}

TEST(ScrollerGameController, DestroyLetsGoOfTheLevelTheNotifiersAndTheTouches) {
    Rig rig;
    rig.stage->touchBegin(1, 300, 200);
    rig.controller->destroy();
    EXPECT_EQ(rig.level->parent(), nullptr);
    EXPECT_EQ(rig.controller->gameCompleteSignal, nullptr);
    EXPECT_EQ(rig.controller->obstacleHitSignal, nullptr);
    // The listener for the end of a touch sits on the stage and the one for moves on the
    // controller, so destroy() has to clear both places.
    EXPECT_FALSE(rig.stage->hasEventListener(runtime::TouchEvent::TOUCH_END));
    EXPECT_FALSE(rig.controller->hasEventListener(runtime::TouchEvent::TOUCH_MOVE));
    EXPECT_EQ(rig.character().onBoostSignal, nullptr) << "the character is destroyed";
    // Repeated calls must do no harm; the rig's destructor adds a third.
    rig.controller->destroy();
}

TEST(ScrollerGameController, ALevelLackingAPartTracesWhatIsMissingAndStaysUnbuilt) {
    // Set up by hand instead of with Rig, because the part has to be removed before the controller
    // receives the level.
    for (const char* part : {"character", "leafContainer_top"}) {
        runtime::ManualContext context;
        runtime::TraceCapture trace;
        auto stage = std::make_shared<runtime::Stage>(720, 440);
        auto assets = controllerFixtureAssets();
        auto level = std::dynamic_pointer_cast<World>(assets->getClip("CtLevel"));
        level->removeChild(level->getChildByName(part));
        auto controller = std::make_shared<ScrollerGameController>(level, assets);
        stage->addChild(controller);
        EXPECT_TRUE(trace.contains(std::string("CtLevel: no child \"") + part + "\"")) << part;
        // An unbuilt controller has to put up with the calls a running view would make. No
        // expectation follows: getting through them is the check.
        controller->enableUpdate();
        controller->activate();
        controller->update();
        stage->touchBegin(1, 300, 200);
        stage->touchMove(1, 300, 220);
        controller->destroy();
        stage->removeChildren();
        level->dropWorld();
    }
}

}  // namespace
}  // namespace app
