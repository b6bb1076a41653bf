/*
 * Covers the screen where the player chooses between one and two players, for several games. A
 * helper enters a game and presses play, which leaves the start screen's music running. The tests
 * then leave by button or key and check the next scene, the stored player mode and what happened
 * to that music. One test puts a recording titles view into the game's configuration to prove that
 * the mode is stored before the next scene is built.
 */
#include "app/view/PlayModeSceneView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/model/PlayerModel.h"
#include "app/view/GameChainFixture.h"
#include "app/view/TitlesSceneView.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"
#include "cranix/synapta/RegisteredClass.h"

namespace apptest {
namespace {

using app::ConfigurationFiles;

// A titles view that notes the player mode when it is built.
class ModeNotingTitlesView : public app::TitlesSceneView {
public:
    // Static because the view is created from its class name in the configuration, not by the
    // test. It outlives a single test and has to be cleared before use.
    static inline std::vector<bool> singlePlayerAtBuild;

    ModeNotingTitlesView(const runtime::XmlElement& node, std::shared_ptr<cranix::Config> config,
                         std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<cranix::SceneSignals> signals,
                         std::shared_ptr<utils::SubtitleManager> subtitles, std::string skin, std::string title)
        : TitlesSceneView(node, config, std::move(assets), std::move(signals), std::move(subtitles), std::move(skin),
                          std::move(title)) {
        // Runs in the constructor, after the base view is built, and so catches the mode at build
        // time; asking the finished view later could not tell whether the choice came too late.
        singlePlayerAtBuild.push_back(bixNunaConfig()->playerModel()->isSinglePlayer());
    }
    // The table names the titles view as base, and the static is built once, on the first call.
    static const utils::ClassDescription& typeDescription() {
        static const utils::ClassDescription table =
            utils::ClassTable<ModeNotingTitlesView>("ModeNotingTitlesView").base<app::TitlesSceneView>();
        return table;
    }
};

class PlayModeSceneViewTest : public GameChainFixture {
protected:
    PlayModeSceneViewTest() { startHub(); }

    // The game's start screen, then play: its music runs on.
    void toPlayMode(std::string_view path = ConfigurationFiles::BUNGEE_VINE_CONFIG) {
        enter(path);
        tap("playButton");
        // A failed assertion in this helper leaves only the helper, not the calling test.
        ASSERT_TRUE(std::dynamic_pointer_cast<app::PlayModeSceneView>(shown())) << current();
        // Exactly one copy must be playing. Music left over from an earlier round would make two
        // and fail here, so tests that loop have to end it between rounds.
        ASSERT_EQ(playing("narrative_music"), 1);
    }
};

TEST_F(PlayModeSceneViewTest, PromptsOnceOnArrival) {
    toPlayMode();
    const auto vox = shown()->audioController()->voxManager()->voxSoundChannelID();
    ASSERT_EQ(playingOn(vox).size(), 1u);
    EXPECT_EQ(playingOn(vox).front()->id(), "play_on_own");
}

TEST_F(PlayModeSceneViewTest, LeavingInAnyDirectionStopsTheStartMusicAndRecordsTheChoice) {
    // One way of leaving, with the scene and the player mode expected afterwards.
    struct Row {
        const char* name;
        std::function<void()> leave;
        const char* target;
        bool singlePlayer;
    };
    const std::vector<Row> rows = {
        {"one player", [this] { tap("onePlayerButton"); }, "BG_titles_scene", true},
        {"two players", [this] { tap("twoPlayersButton"); }, "BG_titles_scene", false},
        {"back button", [this] { tap("backButton"); }, "hub_scene", true},
        {"back key",
         [] { cranix::ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::BACK); },
         "BG_start_scene", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The two-player row leaves the mode false. Without this reset the back rows, which expect
        // the mode untouched, would see the choice of the row before.
        bix->playerModel()->setIsSinglePlayer(true);
        toPlayMode();
        const auto view = shown<app::PlayModeSceneView>();
        // Kept so that a sound found later can be told apart from this one, though both have the
        // same id.
        const auto startMusic = playingOn(utils::SoundManager::CHANNEL_DEFAULT).front();
        // Moves the start music well past its beginning; otherwise a position below 100 further
        // down would not prove a restart.
        clock.advance(1000);
        // Drops the log of the way here, so the lines searched below come from this departure
        // alone.
        capture.clear();
        row.leave();
        EXPECT_EQ(current(), row.target);
        EXPECT_EQ(bix->playerModel()->isSinglePlayer(), row.singlePlayer);
        EXPECT_TRUE(view->isDestroyed());
        // The held pointer keeps the closed view alive, which allows checking that it has let go
        // of the player model.
        EXPECT_EQ(view->playerModel(), nullptr);
        // The choice reaches the base action log after the view has left.
        EXPECT_EQ(capture.contains("executeAction onePlayer") || capture.contains("executeAction twoPlayer"),
                  std::string(row.target) == "BG_titles_scene");
        const auto again = playingOn(utils::SoundManager::CHANNEL_DEFAULT);
        if (current() == std::string("BG_start_scene")) {
            // Back on the start screen its music starts again from the beginning.
            ASSERT_EQ(again.size(), 1u);
            EXPECT_NE(again.front(), startMusic);
            EXPECT_LT(again.front()->position(), 100);
        } else {
            EXPECT_EQ(playing("narrative_music"), 0);
        }
        go("hub_scene");
    }
}

TEST_F(PlayModeSceneViewTest, TheChoiceIsInThePlayerModelBeforeTheTitlesAreBuilt) {
    cranix::SynaptaSceneFactory::activate(
        {cranix::RegisteredClass::view<ModeNotingTitlesView>("test.view.ModeNotingTitlesView")});
    auto& config = games[std::string(ConfigurationFiles::TEATIME_TABLE_CONFIG)];
    // The text is altered before the game is entered, since its scenes are built from it. Only the
    // first occurrence is replaced; if the name were not there, replace would throw and the test
    // would fail.
    config.replace(config.find(app::TitlesSceneView::CLASS_NAME), std::string(app::TitlesSceneView::CLASS_NAME).size(),
                   "test.view.ModeNotingTitlesView");
    ModeNotingTitlesView::singlePlayerAtBuild.clear();

    toPlayMode(ConfigurationFiles::TEATIME_TABLE_CONFIG);
    tap("twoPlayersButton");
    ASSERT_EQ(current(), "TT_titles_scene");
    go("TT_play_mode_scene");
    tap("onePlayerButton");
    ASSERT_EQ(current(), "TT_titles_scene");
    // Had the mode been stored only after building, the second entry would still show false from
    // the two-player visit.
    EXPECT_EQ(ModeNotingTitlesView::singlePlayerAtBuild, (std::vector<bool>{false, true}));
}

TEST_F(PlayModeSceneViewTest, TheBackKeyLeadsToTheGamesOwnStartScreen) {
    for (const auto& [path, start] : {std::pair{ConfigurationFiles::FLOWER_GRABBER_CONFIG, "FG_start_scene"},
                                      std::pair{ConfigurationFiles::MUSICAL_GARDEN_CONFIG, "MG_start_scene"},
                                      std::pair{ConfigurationFiles::TEATIME_TABLE_CONFIG, "TT_start_scene"}}) {
        toPlayMode(path);
        cranix::ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::BACK);
        EXPECT_EQ(current(), start);
        go("hub_scene");
        // Otherwise the start music would still play in the next round, and the helper's check for
        // exactly one copy would fail.
        utils::SoundManager::stopSound("narrative_music");  // as the hub does on arrival
    }
}

}  // namespace
}  // namespace apptest
