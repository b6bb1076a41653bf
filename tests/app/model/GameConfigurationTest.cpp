/*
 * Runs the shipped game configurations through the real scene chain and compares them with what
 * the code expects. Two tests walk the games in gameTable(): one enters each game from the hub,
 * the other opens each of its screens and watches the error count. The third reads the documents
 * alone and compares declared sounds and filter keys with fixed lists. A new game needs a row in
 * gameTable() to be covered by the first two.
 */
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

// The path must be one that is compiled in, because the lookup result is dereferenced unchecked.
// The element returned is the game's outer scene, whose child scenes are the single screens.
XmlElement gameRoot(std::string_view path) { return XmlElement::parse(*ConfigurationFiles::text(path)).child("scene"); }

struct Game {
    std::string_view path;
    std::string prefix, gameScene;
};

// Game scene ids are written out in full because they cannot be derived from the prefix: the one
// for "TT" is "TT_game_scene_feeding", not "TT_game_scene".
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
        // Returning to the hub gives each game the same starting point, so a result does not
        // depend on the order of the table.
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
            // Pause and help screens are recognised by their id alone, so a new modal screen whose
            // id contains neither part would be opened as an ordinary one.
            const bool modal = id.find("_pause_") != std::string::npos || id.find("_help_") != std::string::npos;
            // Modal screens are opened over the game scene, as in play, so that scene has to be
            // showing first.
            if (modal) go(game.gameScene);
            // The count is taken after the game scene is up, so the comparison below covers only
            // what opening this one screen logs.
            const int errors = utils::Debug::errorCount();
            go(id, modal);
            // Stops the test if the jump failed; otherwise the skin check below would look at the
            // view of some other scene.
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

// Each game view declares the collections its audio controller requests,
// and its items' filters test only the keys that controller sets.
TEST_F(GameConfigurationTest, TheGameViewsDeclareTheSoundsTheirCodeRequests) {
    // `collections` is the exact set of sound ids the view must declare. `keys` is an upper limit:
    // a filter may use fewer of them, but no others.
    struct Row {
        std::string_view path;
        const char* scene;
        std::set<std::string> keys;
        std::set<std::string> collections;
    };
    const Row rows[] = {
        {ConfigurationFiles::BUNGEE_VINE_CONFIG, "BG_game_scene", {"singlePlayer", "releaseCount", "char", "up"},
         {"intro", "instructions", "music", "timeout", "painting", "sfx_paintbucket", "bounce", "swinging", "warning"}},
        {ConfigurationFiles::FLOWER_GRABBER_CONFIG, "FG_game_scene", {"singlePlayer", "numFlowers"},
         {"music", "intro", "instructions", "timeout", "sfx_descend", "sfx_ascend", "success_ascent", "fail_ascent",
          "sfx_flower_lob", "sfx_flower_land", "sfx_bix_grabs", "sfx_flower_grab_bix", "sfx_flower_open",
          "sfx_nuna_worried", "fail", "sfx_bix_off_screen"}},
        {ConfigurationFiles::FLYING_SQUIRREL_CONFIG, "FS_game_scene", {"singlePlayer", "collected", "type"},
         {"music", "intro", "instructions", "correct", "incorrect", "timeout", "boost_hit", "boost_reaction", "caught",
          "collectable_caught", "collectable_missed", "collectable_collected", "obstacle_hit", "FS_MonkeyNoiseVoxBoost",
          "panting", "FS_Bix_Fly_bush_hit"}},
        {ConfigurationFiles::TROLLEY_RUN_CONFIG, "TR_game_scene", {"singlePlayer", "collected", "type"},
         {"music", "intro", "instructions", "correct", "incorrect", "timeout", "boost_hit", "boost_reaction", "pickup",
          "putdown", "collide", "trolleySFXPush", "monkeySFXPush", "monkeySFXBush", "monkeySFXObstacleNuna",
          "monkeySFXObstacleBix"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        XmlElement view;
        for (const auto& scene : gameRoot(row.path).children("scene"))
            if (scene.attribute("sceneID") == row.scene) view = scene.child("view");
        // A misspelt scene id in a row leaves the view null, and the test stops here instead of
        // comparing empty sets.
        ASSERT_FALSE(view.isNull());
        // Being a set, this hides an id that is declared twice.
        std::set<std::string> ids;
        for (const auto& sound : view.children("sound")) {
            ids.insert(sound.attribute("id"));
            for (const auto& item : sound.children("sound")) {
                std::string filter = item.attribute("filter");
                // Walks a comma-separated list of key:value pairs. With "up:1,char:b" the first
                // pass reads "up", finds the comma at 4 and goes on at 5; the second reads "char",
                // finds no comma and jumps to the end. An empty filter skips the loop.
                for (size_t at = 0; at < filter.size();) {
                    size_t end = filter.find(',', at);
                    std::string key = filter.substr(at, filter.find(':', at) - at);
                    EXPECT_TRUE(row.keys.contains(key)) << filter;
                    at = end == std::string::npos ? filter.size() : end + 1;
                }
            }
        }
        // Equality works both ways: a sound the code requests but the view lacks fails, and so
        // does a declared one that the row does not list.
        EXPECT_EQ(ids, row.collections);
    }
}

}  // namespace
}  // namespace apptest
