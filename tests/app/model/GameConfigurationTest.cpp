#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/ConfigurationFiles.h"
#include "app/view/GameChainFixture.h"
#include "runtime/xml/XmlElement.h"
#include "utils/log/Debug.h"

namespace apptest {
namespace {

using app::ConfigurationFiles;
using runtime::XmlElement;

XmlElement gameRoot(std::string_view path) { return XmlElement::parse(*ConfigurationFiles::text(path)).child("scene"); }

struct Game {
    std::string_view path;
    std::string prefix, gameScene;
};

const std::vector<Game>& gameTable() {
    static const std::vector<Game> table = {
        {ConfigurationFiles::BUNGEE_VINE_CONFIG, "BG", "BG_game_scene"},
        {ConfigurationFiles::FLOWER_GRABBER_CONFIG, "FG", "FG_game_scene"},
        {ConfigurationFiles::FLYING_SQUIRREL_CONFIG, "FS", "FS_game_scene"},
        {ConfigurationFiles::MUSICAL_GARDEN_CONFIG, "MG", "MG_game_scene"},
        {ConfigurationFiles::TEATIME_TABLE_CONFIG, "TT", "TT_game_scene_feeding"},
        {ConfigurationFiles::TROLLEY_RUN_CONFIG, "TR", "TR_game_scene"},
    };
    return table;
}

class GameConfigurationTest : public GameChainFixture {};

// What the build's configuration check cannot see: each game, entered by
// the path the hub's button names, shows its start screen under its prefix.
// (The way through each chain is played in GameChainEndToEndTest.)
TEST_F(GameConfigurationTest, EachGameEntersItsStartScreenUnderItsPrefix) {
    startHub();
    for (const auto& game : gameTable()) {
        SCOPED_TRACE(game.prefix);
        enter(game.path);
        EXPECT_EQ(current(), game.prefix + "_start_scene");
        EXPECT_EQ(bix->uniqueGamePrefix, game.prefix);
        go("hub_scene");
    }
}

TEST_F(GameConfigurationTest, EveryScreenOfEveryGameBuildsItsSkinAndButtons) {
    startHub();
    for (const auto& game : gameTable()) {
        enter(game.path);
        for (const auto& scene : gameRoot(game.path).children("scene")) {
            const auto id = scene.attribute("sceneID");
            SCOPED_TRACE(id);
            const bool modal = id.find("_pause_") != std::string::npos || id.find("_help_") != std::string::npos;
            if (modal) go(game.gameScene);
            const int errors = utils::Debug::errorCount();
            go(id, modal);
            ASSERT_EQ(current(), id);
            // The help view finds its own skin when handed the default one.
            if (!scene.attribute("sceneSkinID").empty()) {
                EXPECT_TRUE(shown()->sceneSkin());
            }
            EXPECT_EQ(utils::Debug::errorCount(), errors);
            go("hub_scene");
        }
    }
}

// Each game view whose audio controller requests collections by id
// declares exactly those, and its items' filters test only the keys that
// controller sets.
TEST_F(GameConfigurationTest, GameViewsDeclareTheSoundsTheirCodeRequests) {
    struct Case {
        std::string_view path;
        std::string scene;
        std::set<std::string> collections;
        std::set<std::string> filterKeys;
    };
    const std::set<std::string> scroller = {"music", "intro", "instructions", "correct", "incorrect", "timeout",
                                            "boost_hit", "boost_reaction"};
    auto with = [](std::set<std::string> ids, std::initializer_list<std::string> more) {
        ids.insert(more);
        return ids;
    };
    const Case cases[] = {
        {ConfigurationFiles::BUNGEE_VINE_CONFIG, "BG_game_scene",
         {"intro", "instructions", "music", "timeout", "painting", "sfx_paintbucket", "bounce", "swinging", "warning"},
         {"singlePlayer", "releaseCount", "char", "up"}},
        {ConfigurationFiles::FLYING_SQUIRREL_CONFIG, "FS_game_scene",
         with(scroller, {"caught", "collectable_caught", "collectable_missed", "collectable_collected", "obstacle_hit",
                         "FS_MonkeyNoiseVoxBoost", "panting", "FS_Bix_Fly_bush_hit"}),
         {"singlePlayer", "collected", "type"}},
        {ConfigurationFiles::TROLLEY_RUN_CONFIG, "TR_game_scene",
         with(scroller, {"pickup", "putdown", "collide", "trolleySFXPush", "monkeySFXPush", "monkeySFXBush",
                         "monkeySFXObstacleNuna", "monkeySFXObstacleBix"}),
         {"singlePlayer", "collected", "type"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        XmlElement view;
        for (const auto& scene : gameRoot(c.path).children("scene"))
            if (scene.attribute("sceneID") == c.scene) view = scene.child("view");
        ASSERT_FALSE(view.isNull());
        std::set<std::string> ids;
        for (const auto& sound : view.children("sound")) {
            ids.insert(sound.attribute("id"));
            for (const auto& item : sound.children("sound")) {
                std::string filter = item.attribute("filter");
                for (size_t at = 0; at < filter.size();) {
                    size_t end = filter.find(',', at);
                    std::string key = filter.substr(at, filter.find(':', at) - at);
                    EXPECT_TRUE(c.filterKeys.contains(key)) << filter;
                    at = end == std::string::npos ? filter.size() : end + 1;
                }
            }
        }
        EXPECT_EQ(ids, c.collections);
    }
}

}  // namespace
}  // namespace apptest
