#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"

namespace apptest {
namespace {

unsigned score() {
    return std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config)->playerModel()->score();
}

// The committed trolley run: from the hub through the start screen, the
// titles and the intro into the run, steered by one finger toward all
// eighteen pickups, paused and resumed on the way; the results show the
// eighteen and home leads back to the hub. Each scene is checked as it comes.
TEST(TrolleyRunScript, ARunSteeredToEveryPickupScoresThemAllAndEndsOnTheResults) {
    const std::string script = AppHarness::fixture("replay/trolley-run.txt");
    const auto results = script.find("expect-scene TR_results_scene");
    const auto split = script.find('\n', results) + 1;
    AppHarness app;
    EXPECT_EQ(app.replay(script.substr(0, split), 1), std::vector<std::string>{});
    EXPECT_EQ(app.currentSceneID(), "TR_results_scene");
    EXPECT_EQ(score(), 18u);
    EXPECT_EQ(app.replay(script.substr(split), 1), std::vector<std::string>{});
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
}

}  // namespace
}  // namespace apptest
