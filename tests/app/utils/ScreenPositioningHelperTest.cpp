/*
 * Checks how ScreenPositioningHelper picks the nearest of its aspect ratios and how it places an
 * object against the edges of the visible screen, which reaches beyond the logical stage. Its
 * functions are static, so init() has to set the dimensions before alignToScreenEdge() can use
 * them.
 */
#include "app/utils/ScreenPositioningHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "runtime/core/Trace.h"
#include "runtime/display/Sprite.h"

namespace app {
namespace {

using SPH = ScreenPositioningHelper;

TEST(ScreenPositioningHelperTest, ClosestAspect) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(SPH::calcClosestAspect(std::nan("")), SPH::ASPECT_4x3);
    EXPECT_EQ(SPH::calcClosestAspect(inf), SPH::ASPECT_4x3);
    EXPECT_EQ(SPH::calcClosestAspect(-inf), SPH::ASPECT_4x3);
    // Midway between 16:9 and 16:10, at about 1.689, the tie goes to the wider one.
    EXPECT_EQ(SPH::calcClosestAspect((SPH::ASPECT_16x9 + SPH::ASPECT_16x10) / 2), SPH::ASPECT_16x9);
    EXPECT_EQ(SPH::calcClosestAspect(1.5), SPH::ASPECT_16x10);
    EXPECT_EQ(SPH::calcClosestAspect(1.0), SPH::ASPECT_4x3);
}

// 1920 x 1080 at scale 1080 / 440: bands of 76.36 pixels, 31.11 points.
TEST(ScreenPositioningHelperTest, AlignsToTheEdgesOfTheVisibleScreen) {
    runtime::TraceCapture quiet;
    SPH::init(720, 440, 1920, 1080, 1080.0 / 440);
    auto parent = std::make_shared<runtime::Sprite>();
    auto object = std::make_shared<runtime::Sprite>();
    parent->addChild(object);

    struct Case {
        std::string_view edge;
        double x, y;
    };
    // The band of 31.11 points is rounded outward, so left is -32 and right 720 + 32 = 752, before
    // the offsets 3 and 4. A plain edge fixes one axis and the other keeps its 10 or 50; an
    // unknown name such as MIDDLE adds just the offsets.
    for (const Case& c : {Case{SPH::BOUNDS_LEFT, -32 + 3, 50 + 4}, Case{SPH::BOUNDS_RIGHT, 752 + 3, 50 + 4},
                          Case{SPH::BOUNDS_TOP, 10 + 3, 0 + 4}, Case{SPH::BOUNDS_BOTTOM, 10 + 3, 440 + 4},
                          Case{SPH::BOUNDS_TOP_CENTER, 360 + 3, 0 + 4}, Case{"MIDDLE", 10 + 3, 50 + 4}}) {
        object->setX(10);
        object->setY(50);
        SPH::alignToScreenEdge(*object, c.edge, 3, 4);
        EXPECT_EQ(object->x(), c.x) << c.edge;
        EXPECT_EQ(object->y(), c.y) << c.edge;
    }

    auto orphan = std::make_shared<runtime::Sprite>();
    EXPECT_THROW(SPH::alignToScreenEdge(*orphan, SPH::BOUNDS_LEFT), std::invalid_argument);
}

}  // namespace
}  // namespace app
