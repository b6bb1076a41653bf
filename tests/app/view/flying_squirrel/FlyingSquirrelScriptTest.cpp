#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/musical_garden/MusicalGardenResultsSceneView.h"

namespace apptest {
namespace {

const std::string SCRIPT = "replay/flying-squirrel.txt";

unsigned score() {
    return std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config)->playerModel()->score();
}

// The committed run: every scene check holds on the way from the hub through
// the game, its pause and its results; the drags by finger and mouse steer
// Bix into fruit that Nuna catches, and the results show the catches. Home
// then leads back to the hub.
TEST(FlyingSquirrelScript, TheRunPlaysFromTheHubToItsResultsAndBack) {
    AppHarness app;
    const std::string script = AppHarness::fixture(SCRIPT);
    EXPECT_EQ(app.replay(script.substr(0, script.find("\ntap 199 123") + 1), 1), std::vector<std::string>{});
    ASSERT_TRUE(app.shown<app::MusicalGardenResultsSceneView>());
    EXPECT_EQ(score(), 10u);
    AppHarness whole;
    EXPECT_EQ(whole.replay(script, 1), std::vector<std::string>{});
    EXPECT_EQ(whole.currentSceneID(), "hub_scene");
}

}  // namespace
}  // namespace apptest
