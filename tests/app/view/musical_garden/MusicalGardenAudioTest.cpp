#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "runtime/core/Random.h"
#include "utils/sound/SoundManager.h"

namespace apptest {
namespace {

using SM = utils::SoundManager;
using Phase = AppHarness::Phase;

// The garden reached through the committed script (two players), with every
// draw of the random source 0 (so each planting asks for praise); the
// sounds that started are gathered frame by frame.
class MusicalGardenAudio : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string script = AppHarness::fixture("replay/musical-garden.txt");
        ASSERT_EQ(app.replay(script.substr(0, script.find("\n# the first hole") + 1), 1), std::vector<std::string>{});
        ASSERT_EQ(app.currentSceneID(), "MG_game_scene");
        app.context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::vector<double>{0.0}));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.frames(1);
            for (const char* id : WATCHED)
                if (SM::countSoundsPlayingWithRef(id) > 0) heard.insert(id);
        }
    }
    void drag(runtime::Point from, runtime::Point to) {
        app.finger(++finger, Phase::Down, from.x, from.y);
        frames(1);
        app.finger(finger, Phase::Move, to.x, to.y);
        frames(1);
        app.finger(finger, Phase::Up, to.x, to.y);
        frames(1);
    }
    bool played(const std::string& id) const { return heard.count(id) > 0; }

    static constexpr const char* WATCHED[] = {
        "musical_garden_intro",        "musical_garden_instruction_dual_01", "musical_garden_instruction_dual_02",
        "musical_garden_encourage_01", "sfx_seed_place",                     "sfx_trowel_digs",
        "musical_garden_timeout_01",   "musical_garden_timeout_02",          "sfx_musicbox_opens"};
    static constexpr runtime::Point TROWEL{60, 98};
    static constexpr runtime::Point HOLE_1{150, 270};
    static constexpr runtime::Point HOLE_2{235, 270};
    static constexpr runtime::Point SEED_1{60, 410};
    static constexpr runtime::Point SEED_2{128, 410};
    static constexpr runtime::Point BOX{620, 215};

    AppHarness app;
    std::set<std::string> heard;
    int finger = 10;
};

// A dig during the intro: the intro runs out and no instructions follow. A
// planting while it speaks is praised only once the voice channel is free.
TEST_F(MusicalGardenAudio, ADigInTheIntroStopsTheInstructionsAndPraiseWaitsForAFreeVoice) {
    drag(TROWEL, HOLE_1);
    drag(SEED_1, HOLE_1);
    ASSERT_GT(SM::countSoundsPlayingWithRef("musical_garden_intro"), 0);
    frames(1);
    EXPECT_TRUE(played("sfx_trowel_digs"));
    EXPECT_TRUE(played("sfx_seed_place"));
    frames(100);
    EXPECT_FALSE(played("musical_garden_encourage_01"));
    EXPECT_FALSE(played("musical_garden_instruction_dual_01"));
    EXPECT_FALSE(played("musical_garden_instruction_dual_02"));
    frames(20);
    drag(TROWEL, HOLE_2);
    frames(20);
    drag(SEED_2, HOLE_2);
    frames(2);
    EXPECT_TRUE(played("musical_garden_encourage_01"));
}

// Idle prompts come every 20 s during play and never after the tune's end:
// 22 s after the last planting, the tune ended at 15 s, none has come.
TEST_F(MusicalGardenAudio, IdlePromptsEndForGoodWithTheTune) {
    frames(25 * 25);
    EXPECT_TRUE(played("musical_garden_timeout_01") || played("musical_garden_timeout_02"));
    drag(TROWEL, HOLE_1);
    frames(20);
    drag(SEED_1, HOLE_1);
    heard.clear();
    frames(25 * 15);
    app.touch(BOX.x, BOX.y);
    frames(1);
    EXPECT_TRUE(played("sfx_musicbox_opens"));
    frames(185);
    EXPECT_EQ(app.currentSceneID(), "MG_game_scene");
    EXPECT_FALSE(played("musical_garden_timeout_01"));
    EXPECT_FALSE(played("musical_garden_timeout_02"));
}

}  // namespace
}  // namespace apptest
