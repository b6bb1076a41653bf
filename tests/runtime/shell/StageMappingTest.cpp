/*
 * Checks the mapping that fits a stage into a window: scaled by one factor, centred, with bands
 * where the shapes differ. Each test builds a mapping from stage and window sizes, then compares
 * exact pixels. The last test works on the static current mapping, so it puts a default one back.
 */
#include "runtime/shell/StageMapping.h"

#include <gtest/gtest.h>

namespace {

using runtime::Point;
using runtime::Rectangle;
using runtime::StageMapping;

TEST(StageMapping, FitsTheStageWholeAndCentredInAnyWindow) {
    struct Case {
        int stageW, stageH, windowW, windowH;
        Rectangle picture;
    };
    // The smaller of the two ratios sets the scale. For 1280x800 in 2400x1080 that is 1080/800 =
    // 1.35, so the picture is 1728 wide and starts at (2400 - 1728) / 2 = 336.
    const Case cases[] = {
        {1920, 1080, 1920, 1080, {0, 0, 1920, 1080}},
        {1920, 1080, 1280, 800, {0, 40, 1280, 720}},      // bands above and below
        {1280, 800, 2400, 1080, {336, 0, 1728, 1080}},    // bands left and right
        {1024, 768, 512, 384, {0, 0, 512, 384}},          // smaller, same shape
        {1920, 1080, 1281, 720, {0, 0, 1280, 720}},       // a pixel to spare goes to the left band
    };
    for (const auto& c : cases) {
        const StageMapping mapping(c.stageW, c.stageH, c.windowW, c.windowH);
        EXPECT_EQ(mapping.picture(), c.picture) << c.stageW << "x" << c.stageH << " in " << c.windowW << "x" << c.windowH;
        EXPECT_EQ(mapping.toWindow(Rectangle{0, 0, double(c.stageW), double(c.stageH)}), c.picture);
    }
}

TEST(StageMapping, MapsPointsBothWays) {
    const StageMapping mapping(1920, 1080, 1280, 800);
    EXPECT_EQ(mapping.toWindow(Point{960, 540}), (Point{640, 400}));
    EXPECT_EQ(mapping.toStage(Point{640, 400}), (Point{960, 540}));
    EXPECT_EQ(mapping.toStage(Point{0, 40}), (Point{0, 0}));
    // The scale is 2/3 and the top band 40 high, so y = (10 - 40) * 1.5 = -45: points in a band
    // are not clamped to the stage.
    EXPECT_LT(mapping.toStage(Point{10, 10}).y, 0) << "a band is off the stage";
    for (Point p : {Point{0, 0}, Point{1919, 1079}, Point{333.5, 17.25}}) {
        const Point back = mapping.toStage(mapping.toWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
}

TEST(StageMapping, TheCurrentOneIsTheIdentityUntilAShellSetsIt) {
    EXPECT_EQ(StageMapping::current().toWindow(Point{12, 34}), (Point{12, 34}));
    StageMapping::setCurrent(StageMapping(100, 100, 200, 100));
    EXPECT_EQ(StageMapping::current().toWindow(Point{0, 0}), (Point{50, 0}));
    StageMapping::setCurrent({});
}

}  // namespace
