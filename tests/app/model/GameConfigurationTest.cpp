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
using Lines = std::vector<std::string>;

XmlElement gameRoot(std::string_view path) { return XmlElement::parse(*ConfigurationFiles::text(path)).child("scene"); }

// "name=value" for each attribute but the skipped ones, in document order.
std::string attributesOf(const XmlElement& node, const std::set<std::string>& skip) {
    std::string text;
    for (const auto& [name, value] : node.attributes()) {
        if (!skip.contains(name)) text += " " + name + "=" + value;
    }
    return text;
}

// One line per child element of that name: its key attribute, the others,
// and for sound collections their items in braces.
Lines describe(const XmlElement& view, const std::string& element, const std::string& key) {
    Lines lines;
    for (const auto& child : view.children(element)) {
        std::string line = child.attribute(key) + attributesOf(child, {key});
        std::string items;
        for (const auto& item : child.children(element)) {
            items += (items.empty() ? "" : ",") + item.attribute(key) + attributesOf(item, {key});
        }
        if (!items.empty()) line += "{" + items + "}";
        lines.push_back(line);
    }
    return lines;
}

// The scene's head: ids, resource group, classes and view attributes.
std::string headOf(const XmlElement& scene) {
    const auto view = scene.child("view");
    return scene.attribute("sceneID") + " skin=" + scene.attribute("sceneSkinID") +
           " resourceID=" + scene.attribute("resourceID") + " class=" + scene.attribute("class") + " | " +
           view.attribute("id") + " " + view.attribute("class") + attributesOf(view, {"id", "class"});
}

struct Screen {
    std::string head;
    Lines buttons, navigation, sounds;
};

Screen screenOf(const XmlElement& scene) {
    const auto view = scene.child("view");
    return {headOf(scene), describe(view, "button", "id"), describe(view, "navigation", "signal"),
            describe(view, "sound", "id")};
}

void expectScreen(const XmlElement& scene, const Screen& expected) {
    const auto actual = screenOf(scene);
    SCOPED_TRACE(scene.attribute("sceneID"));
    EXPECT_EQ(actual.head, expected.head);
    EXPECT_EQ(actual.buttons, expected.buttons);
    EXPECT_EQ(actual.navigation, expected.navigation);
    EXPECT_EQ(actual.sounds, expected.sounds);
}

Lines operator+(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

struct Game {
    std::string_view path;
    std::string prefix, gameID, narrative, startView, gameScene, gameSkin, gameView;
    bool playMode;
};

const std::vector<Game>& gameTable() {
    static const std::vector<Game> table = {
        {ConfigurationFiles::BUNGEE_VINE_CONFIG, "BG", "GAME_BUNGEE_VINE", "bungee_vine",
         "bixandnuna.view.StartSceneView", "BG_game_scene", "BGGameSceneSkin",
         "bixandnuna.view.bungee_vine.BungeeVineGameView", true},
        {ConfigurationFiles::FLOWER_GRABBER_CONFIG, "FG", "GAME_FLOWER_GRAB", "flower_grabber",
         "bixandnuna.view.StartSceneView", "FG_game_scene", "FGGameSceneSkin",
         "bixandnuna.view.flower_grab.FlowerGrabGameView", true},
        {ConfigurationFiles::FLYING_SQUIRREL_CONFIG, "FS", "GAME_FLYING_SQUIRREL", "flying_squirrel",
         "bixandnuna.view.StartSceneView", "FS_game_scene", "FSGameSceneSkin",
         "bixandnuna.view.flying_squirrel.FlyingSquirrelGameView", false},
        {ConfigurationFiles::MUSICAL_GARDEN_CONFIG, "MG", "GAME_MUSICAL_GARDEN", "musical_garden",
         "bixandnuna.view.StartSceneView", "MG_game_scene", "MGGameSceneSkin",
         "bixandnuna.view.musical_garden.MusicalGardenGameView", true},
        {ConfigurationFiles::TEATIME_TABLE_CONFIG, "TT", "GAME_TEATIME_TABLE", "teatime_table",
         "bixandnuna.view.teatime_table.TeaTimeTableStartSceneView", "TT_game_scene_feeding", "TTFeedingSceneSkin",
         "bixandnuna.view.teatime_table.TeaTimeTableViewFeeding", true},
        {ConfigurationFiles::TROLLEY_RUN_CONFIG, "TR", "GAME_TROLLEY_RUN", "shopping_trolley",
         "bixandnuna.view.StartSceneView", "TR_game_scene", "TRGameSceneSkin",
         "bixandnuna.view.trolley_run.TrolleyRunGameView worldName=TRLevelLayout", false},
    };
    return table;
}

class GameConfigurationTest : public GameChainFixture {};

TEST_F(GameConfigurationTest, EachGameLoadsWithTheChainEveryGameShares) {
    startHub();
    for (const auto& game : gameTable()) {
        const auto& p = game.prefix;
        SCOPED_TRACE(p);
        const auto root = gameRoot(game.path);
        EXPECT_EQ(attributesOf(root, {}), " sceneID=" + p + "_root entrySceneID=" + p + "_start_scene gameID=" +
                                              game.gameID + " uniqueGamePrefix=" + p +
                                              " resourceID=common class=bixandnuna.scene.BixNunaRootScene");
        const bool scroller = p == "FS" || p == "TR";
        const Lines scrollerButtonSounds = scroller ? Lines{"default_button_sound_over", "sfx_skip_button"} : Lines{};
        const std::string titles = p + "_titles_scene";

        std::vector<Screen> chain;
        chain.push_back({p + "_start_scene skin=" + p + "StartSceneSkin resourceID=start_resources "
                             "class=bixandnuna.scene.StartScene | mainView " + game.startView,
                         {"playButton signal=play", "backButton signal=menu"},
                         {"play id=" + (game.playMode ? p + "_play_mode_scene" : titles) + " transition=fade_in",
                          "menu id=hub_scene transition=fade_out"},
                         Lines{"play pauseOn=playButton", "music{narrative_music loops=max}", "home pauseOn=backButton"} +
                             (scroller ? Lines{"default_button_sound_click", "default_button_sound_over"} : Lines{})});
        if (game.playMode) {
            chain.push_back({p + "_play_mode_scene skin=" + p + "PlayModeSceneSkin resourceID=play_mode_resources "
                                 "class=bixandnuna.scene.PlayModeScene | mainView bixandnuna.view.PlayModeSceneView",
                             {"onePlayerButton signal=onePlayer", "twoPlayersButton signal=twoPlayer",
                              "backButton signal=back"},
                             {"back id=hub_scene transition=fade_in", "complete id=" + titles + " transition=fade_in",
                              "help id=" + p + "_help_scene_player modal=true transition=fade_in"},
                             {"play_on_your_own pauseOn=onePlayerButton", "play_together pauseOn=twoPlayersButton",
                              "intro{play_on_own}", "timeout{play_with_friend}"}});
        }
        chain.push_back({titles + " skin=TitlesSceneSkin resourceID=titles_resources "
                                  "class=bixandnuna.scene.BixNunaBaseScene | mainView bixandnuna.view.TitlesSceneView",
                         {"skipButton signal=skip"},
                         {"skip id=" + p + "_intro_scene_1 transition=fade_in"},
                         (p == "TT" ? Lines{} : Lines{"next pauseOn=skipButton"}) + Lines{"music{TitlesMusic}"} +
                             scrollerButtonSounds});
        const auto& n = game.narrative;
        chain.push_back(
            {p + "_intro_scene_1 skin=" + p + "IntroSceneSkin resourceID=intro_resources "
                 "class=bixandnuna.scene.IntroScene | mainView bixandnuna.view.IntroSceneView panelIDs=" +
                 p + "Panel1," + p + "Panel2," + p + "Panel3",
             {"skipButton signal=skip onClickSoundRef=sfx_skip_button"},
             {"home id=hub_scene transition=fade_out", "skip id=" + game.gameScene + " transition=fade_in"},
             Lines{"next pauseOn=skipButton", "narrative_1 selectionMode=linear{" + n + "_narrative_1}",
                   "narrative_2 selectionMode=linear{" + n + "_narrative_2}",
                   "narrative_3 selectionMode=linear{" + n + "_narrative_3}", "music{narrative_music loops=max}",
                   "bix_noise selectionMode=linear{Bix_brilliant_idea_1,Bix_brilliant_idea_2,Bix_brilliant_idea_3}",
                   "nuna_noise selectionMode=linear{Nuna_brilliant_idea_1,Nuna_brilliant_idea_2,Nuna_brilliant_idea_3}"} +
                 scrollerButtonSounds});

        const auto scenes = root.children("scene");
        ASSERT_GT(scenes.size(), chain.size());
        for (size_t i = 0; i < chain.size(); ++i) expectScreen(scenes[i], chain[i]);
        EXPECT_EQ(headOf(scenes[chain.size()]).substr(0, headOf(scenes[chain.size()]).find(" | ")),
                  game.gameScene + " skin=" + game.gameSkin + " resourceID=game_resources class=bixandnuna.scene.GameScene");
        EXPECT_EQ(headOf(scenes[chain.size()]).substr(headOf(scenes[chain.size()]).find(" | ")),
                  " | mainView " + game.gameView);
        for (const auto& scene : scenes) {
            EXPECT_TRUE(scene.attribute("sceneID").starts_with(p + "_")) << scene.attribute("sceneID");
            EXPECT_EQ(scene.child("view").attribute("id"), "mainView") << scene.attribute("sceneID");
        }

        enter(game.path);
        EXPECT_EQ(current(), p + "_start_scene");
        EXPECT_EQ(bix->uniqueGamePrefix, p);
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

// Each game view declares the collections its audio controller requests,
// and its items' filters test only the keys that controller sets.
TEST_F(GameConfigurationTest, TheGameViewsDeclareTheSoundsTheirCodeRequests) {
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
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        XmlElement view;
        for (const auto& scene : gameRoot(row.path).children("scene"))
            if (scene.attribute("sceneID") == row.scene) view = scene.child("view");
        ASSERT_FALSE(view.isNull());
        std::set<std::string> ids;
        for (const auto& sound : view.children("sound")) {
            ids.insert(sound.attribute("id"));
            for (const auto& item : sound.children("sound")) {
                std::string filter = item.attribute("filter");
                for (size_t at = 0; at < filter.size();) {
                    size_t end = filter.find(',', at);
                    std::string key = filter.substr(at, filter.find(':', at) - at);
                    EXPECT_TRUE(row.keys.contains(key)) << filter;
                    at = end == std::string::npos ? filter.size() : end + 1;
                }
            }
        }
        EXPECT_EQ(ids, row.collections);
    }
}

}  // namespace
}  // namespace apptest
