/*
 * Checks the title screen inside the running scene manager: what plays and shows once it is
 * active, what stays when another scene replaces it, and where its play button leads. Going to
 * another scene stops the title's music but leaves the sound registered.
 */
#include "app/view/main_title/TitleMainView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/audio/StartSceneAudioController.h"
#include "app/view/ScreenFixture.h"
#include "app/view/common/ViewFrameManager.h"
#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/NavigationParams.h"
#include "runtime/display/MovieClip.h"

namespace apptest {
namespace {

using app::TitleMainView;

class TitleMainViewTest : public ScreenFixture {
protected:
    // The view frame is reached through static calls and can outlive a test, so it is put back to
    // "main" for the next one.
    ~TitleMainViewTest() override { app::ViewFrameManager::updateFrameView("main"); }

    void jumpTo(const std::string& sceneID) {
        root->sceneManager()->gotoScene(
            cranix::NavigationParams(sceneID, cranix::BasicTransitionEffector2D::SNAP(), true, false));
    }
};

TEST_F(TitleMainViewTest, ActivationPlaysTheMusicAndShowsTheTitleFrame) {
    // Set to another frame first, so that finding frame 1 afterwards shows that the activation
    // changed it.
    const auto frame = app::ViewFrameManager::updateFrameView("BG");
    startAt("title_main");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music", musicOf("title_main")), 1);
    EXPECT_EQ(frame->currentFrame(), 1);
    EXPECT_EQ(button("title_main", "playButton")->clip()->currentLabel(), "up");
    EXPECT_EQ(button("title_main", "parentsButton")->clip()->currentLabel(), "up");
}

TEST_F(TitleMainViewTest, TheTitlesSoundsStayRegisteredWhenItGoes) {
    startAt("title_main");
    EXPECT_TRUE(std::dynamic_pointer_cast<app::StartSceneAudioController>(
        shown("title_main")->audioController()));
    jumpTo("splash_scene");
    ASSERT_EQ(current(), "splash_scene");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music"), 0) << "its sounds stop";
    EXPECT_TRUE(SM::soundIsRegistered("narrative_music"));
}

TEST_F(TitleMainViewTest, PlayLeadsToTheHub) {
    startAt("title_main");
    press("playButton");
    EXPECT_EQ(current(), "hub_scene");
}

}  // namespace
}  // namespace apptest
