/*
 * Checks how a controller turns two progress values into frames of the clip it is given. The skin
 * holds a clip of 20 frames with a 10-frame tail inside, and a second clip without the tail for
 * the failing constructor.
 */
#include "app/view/flower_grab/NunaController.h"

#include <gtest/gtest.h>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "utils/ScriptedRandomContext.h"

namespace {

const char* SKIN = R"(<assets>
  <clip name="Mark"/>
  <clip name="Tail" frames="10"/>
  <clip name="Nuna" frames="20"><instance symbol="Mark" name="target"/><instance symbol="Tail" name="tailunravelclip"/></clip>
  <clip name="NoTail" frames="20"><instance symbol="Mark" name="target"/></clip>
</assets>)";

TEST(NunaController, HerPoseFollowsTheTopAndTheTailUnrolls) {
    testutil::ScriptedRandomContext random{{0.5}};
    runtime::AssetLibrary library("skin.xml", SKIN);
    auto clip = library.newClip("Nuna");
    clip->play();
    app::NunaController nuna(clip);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(nuna.target()->visible());
    struct Case {
        double x, tail;
        int nunaFrame, tailFrame;
    };
    // The expected frames fit 20 minus the rounded 20 * x, and the rounded 10 * tail, held to at
    // least 1: x 0.875 gives 17.5, so 18, so frame 2; tail 0.25 gives 2.5, so frame 3. The last
    // two pairs lie outside 0 to 1 and land on the end frames.
    const Case cases[] = {
        {1, 0, 1, 1}, {0, 1, 20, 10}, {0.5, 0.5, 10, 5}, {0.875, 0.25, 2, 3},
        {0.125, 0.75, 17, 8}, {0.52, 0.26, 10, 3}, {1.3, -0.2, 1, 1}, {-0.4, 1.6, 20, 10},
    };
    for (const auto& c : cases) {
        nuna.updateBixPosition(c.x, c.tail);
        EXPECT_EQ(clip->currentFrame(), c.nunaFrame) << "x progress " << c.x;
        EXPECT_EQ(nuna.tailUnravelClip()->currentFrame(), c.tailFrame) << "tail progress " << c.tail;
    }
    EXPECT_THROW(app::NunaController(library.newClip("NoTail")), std::invalid_argument);
    EXPECT_THROW(app::NunaController(nullptr), std::invalid_argument);
}

}  // namespace
