/*
 * Checks how a titles screen is left, by its animation's end, Space, the skip button or the back
 * key, and that one cause leads to one navigation. toTitles opens the flying squirrel's titles and
 * records the navigation they send in `sent`; other tests use a hub extended with two titles
 * scenes in a row and one that has no exit. Time moves by running loop frames, each of which steps
 * the animation once.
 */
#include "app/view/TitlesSceneView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/view/GameChainFixture.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"
#include "runtime/display/MovieClip.h"

namespace apptest {
namespace {

using app::ConfigurationFiles;

// A titles skin whose animation has a single frame.
constexpr const char* ONE_FRAME_TITLES = R"(<assets>
  <clip name="TitlesSceneSkin">
    <instance symbol="OneFrame" name="anim"/>
    <instance symbol="SkipButton" name="skipButton" x="670" y="390"/>
  </clip>
  <placed name="OneFrame"><shape><rect x="0" y="0" width="720" height="440" fill="#81D4FA"/></shape></placed>
  <placed name="SkipButton" frames="3">
    <label name="up" frame="1"/><label name="over" frame="2"/><label name="disabled" frame="3"/>
    <shape><circle x="0" y="0" radius="30" fill="#1E88E5"/></shape>
  </placed>
</assets>)";

// Two titles screens one after the other, then a plain screen.
std::string hubWithTwoTitles() {
    std::string hub = SHELL_HUB;
    const std::string titles = R"(
    <scene class="bixandnuna.scene.BixNunaBaseScene" sceneID="first_titles" sceneSkinID="TitlesSceneSkin">
      <view id="mainView" class="bixandnuna.view.TitlesSceneView"><navigation signal="skip" id="second_titles"/></view>
    </scene>
    <scene class="bixandnuna.scene.BixNunaBaseScene" sceneID="second_titles" sceneSkinID="TitlesSceneSkin">
      <view id="mainView" class="bixandnuna.view.TitlesSceneView"><navigation signal="skip" id="plain"/></view>
    </scene>
    <scene class="bixandnuna.scene.BixNunaBaseScene" sceneID="titles_going_nowhere" sceneSkinID="TitlesSceneSkin">
      <view id="mainView" class="bixandnuna.view.TitlesSceneView"/>
    </scene>)";
    // The new scenes go in just before the closing tag of the scene that encloses the others, so
    // they become its children. The marker must match SHELL_HUB exactly, line breaks and indents
    // included, since insert throws std::out_of_range on npos.
    hub.insert(hub.find("\n  </scene>\n  <localUI>"), titles);
    return hub;
}

class TitlesSceneViewTest : public GameChainFixture {
protected:
    // The flying squirrel's titles, reached by play on its start screen;
    // `sent` collects the navigation the titles send.
    void toTitles() {
        enter(ConfigurationFiles::FLYING_SQUIRREL_CONFIG);
        // toTitles can run several times in one test. A listener added on each call would record
        // the same navigation more than once and spoil the exactly-once check.
        if (!listening) {
            sceneNamed("FS_titles_scene")->signals->sceneNavigationSignal->add(
                [this](const runtime::XmlElement& node) { sent.push_back(node.attribute("id")); });
            listening = true;
        }
        // Opened after the listener is in place, so that no navigation goes unrecorded.
        go("FS_titles_scene");
        ASSERT_TRUE(shown<app::TitlesSceneView>());
    }

    std::vector<std::string> sent;
    bool listening = false;
};

TEST_F(TitlesSceneViewTest, EachWayOutLeadsToTheIntroExactlyOnce) {
    struct Row {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Row> rows = {
        {"the animation's end",
         [this] {
             // Keeps the clip alive after the scene has changed, because its frame count is read
             // again below.
             const auto anim = shown<app::TitlesSceneView>()->titlesAnim();
             ASSERT_TRUE(anim);
             ASSERT_GT(anim->totalFrames(), 25) << "a few seconds long";
             const int first = anim->currentFrame();
             int updates = 0, lastShown = 0;
             // The limit of 500 ends the loop if the titles never leave, so the test fails instead
             // of hanging.
             while (current() == "FS_titles_scene" && updates < 500) {
                 // Read before the frame runs, so after the loop it holds the frame that was
                 // showing when the last update left the scene.
                 lastShown = anim->currentFrame();
                 loop.runFrame();
                 ++updates;
             }
             EXPECT_EQ(lastShown, anim->totalFrames());
             // From frame 1 of 100, 99 updates reach frame 100 and one more leaves, which makes
             // 100 - 1 + 1 = 100.
             EXPECT_EQ(updates, anim->totalFrames() - first + 1) << "one frame per update, one update on the last";
         }},
        {"Space", [this] { pressKey(runtime::KeyboardEvent::SPACE); }},
        {"the skip button", [this] { tap("skipButton"); }},
    };
    startHub();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sent.clear();
        toTitles();
        row.leave();
        EXPECT_EQ(current(), "FS_intro_scene_1");
        // One more Space and one more frame after leaving: titles that still listened or still
        // stepped would add a second entry to `sent`.
        pressKey(runtime::KeyboardEvent::SPACE);
        loop.runFrame();
        EXPECT_EQ(sent, std::vector<std::string>{"FS_intro_scene_1"});
        go("hub_scene");
    }
}

TEST_F(TitlesSceneViewTest, AOneFrameAnimationLeavesAtTheFirstUpdate) {
    // Set before the hub starts, so that the titles are built with the one-frame skin. The first
    // update then already finds the animation on its last frame.
    testArt = std::make_shared<runtime::AssetLibrary>("one-frame-titles.xml", ONE_FRAME_TITLES);
    startHub();
    toTitles();
    EXPECT_EQ(shown<app::TitlesSceneView>()->titlesAnim()->totalFrames(), 1);
    loop.runFrame();
    EXPECT_EQ(current(), "FS_intro_scene_1");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(TitlesSceneViewTest, PlaysTheTitlesMusicOnceOnItsOwnChannelAndEndsTheStartMusic) {
    startHub();
    enter(ConfigurationFiles::BUNGEE_VINE_CONFIG);
    ASSERT_EQ(playing("narrative_music"), 1);
    go("BG_titles_scene");
    const auto channel = shown()->audioController()->voxManager()->musicSoundChannelID();
    const auto music = playingOn(channel);
    // Stops the test here when the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music.front()->id(), "TitlesMusic");
    EXPECT_EQ(music.front()->loop(), 0);
    EXPECT_EQ(playing("narrative_music"), 0);
}

TEST_F(TitlesSceneViewTest, TheBackKeyLeadsToTheHub) {
    startHub();
    enter(ConfigurationFiles::TEATIME_TABLE_CONFIG);
    go("TT_titles_scene");
    cranix::ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(current(), "hub_scene");
}

TEST_F(TitlesSceneViewTest, OneSpacePressLeavesOneScreenOnly) {
    startHub(hubWithTwoTitles());
    go("first_titles");
    // The second titles screen opens while this key press is still being handled. If it reacted to
    // the same press, the current scene would already be "plain".
    pressKey(runtime::KeyboardEvent::SPACE);
    EXPECT_EQ(current(), "second_titles");
    pressKey(runtime::KeyboardEvent::SPACE);
    EXPECT_EQ(current(), "plain");
}

TEST_F(TitlesSceneViewTest, ADestroyedViewHearsTheStageNoMore) {
    startHub(hubWithTwoTitles());
    go("first_titles");
    auto view = shown<app::TitlesSceneView>();
    // Destroyed directly and not by navigation, so the scene stays current and a late reaction to
    // Space would show as a change of scene.
    view->destroy();
    view.reset();
    loop.runFrame();
    pressKey(runtime::KeyboardEvent::SPACE);
    EXPECT_EQ(current(), "first_titles");
}

TEST_F(TitlesSceneViewTest, WithoutItsSkipElementTheViewCannotLeave) {
    startHub(hubWithTwoTitles());
    go("titles_going_nowhere");
    // The view element has no navigation for the "skip" signal, and leaving reports that by
    // throwing instead of staying silently on the screen.
    EXPECT_THROW(pressKey(runtime::KeyboardEvent::SPACE), std::runtime_error);
}

}  // namespace
}  // namespace apptest
