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

const std::string SCRIPT = "replay/flower-grabber.txt";

std::string scriptUntil(const std::string& marker) { return AppHarness::fixtureUntil(SCRIPT, marker); }

// The whole round as the headless runner plays it: every scene check holds,
// the results show the five flowers of the vase, and home leads to the hub.
TEST(FlowerGrabScript, EverySpotFilledLeadsToTheResultsWithTheScoreAndHome) {
    AppHarness app;
    EXPECT_EQ(app.replay(scriptUntil("tap 199 123"), 1), std::vector<std::string>{});
    const auto results = app.shown<app::MusicalGardenResultsSceneView>();
    ASSERT_TRUE(results);
    const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
    EXPECT_EQ(config->playerModel()->score(), 5u);
    app.frames(60);
    EXPECT_EQ(results->flowers().size(), 5u);
    AppHarness whole;
    EXPECT_EQ(whole.replay(AppHarness::fixture(SCRIPT), 1), std::vector<std::string>{});
    EXPECT_EQ(whole.currentSceneID(), "hub_scene");
}

}  // namespace
}  // namespace apptest
