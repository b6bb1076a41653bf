/*
 * Plays the flower game from release to results on a small made-up skin. A release starts a dunk,
 * an open flower within reach is grabbed on the way down, and the end of the ascent throws it
 * toward a target spot. Landings, not grabs, decide when the game is complete. The fixture moves
 * the clock and the frame loop together, so throws, timers and physics advance in step. The last
 * test skips play and runs only the configuration check on a damaged skin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/model/ConfigurationFiles.h"
#include "app/model/PlayerModel.h"
#include "app/view/GameChainFixture.h"
#include "app/view/flower_grab/BixController.h"
#include "app/view/flower_grab/FlowerGrabFlower.h"
#include "app/view/flower_grab/FlowerGrabGameManager.h"
#include "app/view/flower_grab/FlowerGrabGameView.h"
#include "app/view/flower_grab/FlowerManager.h"
#include "cranix/check/ViewContract.h"
#include "runtime/assets/AssetIssue.h"
#include "runtime/core/Context.h"
#include "runtime/xml/XmlElement.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/particles/BitmapRenderer.h"
#include "runtime/tween/Tweener.h"

namespace apptest {
namespace {

using app::FlowerGrabGameManager;

// A small garden: a lawn to release on, Bix, Nuna, seven flowers far below the screen (the tests
// bring the ones they need next to Bix), three target spots and the
// two-player controls, the dunk button left of the bounds.
constexpr const char* SMALL_GARDEN = R"(<assets>
  <placed name="TDot" base="sprite"><shape><circle radius="6" fill="#E53935"/></shape></placed>
  <placed name="TEmpty" base="sprite"/>
  <placed name="TLawn" base="sprite"><shape><rect width="720" height="440" fill="#8BC34A"/></shape></placed>
  <placed name="TAnim" frames="3"><instance symbol="TDot"/><actions frame="3"><stop/></actions></placed>
  <placed name="THeld" frames="3">
    <instance symbol="TDot"/>
    <instance symbol="CollectFlower" name="flowerClip"/>
    <actions frame="3"><stop/></actions>
  </placed>
  <placed name="TBix" frames="7">
    <label name="idle" frame="1"/><label name="attractor" frame="2"/><label name="descending" frame="3"/>
    <label name="grabbing" frame="4"/><label name="ascending_fail" frame="5"/>
    <label name="ascending_success" frame="6"/><label name="throw" frame="7"/>
    <instance symbol="TAnim" name="anim" from="1" to="5"/>
    <instance symbol="THeld" name="anim" from="6" to="6"/>
    <instance symbol="TAnim" name="anim" from="7" to="7"/>
  </placed>
  <placed name="TTail" frames="4"><instance symbol="TDot"/></placed>
  <placed name="TNuna" frames="5">
    <instance symbol="TDot" name="target"/>
    <instance symbol="TTail" name="tailunravelclip"/>
  </placed>
  <placed name="TFlower" frames="6">
    <label name="close_a" frame="1"/><label name="close_b" frame="2"/><label name="close_c" frame="3"/>
    <label name="open_a" frame="4"/><label name="open_b" frame="5"/><label name="open_c" frame="6"/>
    <instance symbol="TAnim" name="anim" from="1" to="1"/><instance symbol="TAnim" name="anim" from="2" to="2"/>
    <instance symbol="TAnim" name="anim" from="3" to="3"/><instance symbol="TAnim" name="anim" from="4" to="4"/>
    <instance symbol="TAnim" name="anim" from="5" to="5"/><instance symbol="TAnim" name="anim" from="6" to="6"/>
  </placed>
  <placed name="TBase" frames="3"><instance symbol="TDot"/></placed>
  <placed name="TPatch" base="sprite">
    <instance symbol="TBase" name="flowerBase1" y="2000"/><instance symbol="TFlower" name="flower1" y="2000"/>
    <instance symbol="TBase" name="flowerBase2" y="2000"/><instance symbol="TFlower" name="flower2" y="2000"/>
    <instance symbol="TBase" name="flowerBase3" y="2000"/><instance symbol="TFlower" name="flower3" y="2000"/>
    <instance symbol="TBase" name="flowerBase4" y="2000"/><instance symbol="TFlower" name="flower4" y="2000"/>
    <instance symbol="TBase" name="flowerBase5" y="2000"/><instance symbol="TFlower" name="flower5" y="2000"/>
    <instance symbol="TBase" name="flowerBase6" y="2000"/><instance symbol="TFlower" name="flower6" y="2000"/>
    <instance symbol="TBase" name="flowerBase7" y="2000"/><instance symbol="TFlower" name="flower7" y="2000"/>
  </placed>
  <clip name="CollectFlower" frames="3">
    <label name="a" frame="1"/><label name="b" frame="2"/><label name="c" frame="3"/>
    <instance symbol="TDot"/>
  </clip>
  <clip name="LobFlower" frames="3">
    <label name="a" frame="1"/><label name="b" frame="2"/><label name="c" frame="3"/>
    <instance symbol="TDot"/>
  </clip>
  <clip name="FGGameSceneSkin">
    <instance symbol="TLawn"/>
    <instance symbol="TPatch" name="flowerPatch"/>
    <instance symbol="CollectFlower" x="500" y="100"/>
    <instance symbol="TEmpty" name="tailContainer"/>
    <instance symbol="TNuna" name="nuna" x="360" y="40"/>
    <instance symbol="TBix" name="bix" x="360" y="120"/>
    <instance symbol="CollectFlower" x="550" y="100"/>
    <instance symbol="TDot" name="boundsLeft" x="100"/>
    <instance symbol="TDot" name="boundsRight" x="600"/>
    <instance symbol="TAnim" name="dunkButton" x="40" y="300"/>
    <instance symbol="TDot" name="sliderRail" x="350" y="10"/>
    <instance symbol="TDot" name="dragMarker" x="350" y="10"/>
    <instance symbol="CollectFlower" x="600" y="100"/>
  </clip>
</assets>)";

class FlowerGrabGameTest : public GameChainFixture {
protected:
    // The art must be in place before the hub starts, and the number of players before the scene
    // opens. The score of 7 is a leftover that the game has to clear.
    void enterGame(bool singlePlayer = true, const char* garden = SMALL_GARDEN) {
        testArt = std::make_shared<runtime::AssetLibrary>("small-garden.xml", garden);
        startHub();
        enter(app::ConfigurationFiles::FLOWER_GRABBER_CONFIG);
        bix->playerModel()->setIsSinglePlayer(singlePlayer);
        bix->playerModel()->setScore(7);
        go("FG_game_scene");
        findGame();
    }
    // A fresh game in place of the one shown.
    void restartGame() {
        // Going to the hub destroys the running game; the next entry builds a new one.
        go("hub_scene");
        go("FG_game_scene");
        findGame();
    }
    void findGame() {
        view = shown<app::FlowerGrabGameView>();
        game = view ? view->gameManager : nullptr;
        const auto& skin = *view->sceneSkin();
        // On entry the pause button is the topmost child. Its centre is stored now, because after
        // a landing the particle layer takes that last index.
        const auto pause = skin.getChildAt(static_cast<int>(skin.numChildren()) - 1)->getBounds(stage.get());
        pauseButton = {pause.x + pause.width / 2, pause.y + pause.height / 2};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // One frame is 40 ms. Time moves first, so the frame sees the new time.
            clock.advance(40);
            loop.runFrame();
        }
    }
    // Flowers are numbered from 1 as in the skin, the list from 0; at() throws for a number
    // outside it.
    app::FlowerGrabFlower& flower(int number) const { return *game->flowerManager->flowers().at(number - 1); }
    // Opens the flower (its growth played out) where Bix's clip now is, offset by (dx, dy).
    app::FlowerGrabFlower& openNextToBix(int number, double dx = 0, double dy = 40) {
        // The default offset of 40 is well within reach: 40 squared is 1600, against a limit of
        // 20000. Updating the flower until it is available plays its growth at once, without
        // moving the game or Bix.
        auto& f = flower(number);
        const auto& clip = *game->bixController->skin();
        f.skin()->setX(clip.x() + dx);
        f.skin()->setY(clip.y() + dy);
        f.open();
        while (!f.available) f.update();
        return f;
    }
    // A release as a mouse click makes it: a pointer up and the touch end of the press.
    void release(double x, double y) {
        stage->pointerDown(x, y);
        // Each press takes a new touch id, so it cannot be confused with an earlier one.
        stage->touchBegin(++touchID, x, y);
        stage->pointerUp(x, y);
        stage->touchEnd(touchID, x, y);
    }
    // Frames until the ascent of the dunk under way ends (at most 200).
    void untilAscentEnds() {
        bool ended = false;
        const auto key = game->ascentCompleteSignal.add([&](bool) { ended = true; });
        for (int i = 0; i < 200 && !ended; ++i) frames(1);
        // The listener refers to a local variable, so it must be removed before this function
        // returns.
        game->ascentCompleteSignal.remove(key);
        ASSERT_TRUE(ended);
    }
    // Also stops when the scene changes, since the last landing leaves the game; the limit of 100
    // frames ends a wait for a landing that never comes.
    void untilLanded(int landings) {
        for (int i = 0; i < 100 && game->landings() < landings && current() == "FG_game_scene"; ++i) frames(1);
    }
    // One dunk that grabs the flower opened next to Bix, to the end of its ascent.
    void dunkAndGrab(int flowerNumber) {
        // The flower is opened before the release, because the grab is expected on the first frame
        // of the descent. On return the ascent is over and the flower is in the air.
        openNextToBix(flowerNumber);
        release(360, 200);
        frames(1);
        ASSERT_TRUE(game->bixController->flowerCollected);
        untilAscentEnds();
    }

    std::shared_ptr<app::FlowerGrabGameView> view;
    std::shared_ptr<FlowerGrabGameManager> game;
    runtime::Point pauseButton;
    // Starts high, so that the ids made by release() stay clear of small ones used by hand.
    int touchID = 100;
};

TEST_F(FlowerGrabGameTest, SetUpTakesTheSpotsOutOfTheSkinAndFillsThemFromTheBottomMost) {
    enterGame();
    ASSERT_TRUE(game);
    // The 7 set by the fixture is gone.
    EXPECT_EQ(bix->playerModel()->score(), 0u);
    EXPECT_EQ(game->collectionTarget, 3);
    // The skin lists the spots at 500, 550 and 600, and the game stores them in reverse. Landings
    // take them from the back of this list, so the first flower lands at 500.
    EXPECT_EQ(game->flowerTargets,
              (std::vector<runtime::Point>{{600, 100}, {550, 100}, {500, 100}}));
    // The spots only mark places: their clips are taken out, so they do not show as flowers
    // already collected.
    for (const auto& child : view->sceneSkin()->children())
        EXPECT_EQ(child->className().find("CollectFlower"), std::string::npos);
    for (const char* twoPlayerPart : {"dunkButton", "dragMarker", "sliderRail"})
        EXPECT_FALSE(view->sceneSkin()->getChildByName(twoPlayerPart)->visible()) << twoPlayerPart;
    EXPECT_TRUE(game->dunkEnabled);
    EXPECT_EQ(game->state(), FlowerGrabGameManager::STATE_HORIZONTAL_MOVEMENT);
}

TEST_F(FlowerGrabGameTest, ASkinWithoutSpotsIsTracedAndShowsWithoutAGame) {
    std::string garden = SMALL_GARDEN;
    // Matches only instances whose x follows the class name directly. The "flowerClip" that Bix
    // holds has a name there and stays. The added 2 includes the closing mark in the erased span.
    for (size_t at; (at = garden.find(R"(<instance symbol="CollectFlower" x=")")) != std::string::npos;)
        garden.erase(at, garden.find("/>", at) + 2 - at);
    enterGame(true, garden.c_str());
    ASSERT_TRUE(view);
    // The view is shown, but it has no game manager; running frames must still work without one.
    EXPECT_FALSE(game);
    EXPECT_TRUE(quietTrace.contains("FlowerGrabGameView: FGGameSceneSkin: no target spot"));
    frames(3);
    EXPECT_EQ(current(), "FG_game_scene");
}

TEST_F(FlowerGrabGameTest, BezRisesFastSlowsThroughTheMiddleAndEndsOnTheGoal) {
    EXPECT_DOUBLE_EQ(FlowerGrabGameManager::bez(0, 10, 100, 2), 10);
    // Half of the time covers about 38 percent of the way.
    EXPECT_DOUBLE_EQ(FlowerGrabGameManager::bez(1, 0, 1, 2), 0.384375);
    // The third argument is the change, not the end value: 10 + 100 = 110 once the time reaches
    // the duration of 2.
    EXPECT_NEAR(FlowerGrabGameManager::bez(2, 10, 100, 2), 110, 1e-12);
}

// Bix's clip held at (300, 300); the flowers placed at the offsets given.
TEST_F(FlowerGrabGameTest, TheGrabTakesTheLowestNumberedOpenFlowerWithinReach) {
    struct Placed {
        int number;
        double dx, dy;
        bool grown = true;
    };
    struct Row {
        const char* name;
        std::vector<Placed> flowers;
        int grabbed;  // 0: none
    };
    // Reach is a squared distance strictly below 20000, so 100 * 100 + 100 * 100 is just too far.
    // With two in reach the lower number wins over the nearer one: flower 2 at 120 beats flower 5
    // at 50. A flower still growing is passed over, even at distance 10.
    const Row rows[] = {
        {"squared distance 19999", {{3, std::sqrt(19999.0), 0}}, 3},
        {"squared distance 20000", {{3, 100, 100}}, 0},
        {"two in reach", {{5, 0, 50}, {2, 0, 120}}, 2},
        {"still growing", {{4, 0, 10, false}, {6, 0, 130}}, 6},
    };
    enterGame();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restartGame();
        ASSERT_TRUE(game);
        int grabs = 0;
        game->flowerGrabSignal.add([&] { ++grabs; });
        release(360, 200);
        // One frame takes the dunk into the state in which flowers are looked for. The flowers are
        // still 2000 down, so nothing is grabbed yet.
        frames(1);
        ASSERT_EQ(game->state(), FlowerGrabGameManager::STATE_CHECKING_FLOWER_PROXIMITY);
        // The clip is placed directly and the test is called by hand, with no frame in between, as
        // an update would put Bix back on his chain.
        game->bixController->skin()->setX(300);
        game->bixController->skin()->setY(300);
        for (const auto& placed : row.flowers) {
            auto& f = flower(placed.number);
            f.skin()->setX(300 + placed.dx);
            f.skin()->setY(300 + placed.dy);
            f.open();
            while (placed.grown && !f.available) f.update();
        }
        game->checkFlowerProximity();
        EXPECT_EQ(grabs, row.grabbed ? 1 : 0);
        if (row.grabbed) {
            const auto& taken = flower(row.grabbed);
            EXPECT_FALSE(taken.available);
            // Closing the flower must leave its kind readable, since the thrown and the landed
            // clip are chosen by it.
            EXPECT_EQ(game->currentCollectedFlowerRef, taken.currentFlowerRef) << "a snap close keeps the kind";
            EXPECT_EQ(bix->playerModel()->score(), 1u);
        }
    }
}

TEST_F(FlowerGrabGameTest, TheFirstGrabStartsTheFiveSecondFlowerTimer) {
    enterGame();
    ASSERT_TRUE(game);
    frames(30);
    auto count = [&] {
        int opened = 0;
        // A flower counts from the moment it starts to grow, not only when it can be grabbed.
        for (const auto& f : game->flowerManager->flowers()) opened += f->growing() || f->available;
        return opened;
    };
    EXPECT_EQ(count(), 1) << "the first flower";
    // Only the clock moves here, no frames. Six seconds would be enough for a five-second timer,
    // had one been running.
    clock.advance(6000);
    EXPECT_EQ(count(), 1) << "no timer before the first grab";
    game->handleFlowerPicked(game->flowerManager->flowers().front());
    EXPECT_EQ(count(), 0);
    // The interval is exact: nothing at 4999 ms, a new flower at 5000.
    clock.advance(4999);
    EXPECT_EQ(count(), 0);
    clock.advance(1);
    EXPECT_EQ(count(), 1);
}

TEST_F(FlowerGrabGameTest, TheLandedFlowerShowsTheThrownKindAndRotation) {
    enterGame();
    ASSERT_TRUE(game);
    dunkAndGrab(2);
    const auto kind = game->currentCollectedFlowerRef;
    const auto thrown = game->flowersInFlight();
    // The throw starts as the ascent ends, so the flower is already in flight here.
    ASSERT_EQ(thrown.size(), 1u);
    const double rotation = thrown.front()->rotation();
    // The angle is drawn from a range that includes -45 but not 45.
    EXPECT_GE(rotation, -45);
    EXPECT_LT(rotation, 45);
    // Counted with the thrown clip still in the skin. On landing one clip leaves and one enters,
    // so the number stays the same.
    const size_t before = view->sceneSkin()->numChildren();
    int lobs = 0;
    game->lobCompleteSignal.add([&] { ++lobs; });
    untilLanded(1);
    ASSERT_EQ(lobs, 1);
    // The last child is the particle layer, so the landed flower is the one just below it.
    const auto landed = std::dynamic_pointer_cast<runtime::MovieClip>(view->sceneSkin()->getChildAt(
        static_cast<int>(view->sceneSkin()->numChildren()) - 2));
    ASSERT_TRUE(landed);
    EXPECT_EQ(landed->className(), "CollectFlower");
    EXPECT_EQ(landed->currentLabel(), kind);
    EXPECT_DOUBLE_EQ(landed->rotation(), rotation);
    EXPECT_EQ(landed->x(), 500);
    EXPECT_EQ(landed->y(), 100);
    EXPECT_EQ(view->sceneSkin()->numChildren(), before) << "the thrown clip goes, the landed one comes";
    EXPECT_EQ(view->sceneSkin()->getChildAt(static_cast<int>(before) - 1), game->particleRenderer);
    // The particle layer now lies above the pause button, which still answers.
    release(pauseButton.x, pauseButton.y);
    EXPECT_EQ(current(), "FG_pause_scene");
}

TEST_F(FlowerGrabGameTest, TheThirdLandingCompletesTheGameWithoutALobSignal) {
    enterGame();
    ASSERT_TRUE(game);
    int lobs = 0;
    game->lobCompleteSignal.add([&] { ++lobs; });
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        dunkAndGrab(round);
        untilLanded(round);
    }
    // The first two landings send the signal. The third sends none and completes the game instead.
    EXPECT_EQ(lobs, 2);
    EXPECT_EQ(current(), "FG_results_scene") << "the view followed \"complete\"";
    EXPECT_EQ(bix->playerModel()->score(), 3u);
}

// A dunk at once after a throw grabs the last flower while the one before
// is in the air: that landing is not the last, the game waits for the third.
TEST_F(FlowerGrabGameTest, AFastReDunkCompletesOnTheLastLandingNotTheLastGrab) {
    enterGame();
    ASSERT_TRUE(game);
    int lobs = 0;
    game->lobCompleteSignal.add([&] { ++lobs; });
    dunkAndGrab(1);
    untilLanded(1);
    dunkAndGrab(2);
    // One frame after the second throw begins, the third dunk starts, so that flight and dunk
    // overlap.
    frames(1);
    dunkAndGrab(3);
    // All three flowers are scored, but only two have landed. A game that ended on the score would
    // already have left the scene.
    EXPECT_EQ(bix->playerModel()->score(), 3u);
    ASSERT_EQ(game->landings(), 2) << "the second throw landed during the third dunk";
    EXPECT_EQ(lobs, 2);
    EXPECT_EQ(current(), "FG_game_scene");
    untilLanded(3);
    EXPECT_EQ(current(), "FG_results_scene");
}

// The throw is not paused: the last one landing under the pause overlay
// leads to the results, the overlay taken away first.
TEST_F(FlowerGrabGameTest, TheLastLandingUnderThePauseLeadsToTheResults) {
    enterGame();
    ASSERT_TRUE(game);
    for (int round = 1; round <= 2; ++round) {
        dunkAndGrab(round);
        untilLanded(round);
    }
    dunkAndGrab(3);
    ASSERT_EQ(game->flowersInFlight().size(), 1u);
    release(pauseButton.x, pauseButton.y);
    ASSERT_EQ(current(), "FG_pause_scene");
    // 60 frames are 2.4 s, enough for the throw to land while the overlay is up.
    frames(60);
    EXPECT_EQ(current(), "FG_results_scene");
}

TEST_F(FlowerGrabGameTest, LeavingInMidThrowKillsTheThrow) {
    enterGame();
    ASSERT_TRUE(game);
    dunkAndGrab(1);
    // 400 ms into the throw, before it can land.
    frames(10);
    ASSERT_EQ(game->flowersInFlight().size(), 1u);
    // A pointer of its own keeps the clip alive after the game drops it, so that the tweener can
    // still be asked about it.
    const auto thrown = game->flowersInFlight().front();
    go("hub_scene");
    EXPECT_TRUE(game->destroyed());
    EXPECT_TRUE(game->flowersInFlight().empty());
    EXPECT_FALSE(runtime::Tweener::current().isTweening(thrown));
    // Runs past the time when the throw would have landed; a tween left alive would count a
    // landing on a destroyed game.
    frames(60);
    EXPECT_EQ(game->landings(), 0);
}

TEST_F(FlowerGrabGameTest, OneReleaseGivesOneDunkAndTheSecondReleaseMidDunkNone) {
    enterGame();
    ASSERT_TRUE(game);
    int dunks = 0;
    game->descentStartedSignal.add([&] { ++dunks; });
    release(200, 200);
    // Ten frames are well inside the 51 updates of the descent, so the second release comes while
    // Bix is still going down.
    frames(10);
    release(300, 200);
    frames(1);
    EXPECT_EQ(dunks, 1);
}

TEST_F(FlowerGrabGameTest, OnePlayerReleasingThePauseButtonAlsoDunks) {
    enterGame();
    ASSERT_TRUE(game);
    release(pauseButton.x, pauseButton.y);
    EXPECT_EQ(current(), "FG_pause_scene");
    // The same release reaches both the button and the game. The dunk has begun, but the counter
    // stays at 0 because the pause holds back the updates.
    EXPECT_EQ(game->bixController->state(), app::BixController::STATE_DUNKING);
    EXPECT_EQ(game->bixController->counter(), 0) << "the dunk waits under the pause";
}

TEST_F(FlowerGrabGameTest, TwoPlayersDunkByTheButtonOnlyAndItDoesNotSteer) {
    enterGame(false);
    ASSERT_TRUE(game);
    for (const char* twoPlayerPart : {"dunkButton", "dragMarker", "sliderRail"})
        EXPECT_TRUE(view->sceneSkin()->getChildByName(twoPlayerPart)->visible()) << twoPlayerPart;
    int dunks = 0;
    game->descentStartedSignal.add([&] { ++dunks; });
    stage->pointerMove(250, 200);
    frames(2);
    // For two players a release on the lawn steers but does not dunk.
    release(250, 200);
    frames(2);
    EXPECT_EQ(dunks, 0);
    const double target = game->bixController->targetPosH();
    EXPECT_EQ(target, 250);
    // The button stands at x 40, left of the bound at 100. A pointer there is outside the range
    // that steers, so the target stays at 250.
    release(40, 300);
    frames(2);
    EXPECT_EQ(dunks, 1);
    EXPECT_EQ(game->bixController->targetPosH(), target);
}

// The build's check of the game scene, over the small garden with its
// bounds swapped, its spots and dunk button gone and a kind missing from
// the thrown flower.
TEST(FlowerGrabConfigurationCheck, NamesWhatTheGameSceneLacks) {
    std::string garden = SMALL_GARDEN;
    // Erases every stretch from the first text up to and including the next occurrence of the
    // second.
    const auto cut = [&](const std::string& from, const std::string& to) {
        for (size_t at; (at = garden.find(from)) != std::string::npos;) garden.erase(at, garden.find(to, at) + to.size() - at);
    };
    cut(R"(<instance symbol="CollectFlower" x=")", "/>");
    cut(R"(<instance symbol="TAnim" name="dunkButton")", "/>");
    const std::string lob = R"(<clip name="LobFlower" frames="3">
    <label name="a" frame="1"/><label name="b" frame="2"/><label name="c" frame="3"/>)";
    // The search text begins with the clip's own name, so only "LobFlower" loses its "c";
    // "CollectFlower" has the same labels and keeps them.
    garden.replace(garden.find(lob), lob.size(), lob.substr(0, lob.find(R"(<label name="c")")));
    // The replaced text is 26 characters long, and the trailing space gives the new one the same
    // length. The right bound is now at 50, left of the left one at 100.
    garden.replace(garden.find(R"(name="boundsRight" x="600")"), 26, R"(name="boundsRight" x="50" )");
    runtime::ManualContext context;
    const runtime::AssetLibrary library("small-garden.xml", garden);
    const auto document = runtime::XmlElement::parse(R"(<config>
  <scene sceneID="FG_root" uniqueGamePrefix="FG">
    <scene sceneID="FG_game_scene" sceneSkinID="FGGameSceneSkin">
      <view id="mainView"><sound id="music"/></view>
    </scene>
  </scene>
</config>)");
    const auto scene = document.child("scene").child("scene");
    std::vector<runtime::AssetIssue> issues;
    cranix::ViewContract contract("config/config_flower_grabber.xml", scene, scene.child("view"), library, issues);
    // Needs no view or game: it reads the contract and adds each problem to the list, so one run
    // has to report them all.
    app::FlowerGrabGameView::checkConfiguration(contract);
    std::string all;
    for (const auto& issue : issues) all += issue.text() + "\n";
    for (const char* fault : {
             R"(config/config_flower_grabber.xml:4: view "mainView": no child "dunkButton" in the skin "FGGameSceneSkin")",
             R"("boundsLeft" does not lie left of "boundsRight")",
             R"(no target spot (a child of class "CollectFlower"))",
             R"(no label "c" on the clip "LobFlower")",
             R"(no class symbol "FlowerParticle1_A")",
             R"(no class symbol "FGResultsFlower9")",
             R"(no sound "sfx_bix_off_screen" configured)"})
        EXPECT_NE(all.find(fault), std::string::npos) << fault << "\n" << all;
    // What is present must not be reported: the patch has its seventh flower, and "music" is the
    // one sound configured.
    EXPECT_EQ(all.find("\"flower7\""), std::string::npos) << "the patch is whole";
    EXPECT_EQ(all.find("music"), std::string::npos);
}

}  // namespace
}  // namespace apptest
