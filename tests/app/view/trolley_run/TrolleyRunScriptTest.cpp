#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppHarness.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/scroller_game/ScrollerGameController.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "app/view/trolley_run/TrolleyRunCharacter.h"
#include "app/view/trolley_run/TrolleyRunGameView.h"
#include "utils/sound/SoundManager.h"

namespace apptest {
namespace {

unsigned score() {
    return std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config)->playerModel()->score();
}

// The committed trolley run: from the hub through the start screen, the
// titles and the intro into the run, steered by one finger toward all
// eighteen pickups, paused and resumed on the way; the results show the
// eighteen and home leads back to the hub. Each scene is checked as it comes,
// and the round sounds as it goes: the intro and instructions over the
// music, the pickups (Bix's cheer from the third), the bush and the boosts,
// the praise, and the results' cheer for a score of one or more; the rocks
// it steers past stay silent.
TEST(TrolleyRunScript, ARunSteeredToEveryPickupScoresThemAllAndEndsOnTheResults) {
    const std::vector<std::pair<std::string, bool>> sounds = {
        {"TrolleyRunMusic", true},
        {"shopping_trolley_intro_01", true},
        {"shopping_trolley_instruction_single_01", true},
        {"shopping_trolley_instruction_single_02", true},
        {"sfx_collectable_hit", true},
        {"ST_Bix_pick_up_fruit", true},
        {"sfx_obstacle_hit_bush", true},
        {"ST_bush_hit", true},
        {"sfx_trolley_boost", true},
        {"shopping_trolley_encourage_03", true},
        {"shopping_trolley_encourage_04", true},
        {"shopping_trolley_encourage_02", true},
        {"shopping_trolley_encourage_01", false},
        {"sfx_obstacle_hit_stone_01", false},
        {"sfx_obstacle_hit_stone_02", false},
        {"sfx_obstacle_hit_stone_03", false},
        {"ST_Nuna_obstacle_hit_01", false},
        {"ST_Bix_obstacle_hit_01", false},
    };
    std::set<std::string> heard;
    const auto listen = [&] {
        for (const auto& [id, _] : sounds)
            if (utils::SoundManager::countSoundsPlayingWithRef(id) > 0) heard.insert(id);
    };
    const std::string script = AppHarness::fixture("replay/trolley-run.txt");
    const auto results = script.find("expect-scene TR_results_scene");
    const auto split = script.find('\n', results) + 1;
    AppHarness app;
    EXPECT_EQ(app.replay(script.substr(0, split), 1, listen), std::vector<std::string>{});
    EXPECT_EQ(app.currentSceneID(), "TR_results_scene");
    EXPECT_EQ(score(), 18u);
    EXPECT_EQ(app.replay(script.substr(split), 1, listen), std::vector<std::string>{});
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
    for (const auto& [id, played] : sounds) EXPECT_EQ(heard.count(id) > 0, played) << id;
}

// The committed run's way into the game.
void enterTheRun(AppHarness& app) {
    const std::string script = AppHarness::fixture("replay/trolley-run.txt");
    const auto game = script.find("expect-scene TR_game_scene");
    ASSERT_EQ(app.replay(script.substr(0, script.find('\n', game) + 1), 1), std::vector<std::string>{});
    app.frames(10);
}

std::shared_ptr<app::TrolleyRunCharacter> trolley(const AppHarness& app) {
    const auto view = app.shown<app::TrolleyRunGameView>();
    return view ? std::dynamic_pointer_cast<app::TrolleyRunCharacter>(view->controller()->character()) : nullptr;
}

// A drag down by the left mouse button pushes the trolley down as a
// finger's drag does, and the same for up.
TEST(TrolleyRunScript, TheMouseSteersTheTrolleyLikeAFinger) {
    using Phase = AppHarness::Phase;
    const std::vector<std::pair<const char*, std::function<void(AppHarness&, Phase, double)>>> pointers = {
        {"finger", [](AppHarness& app, Phase phase, double y) { app.finger(1, phase, 300, y); }},
        {"mouse", [](AppHarness& app, Phase phase, double y) { app.mouse(phase, 300, y); }},
    };
    std::vector<double> pushed;
    for (const auto& [name, drag] : pointers) {
        AppHarness app;
        enterTheRun(app);
        ASSERT_TRUE(trolley(app)) << name;
        const double before = trolley(app)->physicsBody.linearVelocity().y;
        drag(app, Phase::Down, 200);
        app.frames(1);
        for (double y : {205.0, 210.0, 215.0}) {
            drag(app, Phase::Move, y);
            app.frames(1);
        }
        pushed.push_back(trolley(app)->physicsBody.linearVelocity().y - before);
        EXPECT_GT(pushed.back(), 5) << name << " drags the trolley down";
        drag(app, Phase::Up, 215);
        app.frames(1);
    }
    EXPECT_NEAR(pushed[0], pushed[1], 0.01) << "the mouse and the finger steer alike";
}

// The help overlay's restart builds the run again from the start, score 0,
// with a new level and trolley (and, under AddressSanitizer, nothing of the
// old one is touched).
TEST(TrolleyRunScript, TheHelpOverlaysRestartStartsTheRunAfresh) {
    AppHarness app;
    enterTheRun(app);
    const auto first = trolley(app);
    app.frames(40);
    const double travelled = first->x();
    app.replay("tap 1573 99\nwait 10\nexpect-scene TR_help_scene_player\nwait 1\ntap 960 911\nwait 10\n", 1);
    EXPECT_EQ(app.currentSceneID(), "TR_game_scene");
    const auto second = trolley(app);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_LT(second->x(), travelled);
    EXPECT_EQ(score(), 0u);
    app.frames(60);
    EXPECT_GT(second->x(), travelled) << "the new run rolls on";
}

}  // namespace
}  // namespace apptest
