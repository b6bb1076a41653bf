/*
 * Checks the decorative frame that surrounds a screen's play area. A key selects one of eight
 * frames on a single shared clip, and an unknown key falls back to frame 1. The second test lays
 * that clip over a stage and probes points on the border, in the play area and far outside.
 */
#include "app/view/common/ViewFrameManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace app {
namespace {

TEST(ViewFrameManager, KeysSelectTheirAreasFrameOnOneReusedClip) {
    struct Case {
        const char* key;
        int frame;
    };
    // Matching is exact and case-sensitive: "TT" gives frame 7, but "tt" gives 1, like the empty
    // key.
    const Case cases[] = {{"main", 1}, {"HUB", 1}, {"TITLE", 1}, {"BG", 2},      {"MG", 3}, {"FS", 4},
                          {"TR", 5},   {"FG", 6},  {"TT", 7},    {"WEBVIEW", 8}, {"tt", 1}, {"", 1},
                          {"SPLASH", 1}};
    const auto first = ViewFrameManager::updateFrameView("main");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->totalFrames(), 8);
    EXPECT_EQ(first->x(), -44);
    EXPECT_EQ(first->y(), -61);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto clip = ViewFrameManager::updateFrameView(c.key);
        EXPECT_EQ(clip, first);
        EXPECT_EQ(clip->currentFrame(), c.frame);
        EXPECT_FALSE(clip->isPlaying());
    }
}

// The frame lies over the whole stage of a screen that shows its border;
// each frame's border is drawn around the play area and leaves it clear.
TEST(ViewFrameManager, BorderSurroundsThePlayAreaAndTakesNoClicks) {
    // The app sits at (44, 61), so the clip's own (-44, -61) puts it at the stage's origin. The
    // play area is then x 44 to 764, y 61 to 501.
    runtime::Stage stage(808, 562);
    const auto app = std::make_shared<runtime::Sprite>();
    app->setX(44);
    app->setY(61);
    stage.addChild(app);
    const auto below = std::make_shared<runtime::Sprite>();
    below->graphics().beginFill(0x336699);
    below->graphics().drawRect(-44, -61, 808, 562);
    app->addChild(below);
    const auto frame = ViewFrameManager::updateFrameView("main");
    app->addChild(frame);

    const double border[][2] = {{5, 5}, {400, 30}, {20, 280}, {790, 280}, {400, 540}, {40, 57}, {768, 505}};
    const double play[][2] = {{44.5, 61.5}, {404, 281}, {763.5, 500.5}, {60, 480}, {750, 80}, {66, 66}, {742, 496}};
    for (int key = 1; key <= 8; ++key) {
        SCOPED_TRACE(key);
        frame->gotoAndStop(key);
        for (const auto& p : border) {
            EXPECT_TRUE(frame->hitTestPoint(p[0], p[1], true)) << p[0] << "," << p[1];
            // The border is hit by shape, yet the pointer target is the sprite below it.
            EXPECT_EQ(stage.hitTarget(p[0], p[1]), below) << p[0] << "," << p[1];
        }
        for (const auto& p : play) EXPECT_FALSE(frame->hitTestPoint(p[0], p[1], true)) << p[0] << "," << p[1];
        // Its colour goes on into the bands of screens wider or taller than the frame.
        for (const auto& p : {runtime::Point{-300, 280}, {1100, 280}, {400, -300}, {400, 860}})
            EXPECT_TRUE(frame->hitTestPoint(p.x, p.y, true)) << p.x << "," << p.y;
    }
    // The drawing reaches 400 past the 808 by 562 frame on each side: 808 + 800 = 1608 and 562 +
    // 800 = 1362.
    const auto bounds = frame->getBounds(app.get());
    EXPECT_EQ(bounds, (runtime::Rectangle{-444, -461, 1608, 1362}));
    app->removeChild(frame);
}

}  // namespace
}  // namespace app
