#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/view/GameSceneView.h"
#include "app/view/IntroSceneView.h"

namespace apptest {
namespace {

// The committed script of the intro and the help overlay replays through
// the real application with every scene check holding.
TEST(GameOverlaysScript, TheIntroAndTheHelpOverlayPlayAsScripted) {
    AppHarness app;
    EXPECT_EQ(app.replay(AppHarness::fixture("replay/intro-help-restart.txt"), 1), std::vector<std::string>{});
    EXPECT_EQ(app.currentSceneID(), "FS_game_scene");
    EXPECT_TRUE(app.shown<app::GameSceneView>());
}

// The same script stopped before its last skip: the intro is still on its
// third panel, so the two skips before it each moved on one panel.
TEST(GameOverlaysScript, EachScriptedSkipMovesOnOnePanel) {
    const std::string script = AppHarness::fixture("replay/intro-help-restart.txt");
    const auto third = script.find("key 32", script.find("tap 1745 982"));
    AppHarness app;
    EXPECT_EQ(app.replay(script.substr(0, third), 1), std::vector<std::string>{});
    const auto intro = app.shown<app::IntroSceneView>();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->panelsLeft(), 0u);
}

}  // namespace
}  // namespace apptest
