/*
 * Checks the bungee vine game screen: its timed done button and warning, the painting handed to
 * the results, the touches that hold the two characters, and the audio that answers the view's
 * signals. The fixture goes through the hub into the game scene and keeps the view, which remains
 * readable after it is destroyed. Tests act by advancing the clock, sending touch events or
 * dispatching on the view's signalsBundle, through which the audio controller learns of releases,
 * swings and the warning.
 */
#include "app/view/bungee_vine/BungeeVineGameView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/model/ConfigurationFiles.h"
#include "app/model/PlayerModel.h"
#include "app/view/GameChainFixture.h"
#include "app/view/bungee_vine/BungeeResultsSceneView.h"
#include "app/view/bungee_vine/BungeeVineAudioController.h"
#include "app/view/bungee_vine/bungee_manager/BungeeManagerVerlet.h"
#include "app/view/bungee_vine/controllers/BungeeBaseController.h"
#include "app/view/bungee_vine/drawing/BungeePaletteZone.h"
#include "app/view/bungee_vine/interfaces/BungeeSignalsBundle.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/render/BitmapData.h"
#include "utils/ui/ClipButton.h"

namespace apptest {
namespace {

using app::BungeeVineGameView;
using app::IBungeeManager;

class BungeeVineGameViewTest : public GameChainFixture {
protected:
    BungeeVineGameViewTest() {
        startHub();
        enter(app::ConfigurationFiles::BUNGEE_VINE_CONFIG);
        go("BG_game_scene");
        // Null when the scene shows another kind of view, which is why the tests assert `view`
        // before using it.
        view = shown<BungeeVineGameView>();
    }

    std::shared_ptr<runtime::MovieClip> character(const char* holder, const char* name) const {
        auto container =
            std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(view->sceneSkin()->getChildByName(holder));
        // Null if the child is not a movie clip. The holder itself must exist in the skin, since
        // it is used without a check.
        return std::dynamic_pointer_cast<runtime::MovieClip>(container->getChildByName(name));
    }
    // A touch event of the phase sent to the target (moves and ends reach
    // the stage's capture listeners on their way).
    static void touch(runtime::DisplayObject& target, const char* type, int id, double x = 0, double y = 0) {
        runtime::TouchEvent event(type);
        event.setTouchPointID(id);
        event.setStagePoint(x, y);
        target.dispatchEvent(event);
    }
    // True while either listener is left, so a false result means that both have been removed.
    bool stageListens() const {
        return stage->hasEventListener(runtime::TouchEvent::TOUCH_MOVE) ||
               stage->hasEventListener(runtime::TouchEvent::TOUCH_END);
    }

    std::shared_ptr<BungeeVineGameView> view;
};

TEST_F(BungeeVineGameViewTest, TheDoneButtonAndTheWarningComeAtTheFourthTickAfterAPause) {
    ASSERT_TRUE(view);
    int warnings = 0;
    view->signalsBundle->slothWarning.add([&] { ++warnings; });
    const auto sloth = view->slothClip();
    EXPECT_EQ(sloth->currentFrame(), sloth->totalFrames());
    // The timer ticks every 15000 ms, so 50000 ms give three ticks and leave 5000 ms of the fourth
    // period behind.
    clock.advance(50000);
    EXPECT_EQ(view->gameTimer().currentCount(), 3);
    view->disableInteraction();  // as the pause overlay does
    clock.advance(30000);
    EXPECT_EQ(view->gameTimer().currentCount(), 3);
    view->enableInteraction();
    // The 5000 ms from before the pause do not count: after the pause a full period of 14999 + 1
    // ms is needed for the fourth tick.
    clock.advance(14999);
    EXPECT_FALSE(view->doneButton()->visible());
    clock.advance(1);
    EXPECT_TRUE(view->doneButton()->visible());
    // The sloth was parked on its last frame; the tick rewinds it to frame 1, and the view's
    // updates then play it forward.
    EXPECT_EQ(sloth->currentFrame(), 1);
    EXPECT_EQ(warnings, 1);
    view->update();
    EXPECT_EQ(sloth->currentFrame(), 2);
    // The fifth tick rewinds the sloth again but must not repeat the warning.
    clock.advance(15000);
    EXPECT_EQ(sloth->currentFrame(), 1) << "later ticks replay the sloth";
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(view->doneButton()->visible());
}

TEST_F(BungeeVineGameViewTest, DoneHandsAPaintingThatOutlivesTheViewToTheResults) {
    ASSERT_TRUE(view);
    // Four ticks of 15000 ms, which bring up the done button that is tapped next.
    clock.advance(60000);
    tap("buttonDone");
    EXPECT_EQ(current(), "BG_results_scene");
    const auto& model = *bix->playerModel();
    // The cast throws std::bad_any_cast if the model holds anything but a shared bitmap.
    const auto painting = std::any_cast<std::shared_ptr<runtime::BitmapData>>(model.data());
    ASSERT_TRUE(painting);
    EXPECT_EQ(painting->width(), 360);
    EXPECT_EQ(painting->height(), 220);
    EXPECT_EQ(model.canvasScale(), 0.5);
    EXPECT_TRUE(view->isDestroyed());
    const auto results = shown<app::BungeeResultsSceneView>();
    ASSERT_TRUE(results && results->painting());
    EXPECT_EQ(results->painting()->bitmapData(), painting);
    // The painting is stored at half size, 360 by 220, so the results enlarge it by 1 / 0.5 = 2 to
    // cover 720 by 440. They show the same bitmap object and not a copy.
    EXPECT_EQ(results->painting()->scaleX(), 2);
}

TEST_F(BungeeVineGameViewTest, TheResultsWithoutAPaintingShowTheSkinAlone) {
    // Clears the stored data and goes straight to the results, so no game can leave a painting
    // there.
    bix->playerModel()->setData({});
    go("BG_results_scene");
    const auto results = shown<app::BungeeResultsSceneView>();
    ASSERT_TRUE(results);
    EXPECT_FALSE(results->painting());
    EXPECT_TRUE(quietTrace.contains("BungeeResultsSceneView: no painting stored"));
}

TEST_F(BungeeVineGameViewTest, TwoTouchesOnOneCharacterEachHoldItAndTheLastEndRemovesTheListeners) {
    ASSERT_TRUE(view);
    auto bixClip = character("charContainerBix", "bix");
    auto& rope = *view->bixManager();
    touch(*bixClip, runtime::TouchEvent::TOUCH_BEGIN, 1);
    // A second finger on the same character leaves the rope tracking, and each finger's id is
    // remembered on its own.
    touch(*bixClip, runtime::TouchEvent::TOUCH_BEGIN, 2);
    EXPECT_EQ(rope.state(), IBungeeManager::STATE_TRACKING);
    EXPECT_TRUE(stageListens());
    touch(*view->sceneSkin(), runtime::TouchEvent::TOUCH_MOVE, 2, 200, 200);
    EXPECT_EQ(rope.charPos(), (runtime::Point{200, 200}));
    // The first finger to lift releases the rope even though touch 2 is still down. The stage
    // listeners must stay until that one ends too.
    touch(*view->sceneSkin(), runtime::TouchEvent::TOUCH_END, 1);
    EXPECT_EQ(rope.state(), IBungeeManager::STATE_INTRO) << "released without paint";
    EXPECT_TRUE(stageListens()) << "touch 2 still holds Bix";
    // Touch 2 is still known, but the rope is no longer tracking, so this move must leave the
    // position at 200, 200.
    touch(*view->sceneSkin(), runtime::TouchEvent::TOUCH_MOVE, 2, 100, 100);
    EXPECT_EQ(rope.charPos(), (runtime::Point{200, 200})) << "moves only a tracking rope";
    touch(*view->sceneSkin(), runtime::TouchEvent::TOUCH_END, 2);
    EXPECT_FALSE(stageListens());
    EXPECT_EQ(view->nunaManager()->state(), IBungeeManager::STATE_INTRO);
}

// Each friend is held at its own depth however far below the finger goes.
TEST_F(BungeeVineGameViewTest, EachFriendIsHeldAtItsOwnDepthLimit) {
    ASSERT_TRUE(view);
    const struct {
        const char* holder;
        const char* name;
        double limit;
    } friends[] = {{"charContainerBix", "bix", 320}, {"charContainerNuna", "nuna", 300}};
    int id = 1;
    for (const auto& row : friends) {
        SCOPED_TRACE(row.name);
        const auto clip = character(row.holder, row.name);
        touch(*clip, runtime::TouchEvent::TOUCH_BEGIN, id);
        // At 430 the finger is below both limits, so the clip stops at 320 for Bix and 300 for
        // Nuna.
        touch(*view->sceneSkin(), runtime::TouchEvent::TOUCH_MOVE, id, 250, 430);
        EXPECT_EQ(clip->y(), row.limit);
        touch(*view->sceneSkin(), runtime::TouchEvent::TOUCH_MOVE, id, 250, row.limit - 40);
        EXPECT_EQ(clip->y(), row.limit - 40) << "above the limit it follows the finger";
        // The end uses the same id as the begin and the moves; the increment then gives the next
        // friend a fresh touch.
        touch(*view->sceneSkin(), runtime::TouchEvent::TOUCH_END, id++);
    }
}

TEST_F(BungeeVineGameViewTest, LeavingWhileAFingerHoldsNunaRemovesTheStageListeners) {
    ASSERT_TRUE(view);
    touch(*character("charContainerNuna", "nuna"), runtime::TouchEvent::TOUCH_BEGIN, 7);
    EXPECT_EQ(view->nunaManager()->state(), IBungeeManager::STATE_TRACKING);
    // Leaves with touch 7 never ended, so the listeners have to be removed by the view's own
    // destruction and not by the touch's end.
    go("hub_scene");
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_FALSE(stageListens());
    // The finger lifts after the view is gone, when no touch listener is left on the stage to
    // handle it.
    touch(*stage, runtime::TouchEvent::TOUCH_END, 7);
}

TEST_F(BungeeVineGameViewTest, TheAudioCountsReleasesWithPaintAndTheWarningCutsTheVoice) {
    ASSERT_TRUE(view);
    auto audio = std::dynamic_pointer_cast<app::BungeeVineAudioController>(view->audioController());
    ASSERT_TRUE(audio);
    const auto& vox = audio->voxManager();
    EXPECT_EQ(playing("bungee_vine_intrux_01"), 1);
    EXPECT_EQ(playingOn(vox->musicSoundChannelID()).front()->id(), "BGGameMusic");
    auto& bundle = *view->signalsBundle;
    // A null zone stands for a release without paint: it plays a bounce but does not raise the
    // counter.
    bundle.releaseSignal.dispatch(nullptr);
    EXPECT_EQ(audio->drawCounter(), 0);
    bundle.releaseSignal.dispatch(view->paletteZones().front());
    bundle.releaseSignal.dispatch(view->paletteZones().front());
    EXPECT_EQ(audio->drawCounter(), 2);
    // Three releases were dispatched, one of them without paint, so there are three sounds against
    // a counter of 2.
    EXPECT_EQ(playingOn(vox->sfxSoundChannelID()).size(), 3u) << "a bounce for each release";
    bundle.directionSwitch.dispatch(true, "bix");
    EXPECT_EQ(playing("bungee_vine_intrux_01"), 1) << "a swing cuts nothing";
    // The swing is recorded under "char" in the sound filter, without touching the voice that is
    // playing.
    EXPECT_EQ(audio->filter()->getTest("char"), cranix::FilterValue("bix"));
    bundle.slothWarning.dispatch();
    EXPECT_EQ(playing("bungee_vine_intrux_01"), 0);
    EXPECT_EQ(playing("bungee_vine_warning_alt_01"), 1);

    audio->deactivate();
    bundle.releaseSignal.dispatch(nullptr);
    EXPECT_EQ(audio->drawCounter(), 2);
    // Deactivating has to detach the controller from the bundle, which the view still holds and
    // can dispatch on.
    EXPECT_EQ(bundle.releaseSignal.numListeners(), 0u);
}

// The instructions follow the intro's end, and the idle timer restarts
// there: the prompt comes a full period after the intro, chosen by the
// releases with paint made so far.
TEST_F(BungeeVineGameViewTest, TheInstructionsFollowTheIntroAndTheIdlePromptCountsReleases) {
    ASSERT_TRUE(view);
    ASSERT_EQ(playing("bungee_vine_intrux_01"), 1);
    double introMs = 0;
    // Steps by 40 ms until the intro is heard no more, so introMs is its length rounded up to a
    // step. The cap of 60000 ends the loop if the intro never finishes.
    for (; playing("bungee_vine_intrux_01") > 0 && introMs < 60000; introMs += 40) clock.advance(40);
    ASSERT_GT(introMs, 0);
    ASSERT_LT(introMs, 16000) << "the intro must end before the first period to show the restart";
    EXPECT_EQ(playing("bungee_vine_intrux1player_01"), 1) << "one player's instructions";
    EXPECT_EQ(playing("bungee_vine_intrux2player_01") + playing("bungee_vine_intrux2player_02"), 0);

    const auto prompts = [&] {
        int n = 0;
        for (const char* id : {"bungee_vine_timeout_01", "bungee_vine_timeout_02", "bungee_vine_timeout_03",
                               "bungee_vine_timeout_04"})
            n += playing(id);
        return n;
    };
    // With an intro of 5000 ms this advances 11000 ms, to 16000 after activation, where a timer
    // that had not restarted would prompt. The next 5000 ms complete the full period counted from
    // the intro's end.
    clock.advance(16000 - introMs);
    EXPECT_EQ(prompts(), 0) << "the first period ran from the intro's end, not from activation";
    clock.advance(introMs);
    EXPECT_EQ(playing("bungee_vine_timeout_01"), 1) << "no release with paint yet";

    auto& bundle = *view->signalsBundle;
    // Two releases with paint change the choice: the prompt of the next period must be one of the
    // other three and no longer the first.
    for (int i = 0; i < 2; ++i) bundle.releaseSignal.dispatch(view->paletteZones().front());
    clock.advance(16000);
    EXPECT_EQ(playing("bungee_vine_timeout_01"), 0);
    EXPECT_EQ(prompts(), 1) << "one of the prompts for a painter";
}

}  // namespace
}  // namespace apptest
