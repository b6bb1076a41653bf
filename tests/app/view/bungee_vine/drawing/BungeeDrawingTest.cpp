/*
 * Tests how a pot gets its colour and runs low, how a stamp adds splatter, how a stroke stays
 * solid, and how the draw manager feeds a tool. Scripted random draws fix where splatter falls, so
 * matrices and pixels can be checked exactly. Two subclasses of the paint tool listen in: one
 * records each brush matrix and still paints, the other only notes the points it is given. The
 * last test takes such a stroke through the manager from start to end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/view/bungee_vine/drawing/BungeeDrawManager.h"
#include "app/view/bungee_vine/drawing/BungeePaintTool.h"
#include "app/view/bungee_vine/drawing/BungeePaletteZone.h"
#include "easelkit/PaintingFixtures.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/xml/XmlElement.h"
#include "utils/ScriptedRandomContext.h"
#include "utils/log/LogCapture.h"

namespace {

using app::BungeePaletteZone;
using runtime::KeyboardEvent;

const char* POTS = R"(<assets>
  <clip name="Pot" frames="3"><shape><circle radius="20" fill="#28B8F5"/></shape></clip>
</assets>)";

std::shared_ptr<runtime::MovieClip> pot(const runtime::AssetLibrary& library, const std::string& name) {
    auto clip = library.newClip("Pot");
    clip->setName(name);
    return clip;
}

TEST(BungeePaletteZone, ReadsItsColourFromItsInstanceName) {
    struct Case {
        const char* name;
        uint32_t colour;
    };
    // Hex needs its 0x: 2668789 is the decimal form of 0x28B8F5 and gives the same colour, while
    // 28B8F5 without the prefix gives 0. Text after a second underscore is ignored, and a missing
    // or unreadable number gives 0.
    const Case cases[] = {{"palette_0x28B8F5", 0x28B8F5}, {"palette_2668789", 2668789}, {"palette_28B8F5", 0},
                          {"palette_", 0},          {"palette_0xZZ", 0},      {"palette_0xFC8F26_left", 0xFC8F26},
                          {"palette", 0}};
    runtime::AssetLibrary library("pots.xml", POTS);
    for (const auto& c : cases) {
        BungeePaletteZone zone(pot(library, c.name), pot(library, "front"));
        EXPECT_EQ(zone.colRef(), c.colour) << c.name;
    }
    EXPECT_THROW(BungeePaletteZone(pot(library, "palette_1"), nullptr), std::invalid_argument);
}

TEST(BungeePaletteZone, EachDunkLowersThePaintUntilTheLastFrameAndTheColourStays) {
    runtime::AssetLibrary library("pots.xml", POTS);
    auto potClip = pot(library, "palette_0xB35DE4");
    auto front = pot(library, "front_0xB35DE4");
    runtime::Stage stage(720, 440);
    auto pots = std::make_shared<runtime::Sprite>();
    pots->setX(100);
    pots->setScaleX(2);
    stage.addChild(pots);
    pots->addChild(potClip);
    potClip->setX(30);
    potClip->setY(40);
    BungeePaletteZone zone(potClip, front);
    EXPECT_FALSE(potClip->isPlaying());
    EXPECT_FALSE(front->isPlaying());
    // The position is in stage coordinates: x is 100 + 2 * 30 = 160 through the parent's offset
    // and scale, while y stays 40.
    EXPECT_EQ(zone.pos(), (runtime::Point{160, 40}));
    // The pot and its front clip must step together. Frame 3 is the last, so further dunks leave
    // both there instead of wrapping round to 1.
    for (int expected : {2, 3, 3, 3}) {
        zone.dunk();
        EXPECT_EQ(potClip->currentFrame(), expected);
        EXPECT_EQ(front->currentFrame(), expected);
        EXPECT_EQ(zone.colRef(), 0xB35DE4u);
    }
}

// Records each brush drawing's matrix.
class RecordingPaintTool : public app::BungeePaintTool {
public:
    std::vector<runtime::Matrix> matrices;

protected:
    void drawBrush(easelkit::EaselKitCanvas& canvas, const runtime::Matrix& matrix,
                   const runtime::ColorTransform& transform, bool smoothing) override {
        matrices.push_back(matrix);
        // Passing the call on keeps the painting real, so a recorded stamp still lands on the
        // canvas.
        BungeePaintTool::drawBrush(canvas, matrix, transform, smoothing);
    }
};

template <class Tool>
std::shared_ptr<Tool> paintTool(uint32_t colour) {
    auto tool = std::make_shared<Tool>();
    tool->init(nullptr, runtime::XmlElement::parse("<tool/>"));
    tool->setColour(colour);
    return tool;
}

TEST(BungeePaintTool, SplattersFromSevenTenthsOnAlongTheDiagonal) {
    struct Case {
        double draw, d, f;
        bool splatters;
    };
    // Each stamp draws rotation, x and y scale jitter (0.5: none), then the splatter's.
    const Case cases[] = {{0.69, 0.9, 0.5, false}, {0.7, 0.75, 0.5, true}, {0.95, 0.1, 0.2, true}};
    easelkit::EaselKitCanvas canvas(0.5);
    canvas.init({0, 0, 720, 440});
    for (const auto& c : cases) {
        testutil::ScriptedRandomContext random({0.5, 0.5, 0.5, c.draw, c.d, c.f});
        auto tool = paintTool<RecordingPaintTool>(0x28B8F5);
        tool->scale = 2;
        tool->markCanvas(canvas, 300, 200, 0);
        ASSERT_EQ(tool->matrices.size(), c.splatters ? 2u : 1u) << c.draw;
        if (!c.splatters) continue;
        // One draw serves both axes, which is why the splatter lies on the diagonal. In the second
        // case d is 0.75 * 100 - 50 = 25 and s is 2 * 0.5 * 0.5 = 0.5, the 2 being the tool's
        // scale, so it lands at (325, 225). matrices[0] is the stamp itself.
        double d = c.d * 100 - 50, s = 2 * c.f * 0.5;
        EXPECT_EQ(tool->matrices[1], runtime::Matrix::scaling(s, s).concat(runtime::Matrix::translation(300 + d, 200 + d)))
            << c.draw;
    }
}

TEST(BungeePaintTool, ASplatterOfScaleZeroPaintsNothingAndTheNextStampStillLands) {
    easelkit::EaselKitCanvas canvas(1);
    canvas.init({0, 0, 720, 440});
    const auto& pixels = *canvas.defaultLayer()->bitmapData();
    // First stamp at (100, 100) with a splatter of f = 0 at (75, 75); second at
    // (300, 100) with a splatter of f = 0.1 at (325, 125).
    testutil::ScriptedRandomContext random({0.5, 0.5, 0.5, 0.9, 0.25, 0.0, 0.5, 0.5, 0.5, 0.9, 0.75, 0.2});
    auto tool = paintTool<app::BungeePaintTool>(0xE9554B);
    tool->markCanvas(canvas, 100, 100, 0);
    // This stamp starts at the seventh scripted draw, so the empty splatter before it must have
    // used up its three draws like any other.
    tool->markCanvas(canvas, 300, 100, 0);
    EXPECT_GT(painting::alphaAt(pixels, 100, 100), 0u);
    EXPECT_GT(painting::alphaAt(pixels, 300, 100), 0u);
    EXPECT_GT(painting::alphaAt(pixels, 325, 125), 0u);  // a tiny dot
    EXPECT_EQ(painting::alphaAt(pixels, 329, 129), 0u);
    // Walks the diagonal through (75, 75), the centre of the empty splatter, and stops short of
    // the stamp at 100.
    for (int i = 60; i < 82; ++i) EXPECT_EQ(painting::alphaAt(pixels, i, i), 0u) << i;
}

// Five swings, one per pot colour, painted as the rope paints them: one
// position per frame, up to about 20 units apart. The picture is written to
// bungee-paint-strokes.png (720 x 440) for a look; the stroke must be solid
// paint along its whole path, not a row of dots.
TEST(BungeePaintTool, StrokesInTheFivePotColoursAreSolidPaint) {
    runtime::ManualContext context(7);
    auto stage = std::make_shared<runtime::Stage>(720, 440);
    auto canvas = std::make_shared<easelkit::EaselKitCanvas>(0.5);
    canvas->init({0, 0, 720, 440});
    stage->addChild(canvas->view());
    const uint32_t colours[] = {0x28B8F5, 0xB35DE4, 0xE9554B, 0xFAEA19, 0xFC8F26};
    // Rows are 80 apart and swing by 22 at most, so neighbouring paths stay at least 36 apart at
    // the same x, and all lie between y 38 and 402 on the canvas.
    auto pathAt = [](int row, double x) { return 60 + 80 * row + 22 * std::sin(x / 70 + row); };
    for (int row = 0; row < 5; ++row) {
        auto tool = paintTool<app::BungeePaintTool>(colours[row]);
        tool->startDraw(*canvas, 40, pathAt(row, 40));
        // Steps of 19 across and at most about 6 up or down give gaps just under 20. The last step
        // ends at x 667, and endDraw() closes the remaining 13.
        for (double x = 40 + 19; x <= 680; x += 19) tool->updateDraw(*canvas, x, pathAt(row, x));
        tool->endDraw(*canvas, 680, pathAt(row, 680));
    }
    EXPECT_TRUE(runtime::StageRenderer::writePng(*stage, "bungee-paint-strokes.png"));

    const auto& picture = *canvas->composite();
    for (int row = 0; row < 5; ++row) {
        for (double x = 60; x <= 660; x += 2) {
            // The canvas is kept at half scale, so positions are halved to find the pixel, and
            // steps of 2 in x visit each column once. The samples stay 20 inside both ends of the
            // stroke. The alpha must be at least 0xC0, 192 of 255.
            uint32_t pixel = picture.getPixel32(int(x * 0.5), int(pathAt(row, x) * 0.5));
            ASSERT_GE(pixel >> 24, 0xC0u) << "row " << row << " x " << x;
        }
    }
}

// Writes what a stroke asks for.
class JournalPaintTool : public app::BungeePaintTool {
public:
    // None of these three calls the base class, so nothing is painted. The end adds a point too,
    // besides being counted.
    void startDraw(easelkit::EaselKitCanvas&, double x, double y) override { points.push_back({x, y}); }
    void updateDraw(easelkit::EaselKitCanvas&, double x, double y) override { points.push_back({x, y}); }
    void endDraw(easelkit::EaselKitCanvas&, double x, double y) override { points.push_back({x, y}), ++ends; }
    std::vector<runtime::Point> points;
    int ends = 0;
};

TEST(BungeeDrawManager, PaintsAtTheRopesPointAndIgnoresPointerAndKeys) {
    runtime::ManualContext context;
    utils::LogCapture log;
    auto stage = std::make_shared<runtime::Stage>(720, 440);
    auto canvas = std::make_shared<easelkit::EaselKitCanvas>(0.5);
    canvas->init({10, 20, 700, 400});
    stage->addChild(canvas->view());
    auto pointers = std::make_shared<runtime::Sprite>();
    auto manager = std::make_shared<app::BungeeDrawManager>(stage, pointers, stage);
    EXPECT_FALSE(pointers->visible());
    auto tool = std::make_shared<JournalPaintTool>();
    manager->setCanvas(canvas);
    manager->setTool(tool);
    manager->enableInteraction();
    EXPECT_FALSE(manager->drawLoc());

    // The canvas starts at (10, 20), so the stage point (110, 120) becomes (100, 100) on the
    // canvas.
    manager->setDrawLoc({110, 120});
    EXPECT_EQ(manager->drawLoc(), (runtime::Point{100, 100}));
    // Starting to draw already gives the tool a point, and each update gives one more from the
    // current location. So (100, 100) comes twice, then (120, 120), and the pointer at (500, 300)
    // leaves no trace.
    manager->setIsDrawing(true);
    stage->pointerMove(500, 300);
    stage->pointerDown(500, 300);
    stage->pointerUp(500, 300);
    for (uint32_t key : {KeyboardEvent::SPACE, KeyboardEvent::LEFT, KeyboardEvent::TAB}) {
        stage->keyDown(key);
        stage->keyUp(key);
    }
    manager->update();
    manager->setDrawLoc({130, 140});
    manager->update();
    EXPECT_TRUE(manager->isDrawing());
    EXPECT_EQ(manager->drawingMode(), easelkit::DrawManager::DRAWING_MODE_MOUSEHOLD);
    EXPECT_EQ(manager->keyboardPointerOffset, (runtime::Point{0, 0}));
    EXPECT_EQ(tool->points, (std::vector<runtime::Point>{{100, 100}, {100, 100}, {120, 120}}));
    // The stroke ends after the points are compared, because the end adds a point of its own. It
    // takes effect at once, without another update().
    manager->setIsDrawing(false);
    EXPECT_EQ(tool->ends, 1);
    EXPECT_TRUE(log.lines().empty());
    manager->destroy();
}

}  // namespace
