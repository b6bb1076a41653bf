/*
 * Plays small clips from an inline asset library through AnimController and compares the frames
 * shown, update by update. A test asks the fixture for a controller, makes a request such as
 * playLabel, then lets run() step it and collect frame numbers, so an expected list reads as a
 * timeline. The request itself shows the first frame, which is why lists begin one frame later. In
 * nested mode the outer clip stands on the labelled frame while its child is stepped, so those
 * tests watch the child.
 */
#include "app/utils/AnimController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "utils/log/LogCapture.h"

namespace app {
namespace {

using Frames = std::vector<int>;

// In Short, frame 1 has no label, and the labels split the rest into 2-4, 5-9 and 10-12. Nested
// and NestedAnim put children of different lengths under the same instance name on different
// frames, so a stale child would show up as a wrong count. Holey has no child on its second frame.
constexpr const char* CLIPS = R"(<assets>
  <clip name="Plain" frames="20"><label name="idle" frame="1"/><label name="hit" frame="10"/></clip>
  <clip name="Short" frames="12">
    <label name="blink" frame="2"/><label name="walk" frame="5"/><label name="end" frame="10"/>
  </clip>
  <clip name="Steps" frames="3"><label name="a" frame="1"/><label name="b" frame="2"/><label name="c" frame="3"/></clip>
  <clip name="Unlabelled" frames="4"/>
  <clip name="Child4" frames="4"/>
  <clip name="Child3" frames="3"/>
  <clip name="Nested" frames="3">
    <label name="wave" frame="1"/><label name="jump" frame="2"/>
    <instance symbol="Child4" name="clip" from="1" to="1"/>
    <instance symbol="Child3" name="clip" from="2" to="3"/>
  </clip>
  <clip name="NestedAnim" frames="2">
    <label name="idle" frame="1"/><label name="throw" frame="2"/>
    <instance symbol="Child3" name="anim" from="1" to="1"/>
    <instance symbol="Child4" name="anim" from="2" to="2"/>
  </clip>
  <clip name="Holey" frames="2">
    <label name="full" frame="1"/><label name="empty" frame="2"/>
    <instance symbol="Child3" name="clip" from="1" to="1"/>
  </clip>
</assets>)";

class AnimControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<runtime::MovieClip> clip(const char* name) { return library.newClip(name); }

    // Turns stepping on, because a fresh controller ignores update() until enableUpdate() is
    // called. Tests about that waiting state build AnimController directly.
    std::unique_ptr<AnimController> controller(const char* name, bool nested = false,
                                               const std::string& child = "clip") {
        auto made = std::make_unique<AnimController>(clip(name), nested, child);
        made->enableUpdate();
        return made;
    }

    // The frame shown after each of `updates` updates.
    static Frames run(AnimController& anim, int updates, const runtime::MovieClip* shown = nullptr) {
        if (!shown) shown = anim.clip().get();
        Frames frames;
        for (int i = 0; i < updates; ++i) {
            anim.update();
            frames.push_back(shown->currentFrame());
        }
        return frames;
    }

    // Looks among the children of the frame now shown, so call it after the request that moves the
    // outer clip. The result is null when the child found is not a MovieClip.
    static std::shared_ptr<runtime::MovieClip> child(const AnimController& anim, const std::string& name = "clip") {
        return std::dynamic_pointer_cast<runtime::MovieClip>(anim.clip()->getChildByName(name));
    }

    runtime::ManualContext context;
    utils::LogCapture log;
    runtime::AssetLibrary library{"assets/test/Anim.xml", CLIPS};
};

TEST_F(AnimControllerTest, PlainLabelsCoverTheirFramesUpToTheNextLabel) {
    struct Case {
        const char* clip;
        const char* label;
        int start, end;
    };
    // A range ends one frame before the next label, and the last one ends with the clip: walk at 5
    // ends at 10 - 1 = 9, end at 10 runs to frame 12 of 12.
    const Case cases[] = {{"Plain", "idle", 1, 9}, {"Plain", "hit", 10, 20},  {"Short", "blink", 2, 4},
                          {"Short", "walk", 5, 9}, {"Short", "end", 10, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto anim = controller(c.clip);
        const auto& entry = anim->frameLabelData().at(c.label);
        EXPECT_EQ(entry.startFrame(), c.start);
        EXPECT_EQ(entry.endFrame(), c.end);
        EXPECT_EQ(entry.nestedAnimStartFrame(), -1);
        EXPECT_EQ(entry.nestedAnimEndFrame(), -1);
    }
    EXPECT_TRUE(controller("Unlabelled")->frameLabelData().empty());
    EXPECT_EQ(controller("Plain")->frameLabelData().at("hit").toString(),
              "name: hit start frame: 10 end frame: 20 nested anim start frame: -1 nested anim end frame: -1");
}

TEST_F(AnimControllerTest, ConstructionShowsFrameOneStopped) {
    auto raw = clip("Plain");
    raw->gotoAndPlay(7);
    AnimController anim(raw);
    EXPECT_EQ(raw->currentFrame(), 1);
    EXPECT_FALSE(raw->isPlaying());
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FALSE(anim.updateEnabled());
}

TEST_F(AnimControllerTest, EveryFrameOfARangeShowsForOneUpdateThenItCompletesOnce) {
    const auto anim = controller("Short");
    int completed = 0;
    anim->playLabel("walk", false, [&] { ++completed; });
    EXPECT_EQ(anim->clip()->currentFrame(), 5);
    // Four updates go from 5 to 9, but reaching the end frame does not complete the range: frame 9
    // gets its own update, and the fifth one calls back. The two after that must neither move nor
    // call again.
    EXPECT_EQ(run(*anim, 4), (Frames{6, 7, 8, 9}));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(run(*anim, 3), (Frames{9, 9, 9}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->clip()->isPlaying());
}

TEST_F(AnimControllerTest, OneFrameRangeCompletesOnTheNextUpdate) {
    const auto anim = controller("Steps");
    int completed = 0;
    anim->playLabel("b", false, [&] { ++completed; });
    EXPECT_EQ(run(*anim, 2), (Frames{2, 2}));
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimControllerTest, LoopGoesFromTheEndBackToTheStartAndNeverCallsBack) {
    const auto anim = controller("Short");
    int completed = 0;
    anim->playLabel("blink", true, [&] { ++completed; });
    EXPECT_EQ(run(*anim, 7), (Frames{3, 4, 2, 3, 4, 2, 3}));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimControllerTest, CallbackMayStartAnotherLabelWithItsOwnCallback) {
    const auto anim = controller("Short");
    std::vector<std::string> calls;
    anim->playLabel("end", false, [&] {
        calls.push_back("end done");
        anim->playLabel("blink", false, [&] { calls.push_back("blink done"); });
    });
    // Starting at 10, two updates reach 12 and the third completes. Its callback starts blink, so
    // that same update already shows 2, and the sixth completes blink at 4. A controller that
    // cleared its callback after calling it would lose the new one, and "blink done" would be
    // missing.
    EXPECT_EQ(run(*anim, 7), (Frames{11, 12, 2, 3, 4, 4, 4}));
    EXPECT_EQ(calls, (std::vector<std::string>{"end done", "blink done"}));
}

TEST_F(AnimControllerTest, RandomStartDrawsAnyFrameOfTheRangeButTheEnd) {
    context.context().setRandom(std::make_shared<runtime::SeededRandom>(7));
    const auto anim = controller("Short");
    std::set<int> starts;
    // With even draws over the four frames 5 to 8, sixty of them leave a chance of roughly one in
    // eight million of missing one, and the seed makes the outcome repeat from run to run.
    for (int i = 0; i < 60; ++i) {
        anim->playFrom("walk", false, true);
        starts.insert(anim->clip()->currentFrame());
    }
    EXPECT_EQ(starts, (std::set<int>{5, 6, 7, 8}));
}

TEST_F(AnimControllerTest, FrameNumbersPlayTheWholeClipFromTheClampedFrame) {
    const auto anim = controller("Short");
    anim->playLabel("walk");
    anim->playFrom(11);
    EXPECT_FALSE(anim->currentFrameLabel());
    EXPECT_EQ(run(*anim, 3), (Frames{12, 12, 12}));
    anim->playFrom(99);
    EXPECT_EQ(anim->clip()->currentFrame(), 12);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimControllerTest, FrameNumberBelowOneKeepsOnlyLoopAndCallback) {
    const auto anim = controller("Short");
    anim->playLabel("walk");
    run(*anim, 1);
    for (const int frame : {0, -3}) {
        // A frame below 1 names no place to go: frame 6 and the label walk stay, while the loop
        // flag and the callback are replaced.
        anim->playFrom(frame, true, false, [] {});
        EXPECT_EQ(anim->clip()->currentFrame(), 6);
        EXPECT_TRUE(anim->isPlaying());
        EXPECT_EQ(anim->currentFrameLabel()->name(), "walk");
        EXPECT_TRUE(anim->loop);
        EXPECT_TRUE(anim->onCompleteCallback);
    }
}

TEST_F(AnimControllerTest, RequestsWhileSteppingIsOffShowTheFirstFrameAndWait) {
    AnimController anim(clip("Short"));
    // The request shows frame 5 at once although updates are ignored, and enabling them later goes
    // on to 6 without a new request.
    anim.playLabel("walk");
    EXPECT_EQ(run(anim, 3), (Frames{5, 5, 5}));
    anim.enableUpdate();
    EXPECT_EQ(run(anim, 1), (Frames{6}));
    anim.disableUpdate();
    EXPECT_EQ(run(anim, 1), (Frames{6}));
}

TEST_F(AnimControllerTest, StopAtShowsTheFrameWithoutPlayingAndStopDropsTheCallback) {
    const auto anim = controller("Plain");
    anim->stopAt("hit");
    EXPECT_EQ(anim->clip()->currentFrame(), 10);
    EXPECT_EQ(run(*anim, 2), (Frames{10, 10}));
    anim->stopAt(4);
    EXPECT_EQ(anim->clip()->currentFrame(), 4);
    EXPECT_FALSE(anim->isPlaying());

    int completed = 0;
    anim->playLabel("idle", true, [&] { ++completed; });
    anim->stop();
    EXPECT_FALSE(anim->loop);
    EXPECT_FALSE(anim->onCompleteCallback);
    anim->play(false);
    // With idle shown at frame 1, the 19th update reaches frame 20 and the 20th completes, so a
    // callback that survived stop() would be counted.
    run(*anim, 20);
    EXPECT_EQ(completed, 0);
}

TEST_F(AnimControllerTest, PlayResumesOverTheWholeClipKeepingTheCallback) {
    const auto anim = controller("Short");
    int completed = 0;
    anim->playLabel("walk", false, [&] { ++completed; });
    run(*anim, 1);
    // Replaces walk's range 5-9 with the whole clip but leaves the callback in place, so from 6 it
    // passes 9 and completes on the seventh update, at 12.
    anim->play(false);
    EXPECT_EQ(run(*anim, 7), (Frames{7, 8, 9, 10, 11, 12, 12}));
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimControllerTest, MissingLabelWarnsStopsAndForgetsItsCallback) {
    const auto anim = controller("Short");
    anim->playLabel("walk");
    run(*anim, 2);
    int completed = 0;
    anim->playLabel("run", false, [&] { ++completed; });
    EXPECT_TRUE(log.contains("Frame label: \"run\" not found!"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->clip()->currentFrame(), 7);
    // A later, unrelated play must not end in the failed request's callback.
    anim->play(false);
    run(*anim, 10);
    EXPECT_EQ(completed, 0);
}

TEST_F(AnimControllerTest, NestedTableHasOneEntryPerLabelledFrameWithTheChildsFrames) {
    const auto anim = controller("Nested", true);
    const auto& wave = anim->frameLabelData().at("wave");
    const auto& jump = anim->frameLabelData().at("jump");
    // The outer range is the single labelled frame and the nested one spans the child shown there:
    // 1-4 for Child4, 1-3 for Child3. Frame 3 of Nested carries no label, so it adds no entry and
    // does not widen jump.
    EXPECT_EQ(wave.toString(), "name: wave start frame: 1 end frame: 1 nested anim start frame: 1 nested anim end frame: 4");
    EXPECT_EQ(jump.toString(), "name: jump start frame: 2 end frame: 2 nested anim start frame: 1 nested anim end frame: 3");
    EXPECT_EQ(anim->frameLabelData().size(), 2u);
    // The table holds the length of frame 2's child, yet afterwards the clip must be back on frame
    // 1, with the child there stopped.
    EXPECT_EQ(anim->clip()->currentFrame(), 1);
    EXPECT_EQ(child(*anim)->currentFrame(), 1);
    EXPECT_FALSE(child(*anim)->isPlaying());
}

TEST_F(AnimControllerTest, NestedModeStepsTheStatesChild) {
    const auto anim = controller("NestedAnim", true, "anim");
    int completed = 0;
    anim->playLabel("throw", false, [&] { ++completed; });
    EXPECT_EQ(anim->clip()->currentFrame(), 2);
    const auto anim4 = child(*anim, "anim");
    EXPECT_EQ(anim4->totalFrames(), 4);
    // The child was fetched after playLabel because Child4 is on the outer clip's second frame
    // alone. It starts at 1, reaches 4 on the third update and completes on the fourth.
    EXPECT_EQ(run(*anim, 5, anim4.get()), (Frames{2, 3, 4, 4, 4}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(anim->clip()->currentFrame(), 2);

    anim->playLabel("idle", true);
    EXPECT_EQ(run(*anim, 4, child(*anim, "anim").get()), (Frames{2, 3, 1, 2}));
}

TEST_F(AnimControllerTest, NestedStateAskedForAgainRestartsItsAnimation) {
    const auto anim = controller("Nested", true);
    int completed = 0;
    std::function<void()> again = [&] {
        if (++completed < 2) anim->playLabel("jump", false, again);
    };
    anim->playLabel("jump", false, again);
    const auto three = child(*anim);
    // The outer clip is already on frame 2, so the restart must rewind the child itself: the third
    // update completes and shows 1 again, and the sixth completes for good.
    EXPECT_EQ(run(*anim, 6, three.get()), (Frames{2, 3, 1, 2, 3, 3}));
    EXPECT_EQ(completed, 2);
}

TEST_F(AnimControllerTest, NestedFrameWithoutItsChildWarnsInsteadOfCrashing) {
    const auto anim = controller("Holey", true);
    EXPECT_EQ(anim->frameLabelData().size(), 2u);
    int completed = 0;
    anim->playLabel("empty", false, [&] { ++completed; });
    EXPECT_TRUE(log.contains("Nested animation with instance name: \"clip\" not found!"));
    EXPECT_FALSE(anim->isPlaying());
    anim->play(false);
    run(*anim, 3);
    EXPECT_EQ(completed, 0);

    anim->playLabel("full");
    EXPECT_EQ(run(*anim, 3, child(*anim).get()), (Frames{2, 3, 3}));
}

TEST_F(AnimControllerTest, WholeClipRequestsInNestedModePlayTheShownChild) {
    const auto anim = controller("Nested", true);
    anim->playFrom(1);
    // With no label given, the child on frame 1 plays its own four frames and the fourth update
    // completes.
    EXPECT_EQ(run(*anim, 4, child(*anim).get()), (Frames{2, 3, 4, 4}));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimControllerTest, DestroyDropsEverythingAndLaterCallsDoNothing) {
    auto raw = clip("Short");
    AnimController anim(raw);
    anim.enableUpdate();
    anim.playLabel("walk", true, [] {});
    anim.destroy();
    EXPECT_EQ(anim.clip(), nullptr);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FALSE(anim.currentFrameLabel());
    EXPECT_TRUE(anim.frameLabelData().empty());
    EXPECT_FALSE(anim.onCompleteCallback);
    anim.update();
    anim.playLabel("walk");
    anim.play();
    // The clip stays where playLabel had put it before destroy(); the calls made afterwards must
    // not reach it.
    EXPECT_EQ(raw->currentFrame(), 5);
    EXPECT_FALSE(raw->isPlaying());
}

}  // namespace
}  // namespace app
