/*
 * Checks that a results screen configured to open after its skip shows the play-again state at
 * once, plays the narrative in place of the outro and still delivers its flowers. The fixture
 * edits the game's configuration text in its constructor, so the change is in place before the
 * test body starts the hub and enters the game. The test then moves the manual clock and runs the
 * due timers itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/model/PlayerModel.h"
#include "app/view/GameChainFixture.h"
#include "app/view/musical_garden/MusicalGardenResultsSceneView.h"
#include "runtime/core/Context.h"
#include "runtime/core/Scheduler.h"

namespace apptest {
namespace {

using app::ConfigurationFiles;

// The flying squirrel's configuration with its results view opening in the
// after-skip state.
class ResultsSkipDisplayTest : public GameChainFixture {
protected:
    ResultsSkipDisplayTest() {
        auto& xml = games[std::string(ConfigurationFiles::FLYING_SQUIRREL_CONFIG)];
        const std::string view = R"(class="bixandnuna.view.musical_garden.MusicalGardenResultsSceneView")";
        // The attribute is written straight after the class attribute, so it lands in the same
        // view element. The class text must be present: replace throws std::out_of_range when find
        // returns npos.
        xml.replace(xml.find(view), view.size(), view + R"( skipResultsDisplay="true")");
    }
};

TEST_F(ResultsSkipDisplayTest, TheScreenOpensAfterTheSkipWithTheNarrativeAndTheFlowersStillCome) {
    startHub();
    enter(ConfigurationFiles::FLYING_SQUIRREL_CONFIG);
    bix->playerModel()->setScore(2);
    go("FS_results_scene");
    const auto results = shown<app::MusicalGardenResultsSceneView>();
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->skipResultsDisplay);
    EXPECT_FALSE(results->sceneSkin()->getChildByName("skipClip")->visible());
    EXPECT_TRUE(results->sceneSkin()->getChildByName("playAgainClip")->visible());
    EXPECT_EQ(playing("squirrel_flyer_congrats_01"), 0) << "the narrative cut the outro at once";
    EXPECT_EQ(playing("flying_squirrel_narrative_4"), 1);
    // Two steps with a run after each, so that a timer set during the first run can still come due
    // within the following 250 ms.
    clock.clock().advance(1000);
    runtime::Context::current().scheduler().runDue();
    clock.clock().advance(250);
    runtime::Context::current().scheduler().runDue();
    EXPECT_EQ(results->flowers().size(), 2u);
}

}  // namespace
}  // namespace apptest
