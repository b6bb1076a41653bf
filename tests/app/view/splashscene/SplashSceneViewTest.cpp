/*
 * Covers the splash screen, whose hug animation plays to its last frame and then sends the "next"
 * navigation. Some tests run the splash as a scene, frame by frame, while others build a loose
 * view, place the animation by hand and call update() themselves. For a loose view, the navigation
 * it sends ends up as ids in sent.
 */
#include "app/view/splashscene/SplashSceneView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/view/ScreenFixture.h"
#include "cranix/scene/SceneSignals.h"
#include "runtime/display/MovieClip.h"

namespace apptest {
namespace {

using app::SplashSceneView;

class SplashSceneViewTest : public ScreenFixture {
protected:
    // A splash view built outside any scene; the ids of the navigation
    // elements it sends are collected.
    SplashSceneViewTest() {
        signals->sceneNavigationSignal->add(
            [this](const runtime::XmlElement& node) { sent.push_back(node.attribute("id")); });
    }
    // The view is kept in loose so that the destructor can destroy it if a test stops early. A
    // second call replaces that pointer, so a test making several views destroys each one itself.
    std::shared_ptr<SplashSceneView> makeSplash(const std::string& skin, const std::string& xml) {
        loose = std::make_shared<SplashSceneView>(
            runtime::XmlElement::parse(xml), config,
            std::make_shared<cranix::AssetProvider>(runtime::AssetLibrary::builtIn()), signals,
            std::make_shared<utils::SubtitleManager>(), skin, "splash_scene:mainView");
        loose->init();
        return loose;
    }
    ~SplashSceneViewTest() override {
        if (loose) loose->destroy();
    }

    std::shared_ptr<cranix::SceneSignals> signals = std::make_shared<cranix::SceneSignals>();
    std::shared_ptr<SplashSceneView> loose;
    std::vector<std::string> sent;
};

constexpr const char* NEXT_VIEW = R"(<view id="mainView"><navigation signal="next" id="title_main"/></view>)";

TEST_F(SplashSceneViewTest, TheHugPlaysOnItsOwnWhileTheSkinStaysStillThenTheTitleFollows) {
    startAt("splash_scene");
    const auto splash = shown<SplashSceneView>("splash_scene");
    ASSERT_TRUE(splash);
    const auto hug = splash->animation();
    ASSERT_TRUE(hug);
    EXPECT_EQ(hug, splash->sceneSkin()->getChildByName("hugAnim"));
    EXPECT_EQ(hug->totalFrames(), 75) << "3 s at 25 frames a second";
    EXPECT_FALSE(std::dynamic_pointer_cast<runtime::MovieClip>(splash->sceneSkin())->isPlaying());

    // Frame 1 stays for the first of these steps, so 74 steps reach frame 74 and the scene has not
    // changed yet.
    frames(hug->totalFrames() - 1);
    EXPECT_EQ(hug->currentFrame(), hug->totalFrames() - 1) << "frame 1 shows for a frame, then one a frame";
    EXPECT_EQ(current(), "splash_scene");
    frames(1);
    // splash and hug are held by the test, so they can still be asked about their state after the
    // scene has gone.
    EXPECT_EQ(current(), "title_main") << "on the frame that shows the last picture";
    EXPECT_TRUE(splash->isDestroyed());
    EXPECT_FALSE(hug->isPlaying()) << "the hug stops on its last frame";
}

TEST_F(SplashSceneViewTest, TheSplashPlaysItsMusic) {
    startAt("splash_scene");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("TitlesMusic", musicOf("splash_scene")), 1);
}

TEST_F(SplashSceneViewTest, OnlyTheFirstUpdateOnTheLastFrameMovesOnAndUpdatesGoOff) {
    const auto splash = makeSplash("SplashSceneSkin", NEXT_VIEW);
    const auto hug = splash->animation();
    hug->gotoAndStop(hug->totalFrames() - 1);
    splash->update();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(splash->updateEnabled());

    hug->gotoAndStop(hug->totalFrames());
    splash->update();
    EXPECT_FALSE(splash->updateEnabled());
    // Called by hand although updates are off, to show that a repeated call on the last frame
    // sends no second navigation.
    splash->update();
    EXPECT_EQ(sent, (std::vector<std::string>{"title_main"}));
}

TEST_F(SplashSceneViewTest, WithoutAnAnimationOrANextElement) {
    struct Row {
        const char* skin;
        const char* view;
        std::vector<std::string> sent;
        const char* warning;
    };
    const std::vector<Row> rows = {
        {"ParentsSceneSkin", NEXT_VIEW, {"title_main"}, "no clip hugAnim in the skin: the splash moves on at once"},
        {"SplashSceneSkin", R"(<view id="mainView"/>)", {}, "no navigation element next to move on with"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.skin);
        sent.clear();
        // Both records are emptied for each row, so that a warning or an id from the row before
        // cannot satisfy this one.
        capture.clear();
        const auto splash = makeSplash(row.skin, row.view);
        // The other skin has no hugAnim, so there is no animation to move. Frame 75 is the last
        // one, where the splash tries to move on.
        if (std::string(row.skin) == "SplashSceneSkin") splash->animation()->gotoAndStop(75);
        splash->update();
        EXPECT_EQ(sent, row.sent);
        EXPECT_FALSE(splash->updateEnabled());
        EXPECT_TRUE(capture.contains(row.warning));
        splash->destroy();
    }
}

}  // namespace
}  // namespace apptest
