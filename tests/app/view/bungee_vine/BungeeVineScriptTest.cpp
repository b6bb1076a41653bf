#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/view/bungee_vine/BungeeResultsSceneView.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/render/BitmapData.h"

namespace apptest {
namespace {

// How many pixels of the picture lie close to the colour.
int pixelsNear(const runtime::BitmapData& picture, uint32_t rgb) {
    int count = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            uint32_t p = picture.getPixel(x, y);
            bool near = true;
            for (int shift : {0, 8, 16}) near = near && std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) < 24;
            count += near;
        }
    }
    return count;
}

// The committed bungee vine round: Bix dragged by a finger into the blue
// pot, Nuna by the mouse into the red one, both paint; after 1500 frames
// the done button leads to the results, which frame the painting in both
// colours, and home leads to the hub.
TEST(BungeeVineScript, ARoundPaintsInTwoColoursAndTheResultsShowThePainting) {
    const std::string script = AppHarness::fixture("replay/bungee-vine-painting.txt");
    const auto results = script.find("expect-scene BG_results_scene");
    const auto split = script.find('\n', results) + 1;
    AppHarness app;
    EXPECT_EQ(app.replay(script.substr(0, split), 1), std::vector<std::string>{});
    ASSERT_TRUE(app.shown<app::BungeeResultsSceneView>());
    EXPECT_TRUE(app.shown<app::BungeeResultsSceneView>()->painting());

    runtime::BitmapData shot(1920, 1080, false);
    shot.draw(app.loop.stage());
    EXPECT_GT(pixelsNear(shot, 0x28B8F5), 2000) << "blue paint";
    EXPECT_GT(pixelsNear(shot, 0xE9554B), 2000) << "red paint";

    EXPECT_EQ(app.replay(script.substr(split), 1), std::vector<std::string>{});
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
}

// The round's way into the game, then the back key: the game's start screen.
TEST(BungeeVineScript, TheBackKeyLeadsFromTheGameToItsStartScreen) {
    const std::string script = AppHarness::fixture("replay/bungee-vine-painting.txt");
    const auto game = script.find("expect-scene BG_game_scene");
    AppHarness app;
    EXPECT_EQ(app.replay(script.substr(0, script.find('\n', game) + 1), 1), std::vector<std::string>{});
    app.key(runtime::KeyboardEvent::BACK);
    app.frames(40);
    EXPECT_EQ(app.currentSceneID(), "BG_start_scene");
}

}  // namespace
}  // namespace apptest
