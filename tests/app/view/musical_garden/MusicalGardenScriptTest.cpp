#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/musical_garden/MusicalGardenGameView.h"
#include "app/view/musical_garden/MusicalGardenResultsSceneView.h"
#include "app/view/musical_garden/components/MusicBoxManager.h"
#include "app/view/musical_garden/components/MusicalGardenGameManager.h"
#include "runtime/display/TextField.h"

namespace apptest {
namespace {

const std::string SCRIPT = "replay/musical-garden.txt";

unsigned score() {
    return std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config)->playerModel()->score();
}

std::string scriptUntil(const std::string& marker) { return AppHarness::fixtureUntil(SCRIPT, marker); }

// Before the box is tapped: three seeds are in, and after the help overlay
// the tune plays on from where it stopped.
TEST(MusicalGardenScript, ThreeSeedsPlantedAndTheTuneResumesAfterHelp) {
    AppHarness app;
    EXPECT_EQ(app.replay(scriptUntil("# a tap on the music box"), 1), std::vector<std::string>{});
    const auto view = app.shown<app::MusicalGardenGameView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(score(), 3u);
    EXPECT_EQ(view->gameManager()->waitingToBloom().size(), 3u);
    const auto& box = *view->gameManager()->musicBoxManager;
    ASSERT_TRUE(box.tune());
    EXPECT_FALSE(box.ended());
    const double before = box.tune()->position();
    app.frames(10);
    EXPECT_GT(box.tune()->position(), before);
}

// The whole script: every scene check holds, the results show 3 and home
// leads back to the hub.
TEST(MusicalGardenScript, TheGardenPlaysFromTheHubToItsResults) {
    AppHarness app;
    EXPECT_EQ(app.replay(scriptUntil("tap 199 123"), 1), std::vector<std::string>{});
    const auto results = app.shown<app::MusicalGardenResultsSceneView>();
    ASSERT_TRUE(results);
    EXPECT_EQ(score(), 3u);
    EXPECT_EQ(results->flowers().size(), 3u);
    AppHarness whole;
    EXPECT_EQ(whole.replay(AppHarness::fixture(SCRIPT), 1), std::vector<std::string>{});
    EXPECT_EQ(whole.currentSceneID(), "hub_scene");
}

}  // namespace
}  // namespace apptest
