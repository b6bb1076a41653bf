/*
 * Turns on the level's debug drawing, runs one frame and samples the drawer's bitmap at places
 * where bodies should and should not show. It also writes the stage to a PNG in the working
 * directory.
 */
#include <gtest/gtest.h>

#include "app/view/scroller_game/physics_utils/PhysicsKitFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/StageRenderer.h"

namespace app {
namespace {

class WorldDebugDrawTest : public testing::Test, public PhysicsKitFixture {};

uint32_t alphaAt(const runtime::BitmapData& data, int x, int y) { return data.getPixel32(x, y) >> 24; }

TEST_F(WorldDebugDrawTest, OutlinesTheClipsOnTopOfTheLevel) {
    level->debugDraw = true;
    enterStage();
    frame();
    auto drawer = level->debugDrawer();
    ASSERT_TRUE(drawer);
    EXPECT_EQ(level->getChildIndex(drawer.get()), level->numChildren() - 1);
    const runtime::BitmapData& data = *drawer->bitmapData();
    EXPECT_EQ(data.width(), World::kDebugDrawWidth);
    EXPECT_GT(alphaAt(data, 200, 100), 0u);  // inside the ball
    EXPECT_GT(alphaAt(data, 420, 100), 0u);  // inside the egg
    // The ground is 10 high and centred on y = 400, so its top edge lies at 395.
    EXPECT_GT(alphaAt(data, 360, 395), 0u);  // the ground's top edge
    EXPECT_EQ(alphaAt(data, 20, 20), 0u);
    EXPECT_TRUE(runtime::StageRenderer::writePng(*stage, "physics-kit-debug-draw.png"));
}

}  // namespace
}  // namespace app
