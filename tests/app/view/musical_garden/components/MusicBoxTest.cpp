/*
 * Checks the music box alone: how its tune starts, speeds up, pauses and ends, and how its handle
 * turns. The box under test is a second one beside the garden's own, driven by direct update()
 * calls while the bench moves the clock. Elapsed time and the number of updates are therefore set
 * separately, which lets a test land on an exact millisecond. The end signal is counted in one
 * field that the tests compare after taps and after the tune has run out.
 */
#include <gtest/gtest.h>

#include "GardenFixture.h"
#include "app/view/musical_garden/components/VariableSpeedClipController.h"
#include "runtime/display/Timeline.h"

namespace gardentest {
namespace {

using app::MusicBoxManager;

// Two bumps bring the step to 5 frames. From 21 the next step would be 26, past the 24 frames, so
// the handle starts again at 1.
TEST(VariableSpeedClipControllerTest, A24FrameHandleAtSpeed5CyclesBelowItsLastFrame) {
    auto clip = std::make_shared<runtime::MovieClip>(std::make_shared<runtime::Timeline>(24));
    clip->gotoAndStop(1);
    app::VariableSpeedClipController handle(clip, 2);
    handle.bumpSpeedUp();
    handle.bumpSpeedUp();
    std::vector<int> shown{clip->currentFrame()};
    for (int i = 0; i < 5; ++i) {
        handle.update();
        shown.push_back(clip->currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 6, 11, 16, 21, 1}));
}

// A box of its own over the shipped box art, next to the garden's sounds.
struct MusicBox : GardenFixture {
    MusicBox() {
        box->musicEndSignal.add([this] { ++ends; });
        stage->addChild(boxClip);
        boxClip->setX(300), boxClip->setY(200);
    }
    // `count` updates with the clock standing still.
    void updates(int count) {
        for (int i = 0; i < count; ++i) box->update();
    }
    // To `ms` after the start, then the updates up to the next progress check.
    void checkAt(int64_t ms) {
        // Turns a time since the start into a step of the clock: after a check at 21000, one at
        // 21001 advances 1 ms. Times must therefore rise from call to call. The clock then stands
        // still, so the progress check sees exactly `ms`.
        bench.advance(started + ms - bench.now());
        updates(MusicBoxManager::PROGRESS_CHECK_EVERY);
    }
    void tap() {
        const auto at = centre(*boxClip);
        stage->touchBegin(7, at.x, at.y);
        stage->touchEnd(7, at.x, at.y);
    }
    void startTune() {
        box->activate();
        // Read before the clock moves again, so the offsets given to checkAt() count from the
        // activation.
        started = bench.now();
        box->update();  // the check at update 0
    }

    std::shared_ptr<runtime::MovieClip> boxClip = runtime::AssetLibrary::builtIn().newClip("KitMusicBox");
    std::shared_ptr<MusicBoxManager> box = std::make_shared<MusicBoxManager>(boxClip);
    int ends = 0;
    int64_t started = 0;
};

TEST_F(MusicBox, SpeedsUpStrictlyAfter21000And39500msAndNoThirdTime) {
    startTune();
    // Pairs on both sides of each limit show that the comparison is strict: at 21000 ms the speed
    // is still 1, at 21001 it is 3.
    const std::pair<int64_t, double> rows[] = {{21000, 1}, {21001, 3}, {39500, 3}, {39501, 5}, {41900, 5}};
    for (const auto& [ms, speed] : rows) {
        SCOPED_TRACE(ms);
        checkAt(ms);
        EXPECT_EQ(box->speed(), speed);
    }
}

TEST_F(MusicBox, ATapEndsTheTuneOnceAndLaterTapsDoNothing) {
    startTune();
    bench.advance(5000);
    tap();
    tap();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(box->ended());
    EXPECT_EQ(SM::countSoundsPlayingWithRef(MusicBoxManager::TUNE), 0);
    // A full tune length passes, so an end still pending from the playback would be counted here
    // as a second one.
    bench.advance(TUNE_MS);
    EXPECT_EQ(ends, 1);
    box->unpause();
    EXPECT_EQ(SM::countSoundsPlayingWithRef(MusicBoxManager::TUNE), 0);
}

TEST_F(MusicBox, PlayedOutTheBoxIsBackOnFrame1AndTapsDoNothing) {
    startTune();
    bench.advance(TUNE_MS + 100);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(boxClip->currentFrame(), 1);
    tap();
    EXPECT_EQ(ends, 1);
    const auto pop = std::dynamic_pointer_cast<runtime::MovieClip>(boxClip->getChildByName("popClip"));
    EXPECT_TRUE(pop->visible());
    EXPECT_FALSE(boxClip->getChildByName("anim")->visible());
}

// The 60 s pause is longer than the rest of the tune, yet must not count. After resuming at 30000,
// 9600 ms more give 39600, past the limit of 39500, and another 3000 give 42600, past the end at
// 42000.
TEST_F(MusicBox, APauseAt30sResumesFrom30sAtTheSameSpeed) {
    startTune();
    checkAt(30000);
    ASSERT_EQ(box->speed(), 3);
    box->pause();
    bench.advance(60000);
    EXPECT_EQ(ends, 0);
    box->unpause();
    EXPECT_EQ(SM::countSoundsPlayingWithRef(MusicBoxManager::TUNE), 1);
    EXPECT_NEAR(box->tune()->position(), 30000, 40);
    EXPECT_EQ(box->speed(), 3);
    bench.advance(9600);
    updates(MusicBoxManager::PROGRESS_CHECK_EVERY);
    EXPECT_EQ(box->speed(), 5);
    bench.advance(3000);
    EXPECT_EQ(ends, 1);
}

// The tap already counts as the end, so the later activate() must leave the tune silent.
TEST_F(MusicBox, ATapBeforeTheDelayedStartKeepsTheTuneFromStarting) {
    tap();
    EXPECT_EQ(ends, 1);
    box->activate();
    EXPECT_EQ(SM::countSoundsPlayingWithRef(MusicBoxManager::TUNE), 0);
}

TEST_F(MusicBox, WithoutTheTuneOnlyATapEnds) {
    SM::destroySound(MusicBoxManager::TUNE);
    startTune();
    EXPECT_FALSE(box->tune());
    // Twice the tune's length and 100 updates, enough to reach several progress checks with no
    // tune to ask for its position.
    bench.advance(TUNE_MS * 2);
    updates(100);
    EXPECT_EQ(ends, 0);
    tap();
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace gardentest
