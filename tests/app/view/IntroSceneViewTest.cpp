/*
 * Plays the intro's three panels in the running application and checks how they advance, what they
 * sound like and when they stop listening to the keyboard. Frame scripts on a panel send cues, and
 * the intro answers them with narration or noises; a skip replaces the panel, and the skip after
 * the third starts the game. The fixture walks from the splash to the hub, and from there to the
 * intro as often as a test needs, so a test that loops must end each round at the hub. The last
 * test leaves the application out and checks the panels' cues straight from the asset library.
 */
#include "app/view/IntroSceneView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/events/NarrativeTimelineEvent.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/KeyboardEvent.h"
#include "utils/sound/SoundManager.h"

namespace apptest {
namespace {

using app::IntroSceneView;
using runtime::KeyboardEvent;
using SM = utils::SoundManager;

// The flying squirrel's intro in the real application, reached from the
// hub the way a child gets there: its picture, play, Space on the titles.
class IntroSceneViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; app.currentSceneID() == "splash_scene" && i < 125; ++i) app.frames(1);
        app.tap(360, 256);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
    // Must be called from the hub. The two taps choose the game and press play, and the one Space
    // leaves the titles, so the intro opens with panel 1 shown and two panels left.
    std::shared_ptr<IntroSceneView> toTheIntro() {
        app.tap(570, 150);
        app.tap(360, 260);
        app.key(KeyboardEvent::SPACE);
        EXPECT_EQ(app.currentSceneID(), "FS_intro_scene_1");
        return app.shown<IntroSceneView>();
    }
    // Frames until the shown panel stands on `frame`.
    void runPanelTo(const IntroSceneView& intro, int frame) {
        // The limit of 300 frames ends the wait when a panel stops short of the wanted frame, and
        // the assertion then reports it. A panel already past that frame fails at once, since
        // frames are not run backwards.
        for (int i = 0; intro.shownPanel()->currentFrame() < frame && i < 300; ++i) app.frames(1);
        ASSERT_EQ(intro.shownPanel()->currentFrame(), frame);
    }

    AppHarness app;
};

TEST_F(IntroSceneViewTest, ThreeSkipsShowPanelTwoThenThreeThenStartTheGameByEachControl) {
    struct Way {
        const char* name;
        std::function<void()> skip;
    };
    // The three ways are the skin's own button found by name, a point in the corner of the stage,
    // and the key; all must give the same result.
    const std::vector<Way> ways = {
        {"the skin's skip button", [this] { app.tapOn("skipButton"); }},
        {"the corner skip button", [this] { app.tap(678, 398); }},
        {"Space", [this] { app.key(KeyboardEvent::SPACE); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const auto intro = toTheIntro();
        ASSERT_TRUE(intro);
        EXPECT_EQ(intro->panelsLeft(), 2u) << "the Space that left the titles did not skip panel 1";
        const auto first = intro->shownPanel();
        way.skip();
        EXPECT_EQ(intro->panelsLeft(), 1u);
        EXPECT_NE(intro->shownPanel(), first);
        EXPECT_EQ(intro->shownPanel()->parent()->name(), IntroSceneView::PANEL_CONTAINER);
        way.skip();
        // No panels left means that the third is on screen, not that the intro is over, so the
        // scene is still the intro until one more skip.
        EXPECT_EQ(intro->panelsLeft(), 0u);
        EXPECT_EQ(app.currentSceneID(), "FS_intro_scene_1");
        way.skip();
        EXPECT_EQ(app.currentSceneID(), "FS_game_scene");
        // The route back is tried step by step: home first, then the back key, then the start
        // screen's own button, each later one used only if the hub has not been reached.
        app.tap(42, 42);
        if (app.currentSceneID() != "hub_scene") app.key(KeyboardEvent::BACK);
        if (app.currentSceneID() == "FS_start_scene") app.tap(50, 390);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
}

TEST_F(IntroSceneViewTest, APanelMovesOneFrameAnUpdateAndWaitsOnItsLastFrame) {
    const auto intro = toTheIntro();
    const auto panel = intro->shownPanel();
    const int before = panel->currentFrame();
    app.frames(10);
    EXPECT_EQ(panel->currentFrame(), before + 10);
    // Fifty frames beyond the panel's length give it ample time to wrap or move on, which it must
    // not do.
    app.frames(panel->totalFrames() + 50);
    EXPECT_EQ(panel->currentFrame(), panel->totalFrames());
    EXPECT_EQ(app.currentSceneID(), "FS_intro_scene_1") << "nothing moves on by itself";
    EXPECT_EQ(intro->panelsLeft(), 2u);
}

TEST_F(IntroSceneViewTest, TheNoisesPlayInOrderOverOneVisitAndFromTheFirstOnTheNext) {
    // The second visit shows that the noise numbering starts again at 1 and does not continue from
    // 4.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        const auto intro = toTheIntro();
        app.key(KeyboardEvent::SPACE);
        app.key(KeyboardEvent::SPACE);
        ASSERT_EQ(intro->panelsLeft(), 0u);
        // These are the noise frames of the squirrel's third panel. At frame 75, for instance, n
        // is 1 and the sounds expected are number 2 of both characters.
        const std::vector<int> cueFrames = {2, 75, 122};
        for (size_t n = 0; n < cueFrames.size(); ++n) {
            runPanelTo(*intro, cueFrames[n]);
            const std::string number = std::to_string(n + 1);
            EXPECT_EQ(SM::countSoundsPlayingWithRef("Bix_brilliant_idea_" + number), 1) << number;
            EXPECT_EQ(SM::countSoundsPlayingWithRef("Nuna_brilliant_idea_" + number), 1) << number;
            // The narration cue at frame 100 lies between the second noise at 75 and the third at
            // 122, so it is checked after the second; later the panel would have passed that
            // frame.
            if (n != 1) continue;
            runPanelTo(*intro, 100);
            EXPECT_EQ(SM::countSoundsPlayingWithRef("flying_squirrel_narrative_3"), 1);
        }
        app.tap(42, 42);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
}

TEST_F(IntroSceneViewTest, ASkipCutsTheNarrativeLineButNotAnEffectOrTheMusic) {
    const auto intro = toTheIntro();
    // Frame 3 is just past the cue on frame 2, so the first narrative line has started.
    runPanelTo(*intro, 3);
    ASSERT_EQ(SM::countSoundsPlayingWithRef("flying_squirrel_narrative_1"), 1);
    // Panel 1 has no noise cue of its own, so the effect is played by hand to have one sounding
    // when the skip comes.
    intro->audioController()->voxManager()->playSFX("bix_noise");
    ASSERT_EQ(SM::countSoundsPlayingWithRef("Bix_brilliant_idea_1"), 1);
    app.key(KeyboardEvent::SPACE);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("flying_squirrel_narrative_1"), 0);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("Bix_brilliant_idea_1"), 1);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music"), 1);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("flying_squirrel_narrative_2"), 1) << "panel 2 starts its own line";
}

TEST_F(IntroSceneViewTest, EveryWayOutStopsHearingSpace) {
    struct Way {
        const char* name;
        std::function<void()> leave;
        const char* to;
    };
    // Each way out is paired with the scene it leads to, since home, back and the last skip end in
    // different places.
    const std::vector<Way> ways = {
        {"home", [this] { app.tap(42, 42); }, "hub_scene"},
        {"the back key", [this] { app.key(KeyboardEvent::BACK); }, "FS_start_scene"},
        {"the last skip",
         [this] {
             // The first two taps show panels 2 and 3, and the third leaves for the game.
             for (int i = 0; i < 3; ++i) app.tap(678, 398);
         },
         "FS_game_scene"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The test keeps its own reference to the intro, so the view can still be asked whether it
        // hears Space after its scene has been left.
        const auto intro = toTheIntro();
        ASSERT_TRUE(intro->hearsSpace());
        way.leave();
        EXPECT_EQ(app.currentSceneID(), way.to);
        EXPECT_FALSE(intro->hearsSpace());
        app.key(KeyboardEvent::SPACE);
        EXPECT_EQ(app.currentSceneID(), way.to) << "Space does nothing after the intro";
        if (app.currentSceneID() == "FS_game_scene") app.key(KeyboardEvent::BACK);
        if (app.currentSceneID() == "FS_start_scene") app.tap(50, 390);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
}

// The cue table every panel's frame scripts follow.
using Cue = std::pair<int, std::string>;

// Reads the cues from the panels themselves, with no intro view involved, so a wrong frame or
// order in the artwork shows up apart from any playback problem.
TEST(IntroPanels, EachPanelSendsItsCuesOnItsFramesInOrder) {
    const std::vector<Cue> noisesAt76 = {{2, "bix_noise"},   {2, "nuna_noise"},  {76, "bix_noise"},
                                         {76, "nuna_noise"}, {99, "narrative_3"}, {120, "bix_noise"},
                                         {120, "nuna_noise"}};
    // The squirrel's third panel follows the same pattern as the others but on slightly different
    // frames: 75, 100 and 122 in place of 76, 99 and 120.
    const std::vector<Cue> squirrelNoises = {{2, "bix_noise"},   {2, "nuna_noise"},   {75, "bix_noise"},
                                             {75, "nuna_noise"}, {100, "narrative_3"}, {122, "bix_noise"},
                                             {122, "nuna_noise"}};
    const std::vector<std::pair<std::string, std::vector<Cue>>> table = {
        {"BGPanel1", {{2, "narrative_1"}}},  {"BGPanel2", {{2, "narrative_2"}}},  {"BGPanel3", noisesAt76},
        {"FGPanel1", {{2, "narrative_1"}}},  {"FGPanel2", {{2, "narrative_2"}}},  {"FGPanel3", noisesAt76},
        {"FSPanel1", {{2, "narrative_1"}}},  {"FSPanel2", {{2, "narrative_2"}}},  {"FSPanel3", squirrelNoises},
        {"MGPanel1", {{26, "narrative_1"}}}, {"MGPanel2", {{2, "narrative_2"}}},  {"MGPanel3", noisesAt76},
        {"TTPanel1", {{26, "narrative_1"}}}, {"TTPanel2", {{2, "narrative_2"}}},  {"TTPanel3", noisesAt76},
        {"TRPanel1", {{2, "narrative_1"}}},  {"TRPanel2", {{59, "narrative_2"}}}, {"TRPanel3", noisesAt76},
    };
    runtime::ManualContext context;
    auto& library = runtime::AssetLibrary::builtIn();
    // The event maker is registered before the first panel is created, so the panels' frame
    // scripts can produce narrative events that the listener can cast.
    app::NarrativeTimelineEvent::registerEventMaker(library);
    for (const auto& [name, expected] : table) {
        SCOPED_TRACE(name);
        const auto panel = library.newClip(name);
        ASSERT_TRUE(panel);
        std::vector<Cue> sent;
        panel->addEventListener(app::NarrativeTimelineEvent::EVENT_NARRATIVE, [&](runtime::Event& event) {
            const auto& cue = dynamic_cast<app::NarrativeTimelineEvent&>(event);
            // The event stays on the panel that sent it, so a listener has to be added to the
            // panel itself and not to a parent.
            EXPECT_FALSE(cue.bubbles());
            EXPECT_EQ(event.target(), panel.get());
            sent.emplace_back(panel->currentFrame(), cue.ref());
        });
        panel->gotoAndStop(1);
        // Frames are visited one by one so that no cue is jumped over, and the frame number
        // recorded with a cue is the one the panel stands on when it fires.
        for (int frame = 2; frame <= panel->totalFrames(); ++frame) panel->gotoAndStop(frame);
        EXPECT_EQ(sent, expected);
        // For the squirrel's third panel the last cue is on frame 122, so it needs at least 123
        // frames.
        EXPECT_GT(panel->totalFrames(), expected.back().first) << "the story goes on after its last cue";
    }
}

}  // namespace
}  // namespace apptest
