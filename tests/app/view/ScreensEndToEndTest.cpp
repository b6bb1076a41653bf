#include <gtest/gtest.h>

#include "app/AppHarness.h"
#include "app/model/ConfigurationFiles.h"
#include "runtime/events/KeyboardEvent.h"

namespace apptest {
namespace {

// The splash, title and hub of the real application, touched the way a
// child would, on a 1920 by 1080 screen.
class ScreensEndToEndTest : public ::testing::Test {
protected:
    // Lets the splash run until it gives way, at most five seconds.
    int framesOfTheSplash() {
        int count = 0;
        while (app.currentSceneID() == "splash_scene" && count < 125) {
            app.frames(1);
            ++count;
        }
        return count;
    }
    void toTheHub() {
        framesOfTheSplash();
        app.tap(360, 256);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }

    AppHarness app;
};

TEST_F(ScreensEndToEndTest, TheHugLastsThreeSecondsThenTheTitleShows) {
    EXPECT_EQ(framesOfTheSplash(), 75);
    EXPECT_EQ(app.currentSceneID(), "title_main");
}

TEST_F(ScreensEndToEndTest, PlayLeadsToTheHubBackToTheTitleAndTheBackKeyEndsTheRun) {
    toTheHub();
    app.tap(48, 398);
    EXPECT_EQ(app.currentSceneID(), "title_main");
    app.key(runtime::KeyboardEvent::BACK);
    EXPECT_TRUE(app.loop.exitRequested());
}

TEST_F(ScreensEndToEndTest, TheHiddenVideoButtonTakesNoTapAndTheMoreGateClosesBackToTheHub) {
    toTheHub();
    app.tap(590, 398);
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
    app.tap(672, 398);
    EXPECT_EQ(app.currentSceneID(), "parents_gate_more");
    app.tap(610, 70);
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
}

TEST_F(ScreensEndToEndTest, AGameButtonOpensThatGamesStartScreen) {
    if (!app::ConfigurationFiles::text(app::ConfigurationFiles::BUNGEE_VINE_CONFIG))
        GTEST_SKIP() << "the game configurations are not compiled in yet";
    toTheHub();
    app.tap(150, 150);
    EXPECT_EQ(app.currentSceneID(), "BG_start_scene");
}

}  // namespace
}  // namespace apptest
