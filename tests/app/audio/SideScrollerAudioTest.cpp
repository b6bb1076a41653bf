/*
 * Tests which sounds the two side-scrolling games start, and when, with the real configuration XML
 * on a bench whose clock moves only when told. A test makes an audio controller, dispatches
 * signals on the shared game controller, advances the bench and asks SoundManager what is playing
 * on the voice, effects or music channel. The random source is fixed, so chances and picks from a
 * collection come out the same on each run. A controller has to be destroyed before another is
 * made, or its sounds and listeners would mix with the next one's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/audio/ScrollerGameSceneAudioController.h"
#include "app/model/ConfigurationFiles.h"
#include "app/view/flying_squirrel/FlyingSquirrelAudioController.h"
#include "app/view/flying_squirrel/FlyingSquirrelGameController.h"
#include "app/view/flying_squirrel/FlyingSquirrelWorld.h"
#include "app/view/trolley_run/TrolleyRunAudioController.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/synapta/AssetProvider.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Random.h"
#include "runtime/display/Sprite.h"
#include "runtime/xml/XmlElement.h"
#include "utils/sound/SoundBench.h"

namespace app {
namespace {

using SM = utils::SoundManager;
using Sounds = std::vector<std::string>;

// Channel references are the view's reference followed by a channel suffix, so VIEW must be the
// same text that make() hands to the controller.
const std::string VIEW = "game:mainView";
const std::string VOX = VIEW + SM::CHANNEL_VOX;
const std::string SFX = VIEW + SM::CHANNEL_SFX;
const std::string MUSIC = VIEW + SM::CHANNEL_MUSIC;

// Looks only at the scenes directly inside the root's scene and returns the view of the one with
// this ID. With no match it returns an empty element. The path has to be a compiled configuration,
// as its text is dereferenced unchecked.
runtime::XmlElement gameView(std::string_view path, const std::string& sceneID) {
    const auto root = runtime::XmlElement::parse(*ConfigurationFiles::text(path)).child("scene");
    for (const auto& scene : root.children("scene"))
        if (scene.attribute("sceneID") == sceneID) return scene.child("view");
    return {};
}

// The shipped game views' sound XML and sounds on the virtual device, a
// game controller whose notifiers the tests send, and a random source that
// answers 0 (every chance taken, first items drawn) unless told.
struct SideScrollerAudioTest : testing::Test {
    // Members are built before this body runs, so the bench whose random source is replaced
    // already exists.
    SideScrollerAudioTest() { random(0); }
    ~SideScrollerAudioTest() override {
        // There is nothing to destroy if a test made no controller or has already reset it.
        if (audio) audio->destroy();
    }

    void random(double value) {
        bench.context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::vector<double>{value}));
    }
    template <class T>
    void make() {
        // Any type other than the flying squirrel's controller gets the trolley run's XML.
        const bool flyingSquirrel = std::is_same_v<T, FlyingSquirrelAudioController>;
        audio = cranix::SceneAudioController::create<T>(assets, skin, VIEW, game, nullptr);
        audio->initFromXML(flyingSquirrel ? gameView(ConfigurationFiles::FLYING_SQUIRREL_CONFIG, "FS_game_scene")
                                          : gameView(ConfigurationFiles::TROLLEY_RUN_CONFIG, "TR_game_scene"));
    }
    bool playing(const std::string& id, const std::string& channel) const {
        return SM::countSoundsPlayingWithRef(id, channel) > 0;
    }
    // Keeps the order of ids, not the order in which the sounds started, so an expected list has
    // to follow the order of the list passed in.
    Sounds playingOf(const Sounds& ids, const std::string& channel) const {
        Sounds out;
        for (const auto& id : ids)
            if (playing(id, channel)) out.push_back(id);
        return out;
    }
    // Moves in 40 ms steps, so that timers and sound ends fall due one after another as they would
    // over frames. A time that isn't a multiple of 40 is rounded up: 100 would run three steps,
    // 120 ms.
    void advance(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 40) bench.advance(40);
    }
    // The obstacle type last given to the audio filter, or an empty string when the test holds no
    // text.
    std::string type() const {
        const auto value = audio->filter()->getTest("type");
        return value.text() ? *value.text() : std::string();
    }

    // Declared first so that it is destroyed last, after the controller and the sounds' owners
    // that work on it.
    soundtest::SoundBench bench;
    std::shared_ptr<cranix::AssetProvider> assets =
        std::make_shared<cranix::AssetProvider>(runtime::AssetLibrary::builtIn());
    std::shared_ptr<runtime::Sprite> skin = std::make_shared<runtime::Sprite>();
    // Both games' audio controllers are attached to this one game controller, so the trolley tests
    // send their signals through it too.
    std::shared_ptr<FlyingSquirrelGameController> game =
        std::make_shared<FlyingSquirrelGameController>(std::make_shared<FlyingSquirrelWorld>(), assets);
    std::shared_ptr<ScrollerGameSceneAudioController> audio;
};

// One signal and the sounds it should start. Both lists are compared exactly, so an empty one
// means that none of the watched sounds may play.
struct Reaction {
    const char* what;
    std::function<void(FlyingSquirrelGameController&)> send;
    Sounds effects;
    Sounds voice;
};

// Each reaction on a fresh controller of the game, with the effects and
// the voice-over it starts among those listed.
template <class Audio>
void expectReactions(SideScrollerAudioTest& test, const std::vector<Reaction>& reactions, const Sounds& effects,
                     const Sounds& voice) {
    // No time passes between signal and check, so only sounds started at once are seen.
    for (const Reaction& r : reactions) {
        SCOPED_TRACE(r.what);
        test.make<Audio>();
        r.send(*test.game);
        EXPECT_EQ(test.playingOf(effects, SFX), r.effects);
        EXPECT_EQ(test.playingOf(voice, VOX), r.voice);
        // The clock stands still between rows, so this has to silence what the row started.
        // Otherwise the pickup's squirrel_flyer_encourage_03 would still be playing when the bush
        // row expects only squirrel_flyer_encourage_01.
        test.audio->destroy();
        test.audio.reset();
    }
}

// The two lists at the end hold the sounds of all the rows, so a row also fails when it starts a
// sound that belongs to another. Sounds outside the lists go unnoticed.
TEST_F(SideScrollerAudioTest, TheFlyingSquirrelsReactionsOnTheirSubChannels) {
    expectReactions<FlyingSquirrelAudioController>(
        *this,
        {
            {"pickup", [](auto& g) { g.collectableCollectedSignal->dispatch(); }, {"sfx_collectable_hit"},
             {"squirrel_flyer_encourage_03"}},
            {"bush", [](auto& g) { g.obstacleHitSignal->dispatch("bush"); }, {"FS_Bix_bush_hit", "FS_Bix_Fly_bush_hit"},
             {"squirrel_flyer_encourage_01"}},
            {"rock", [](auto& g) { g.obstacleHitSignal->dispatch("rock"); }, {"sfx_obstacle_hit_stone_01"},
             {"squirrel_flyer_encourage_01"}},
            {"boost", [](auto& g) { g.boostHitSignal->dispatch(); }, {"FS_Bix_Fly_boost_01", "FS_Bix_boost_01"},
             {"squirrel_flyer_encourage_05"}},
            {"caught", [](auto& g) { g.collectableCaughtSignal->dispatch(); }, {"sfx_collectable_catch"},
             {"squirrel_flyer_congrats_01"}},
            {"missed", [](auto& g) { g.collectableMissedSignal->dispatch(); }, {"FS_Nuna_panting_05"}, {}},
            {"panting", [](auto& g) { g.nunaPantingSignal->dispatch(); }, {"FS_Nuna_panting_01"}, {}},
        },
        {"sfx_collectable_hit", "sfx_collectable_catch", "FS_Bix_bush_hit", "FS_Bix_Fly_bush_hit",
         "sfx_obstacle_hit_stone_01", "FS_Bix_Fly_boost_01", "FS_Bix_boost_01", "FS_Nuna_panting_05",
         "FS_Nuna_panting_01"},
        {"squirrel_flyer_encourage_03", "squirrel_flyer_encourage_01", "squirrel_flyer_encourage_05",
         "squirrel_flyer_congrats_01"});
}

// The same signals as for the flying squirrel bring other sounds here: a rock adds both
// characters' reactions on the effects channel, and a boost is the push of the trolley, with its
// own line on the voice channel.
TEST_F(SideScrollerAudioTest, TheTrolleyRunsReactionsOnTheirSubChannels) {
    expectReactions<TrolleyRunAudioController>(
        *this,
        {
            {"pickup", [](auto& g) { g.collectableCollectedSignal->dispatch(); }, {"sfx_collectable_hit"},
             {"shopping_trolley_encourage_03"}},
            {"rock", [](auto& g) { g.obstacleHitSignal->dispatch("rock"); },
             {"sfx_obstacle_hit_stone_01", "ST_Nuna_obstacle_hit_01", "ST_Bix_obstacle_hit_01"},
             {"shopping_trolley_encourage_01"}},
            {"bush", [](auto& g) { g.obstacleHitSignal->dispatch("bush"); }, {"sfx_obstacle_hit_bush", "ST_bush_hit"},
             {"shopping_trolley_encourage_01"}},
            {"push", [](auto& g) { g.boostHitSignal->dispatch(); },
             {"sfx_trolley_roll_01", "sfx_trolley_boost", "sfx_nuna_trolley_01"}, {"ST_Nuna_pushing_trolley_01"}},
        },
        {"sfx_collectable_hit", "sfx_obstacle_hit_stone_01", "sfx_obstacle_hit_bush", "ST_bush_hit",
         "ST_Nuna_obstacle_hit_01", "ST_Bix_obstacle_hit_01", "sfx_trolley_roll_01", "sfx_trolley_boost",
         "sfx_nuna_trolley_01"},
        {"shopping_trolley_encourage_03", "shopping_trolley_encourage_01", "ST_Nuna_pushing_trolley_01"});
}

TEST_F(SideScrollerAudioTest, TheIntroThenTheInstructionsAndNoneAfterACutIntro) {
    make<FlyingSquirrelAudioController>();
    audio->activate();
    EXPECT_TRUE(playing("FlyingSquirrelMusic", MUSIC));
    EXPECT_TRUE(playing("squirrel_flyer_intro_01", VOX));
    game->collectableCollectedSignal->dispatch();  // the flying squirrel's pickups leave them due
    // Within these 51 steps the intro ends and the instruction begins.
    advance(2040);
    EXPECT_TRUE(playing("squirrel_flyer_instruction_single_01", VOX));
    audio->destroy();

    make<FlyingSquirrelAudioController>();
    audio->activate();
    audio->voxManager()->playVox("caught", true);  // cuts the intro
    // About twice the time the instruction needed to start above, so its absence means it was
    // dropped and not just late.
    advance(4000);
    EXPECT_FALSE(playing("squirrel_flyer_instruction_single_01", VOX));
    EXPECT_FALSE(playing("squirrel_flyer_instruction_single_02", VOX));
}

TEST_F(SideScrollerAudioTest, ATrolleyPickupDuringTheIntroCancelsTheInstructions) {
    make<TrolleyRunAudioController>();
    audio->activate();
    game->collectableCollectedSignal->dispatch();
    EXPECT_TRUE(playing("shopping_trolley_intro_01", VOX)) << "the praise waits for a free voice";
    advance(2600);
    EXPECT_FALSE(playing("shopping_trolley_instruction_single_01", VOX));
    // Silence alone could mean that the instruction is still to come; this shows that it is no
    // longer due.
    EXPECT_FALSE(audio->instructionsDue());
}

TEST_F(SideScrollerAudioTest, ObstacleEffectsWaitForTheirCollectionToFallSilent) {
    make<FlyingSquirrelAudioController>();
    game->obstacleHitSignal->dispatch("rock");
    // Short enough that the stone sound is still running, which is what blocks the bush effects
    // sent next.
    advance(200);
    ASSERT_TRUE(playing("sfx_obstacle_hit_stone_01", SFX));
    game->obstacleHitSignal->dispatch("bush");
    EXPECT_FALSE(playing("FS_Bix_bush_hit", SFX));
    EXPECT_FALSE(playing("FS_Bix_Fly_bush_hit", SFX));
    EXPECT_EQ(type(), "bush") << "the filter still learns the obstacle";
    // One second after the rock its sound is over, and the same signal that was refused before now
    // starts the bush effect.
    advance(800);
    game->obstacleHitSignal->dispatch("bush");
    EXPECT_TRUE(playing("FS_Bix_bush_hit", SFX));
    audio->destroy();

    // The trolley run holds back effects in the same way, and its filter also takes the new type
    // although nothing is heard.
    make<TrolleyRunAudioController>();
    game->obstacleHitSignal->dispatch("rock");
    advance(200);
    game->obstacleHitSignal->dispatch("bush");
    EXPECT_FALSE(playing("sfx_obstacle_hit_bush", SFX));
    EXPECT_FALSE(playing("ST_bush_hit", SFX));
    EXPECT_EQ(type(), "bush");
}

TEST_F(SideScrollerAudioTest, TheIdlePromptComesEveryTwentySecondsUntilTheEnd) {
    // A draw this high fails the chances that a draw of 0 passes. Sounds on the voice channel
    // could otherwise delay the prompt and blur the times below.
    random(0.99);  // no praise or reactions to fill the voice channel
    make<FlyingSquirrelAudioController>();
    audio->activate();
    advance(6000);  // intro and instructions are over; the prompt is due 20 s after the instructions began
    int prompts = 0;
    // Counts the steps at which the prompt goes from silent to playing, so one that lasts many 40
    // ms steps counts once.
    auto count = [&](int64_t ms) {
        for (int64_t t = 0; t < ms; t += 40) {
            const bool before = playing("squirrel_flyer_timeout_01", VOX);
            bench.advance(40);
            prompts += !before && playing("squirrel_flyer_timeout_01", VOX);
        }
    };
    count(12000);
    game->boostHitSignal->dispatch();  // at about 18 s: the timer starts again
    // Without the restart the prompt would fall due by about 26 s, since the instructions began
    // within the first 6 s. This stretch runs to about 37 s, so hearing none proves that the boost
    // reset the timer.
    count(19000);
    EXPECT_EQ(prompts, 0);
    game->collectableCollectedSignal->dispatch();  // an FS pickup restarts it too
    count(19000);
    EXPECT_EQ(prompts, 0);
    // Now 21 s have passed since the pickup, just beyond the 20 s wait, so exactly one prompt has
    // begun.
    count(2000);
    EXPECT_EQ(prompts, 1);
    game->gameCompleteSignal->dispatch();
    // Long enough for two more prompts if the timer were still running.
    count(45000);
    EXPECT_EQ(prompts, 1) << "none after the end";
}

}  // namespace
}  // namespace app
