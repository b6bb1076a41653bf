/*
 * Follows a screen's size from measurement to the placement of the base container.
 * DefaultFullScreenHelper settles on a width and height from the fake screen, falling back to the
 * stage, and ScreenScaler turns these into one scale for both axes and an offset that centres the
 * 720 x 440 logical stage. The parameterised suite runs that path for a table of screens; the
 * single tests cover resizing, the trace output and the fallback. publish() also sets the static
 * dimensions that ScreenPositioningHelper hands out.
 */
#include "app/utils/ScreenScaler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/utils/DefaultFullScreenHelper.h"
#include "app/utils/ScreenPositioningHelper.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/Screen.h"

namespace app {
namespace {

using runtime::FakeScreen;
using runtime::Rectangle;
using runtime::ScreenSize;
using SPH = ScreenPositioningHelper;

// The first three values after the name are what the fakes report, the rest is what must come out:
// measured size, closest aspect, scale and container position.
struct ScalingCase {
    std::string name;
    ScreenSize fullScreen;
    Rectangle bounds;
    ScreenSize stage;
    int width, height;
    double aspect, scale, x, y;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.name; }

class ScreenScaling : public testing::TestWithParam<ScalingCase> {};

// From the screen's measurements to the base container's placement. The
// stage is sized unlike the screen so that a measurement that reads it shows.
TEST_P(ScreenScaling, MeasuresOnceAndPlacesTheLogicalStage) {
    const ScalingCase& c = GetParam();
    FakeScreen screen(c.fullScreen, c.bounds);
    runtime::Stage stage(c.stage.width, c.stage.height);
    DefaultFullScreenHelper helper(screen, stage);
    // Fatal, because the scale and position below mean nothing if the measured size is wrong.
    ASSERT_EQ(helper.get_stageW(), c.width);
    ASSERT_EQ(helper.get_stageH(), c.height);

    ScreenScaler scaler(helper);
    EXPECT_EQ(scaler.closestAspect(), c.aspect);
    // 16:9 fits the height, the other aspects fit the width; the spare room then falls at the
    // sides or at top and bottom.
    EXPECT_EQ(scaler.favourWidth(), c.aspect != SPH::ASPECT_16x9);
    auto container = std::make_shared<runtime::Sprite>();
    scaler.apply(*container);
    EXPECT_NEAR(container->scaleX(), c.scale, 1e-9);
    EXPECT_EQ(container->scaleY(), container->scaleX());
    EXPECT_NEAR(container->x(), c.x, 1e-9);
    EXPECT_NEAR(container->y(), c.y, 1e-9);
}

const Rectangle kFullHd{0, 0, 1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenScaling,
    testing::Values(
        ScalingCase{"FullHd", {1920, 1080}, kFullHd, {800, 600}, 1920, 1080, SPH::ASPECT_16x9, 2.4545454545454546,
                    76.36363636363637, 0},
        ScalingCase{"TwoToOneCountsAs16x9", {2160, 1080}, {0, 0, 2160, 1080}, {800, 600}, 2160, 1080,
                    SPH::ASPECT_16x9, 2.4545454545454546, 196.36363636363637, 0},
        ScalingCase{"SixteenTen", {1280, 800}, {0, 0, 1280, 800}, {800, 600}, 1280, 800, SPH::ASPECT_16x10,
                    1.7777777777777777, 0, 8.888888888888889},
        ScalingCase{"ThreeTwoCountsAs16x10", {2400, 1600}, {0, 0, 2400, 1600}, {800, 600}, 2400, 1600,
                    SPH::ASPECT_16x10, 3.3333333333333333, 0, 66.66666666666667},
        ScalingCase{"FourThree", {1024, 768}, {0, 0, 1024, 768}, {800, 600}, 1024, 768, SPH::ASPECT_4x3,
                    1.4222222222222223, 0, 71.11111111111111},
        ScalingCase{"PortraitBoundsTurnedToLandscape", {1920, 1080}, {0, 0, 1080, 1920}, {800, 600}, 1920, 1080,
                    SPH::ASPECT_16x9, 2.4545454545454546, 76.36363636363637, 0},
        ScalingCase{"SmallerOfFullScreenAndBoundsWithFractionsDropped", {1920, 1200}, {0, 0, 800.9, 1280.7},
                    {800, 600}, 1280, 800, SPH::ASPECT_16x10, 1.7777777777777777, 0, 8.888888888888889},
        // A direction one source reports as 0 is measured by the other.
        ScalingCase{"ZeroFullScreenHeightTakesTheBounds", {1920, 0}, kFullHd, {800, 600}, 1920, 1080,
                    SPH::ASPECT_16x9, 2.4545454545454546, 76.36363636363637, 0},
        // No size from the screen: the stage's size is the measurement.
        ScalingCase{"ZeroScreenTakesTheStage", {0, 0}, {0, 0, 0, 0}, {1280, 800}, 1280, 800, SPH::ASPECT_16x10,
                    1.7777777777777777, 0, 8.888888888888889},
        // Nothing has a size: scale 1 at the origin, never scale 0.
        ScalingCase{"NothingHasASizeGivesScaleOne", {0, 0}, {0, 0, 0, 0}, {0, 0}, 0, 0, SPH::ASPECT_4x3, 1, 0,
                    0}),
    [](const testing::TestParamInfo<ScalingCase>& info) { return info.param.name; });

TEST(ScreenScalerTest, ResizeLeavesScaleAndPositionAsMeasuredAtStart) {
    FakeScreen screen(ScreenSize{1920, 1080});
    runtime::Stage stage(1920, 1080);
    // The helper is a temporary that ends with this statement, so the scaler must take what it
    // needs while being constructed.
    ScreenScaler scaler{DefaultFullScreenHelper{screen, stage}};
    auto container = std::make_shared<runtime::Sprite>();
    scaler.applyOnResize(stage, container);
    // Disturbs the placement, so that the checks below can tell that the resize applied it again.
    container->setX(5);
    container->setScaleX(1);

    // Measuring anew would give 1024 / 720 = 1.4222; the values from 1920 x 1080 must come back
    // instead.
    stage.setSize(1024, 768);

    EXPECT_NEAR(container->scaleX(), 2.4545454545454546, 1e-12);
    EXPECT_NEAR(container->scaleY(), 2.4545454545454546, 1e-12);
    EXPECT_NEAR(container->x(), 76.36363636363637, 1e-12);
    EXPECT_EQ(container->y(), 0);
}

TEST(ScreenScalerTest, ReportsTheDimensionsOnTheTrace) {
    runtime::TraceCapture trace;
    ScreenScaler(1920, 1080).publish();

    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "ScreenPositioningHelper reports the following dimensions:",
                                 "appWidth: 720 appHeight: 440",
                                 "stageFullScreenWidth: 1920 stageFullScreenHeight: 1080",
                                 "scaleFactor: 2.4545454545454546",
                                 "pillarBoxWidth: 76.36363636363637",
                                 "closestAspect: 1.7777777777777777",
                             }));
    EXPECT_EQ(SPH::stageFullScreenHeight(), 1080);
}

TEST(ScreenScalerTest, ScreenMeasuredAsZeroIsTracedAndTakesTheStage) {
    runtime::TraceCapture trace;
    FakeScreen screen(ScreenSize{0, 0});
    runtime::Stage stage(1280, 800);
    // The capture is in place before this, since the fallback is reported during construction.
    DefaultFullScreenHelper helper(screen, stage);

    EXPECT_TRUE(helper.measuredStage());
    EXPECT_TRUE(trace.contains("using the stage's size 1280 x 800"));
}

}  // namespace
}  // namespace app
