/*
 * Tests the drawing tools from stroke to stamp: where a stroke puts its stamps, how far apart they
 * are, which matrix and colour a stamp is drawn with, and what a tool's sound does meanwhile.
 * Recording subclasses catch the calls at two levels, markCanvas for positions and drawBrush for
 * the finished matrix and colour transform. Random draws are scripted, so jittered results can be
 * compared with exact figures. The sound tests use a loader group with one synthetic tone and
 * follow its volume and play count through a stroke.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "PaintingFixtures.h"
#include "easelkit/create/tools/CommonColouringTool.h"
#include "easelkit/create/tools/PaintBrushTool.h"
#include "runtime/assets/AssetFileLoader.h"
#include "runtime/assets/LoaderGroup.h"
#include "runtime/audio/SoundSynth.h"
#include "runtime/xml/XmlElement.h"
#include "utils/ScriptedRandomContext.h"
#include "utils/sound/SoundBench.h"

namespace {

using painting::CountingCanvas;
using painting::Stamp;
constexpr double PI = std::numbers::pi;

// Records the stamps a stroke asks for instead of painting them.
class StampRecordingBrush : public easelkit::PaintBrushTool {
public:
    // Does not call the base class, so nothing is painted and no jitter or brightness change takes
    // part in these tests.
    void markCanvas(easelkit::EaselKitCanvas&, double x, double y, double angle) override {
        stamps.push_back({x, y, angle});
    }
    std::vector<Stamp> stamps;
};

// Records the matrices of the brush drawings.
template <class Tool>
class DrawRecording : public Tool {
public:
    // Kept in step with transforms: one entry in both for each drawBrush call, so back() on either
    // belongs to the latest stamp.
    std::vector<runtime::Matrix> matrices;
    std::vector<runtime::ColorTransform> transforms;

protected:
    void drawBrush(easelkit::EaselKitCanvas& canvas, const runtime::Matrix& matrix,
                   const runtime::ColorTransform& transform, bool smoothing) override {
        matrices.push_back(matrix);
        transforms.push_back(transform);
        // Passes the call on, so the canvas is painted as it would be without the recording.
        Tool::drawBrush(canvas, matrix, transform, smoothing);
    }
};

class ToolTest : public ::testing::Test {
protected:
    ToolTest() { canvas->init({0, 0, 720, 440}); }

    // Sets the scale before init, so init already sees the final size. The loader is null, so
    // these tools work without assets.
    template <class Tool>
    std::shared_ptr<Tool> made(double scale = 1) {
        auto tool = std::make_shared<Tool>();
        tool->scale = scale;
        tool->init(nullptr, runtime::XmlElement::parse("<tool id=\"brush\"/>"));
        return tool;
    }

    runtime::ManualContext context;
    std::shared_ptr<CountingCanvas> canvas = std::make_shared<CountingCanvas>(0.5);
};

TEST_F(ToolTest, PaintBrushUpdatesStampAlongTheCurveThroughTheLastThreePositions) {
    struct Case {
        const char* what;
        std::vector<runtime::Point> stroke;
        std::vector<Stamp> lastUpdate;
    };
    // Only the stamps of the last call are listed. In the case of 30, the curve runs from the
    // midpoint 15 to the midpoint 45 with 30 as its control point. At spacing 12 that makes two
    // steps, so stamps at 15, 30 and 45, and a closing one at 60. A segment of 10 is shorter than
    // the spacing and gives no curve, just two stamps on the new point, the first turned back
    // towards the previous point at -PI / 2.
    const Case cases[] = {
        {"start", {{0, 0}}, {{0, 0, 0}, {0, 0, 0}}},
        {"second point", {{0, 0}, {10, 0}}, {{10, 0, 0}, {10, 0, 0}}},
        {"short segment points back", {{0, 0}, {10, 0}, {10, 10}}, {{10, 10, -PI / 2}, {10, 10, 0}}},
        {"segment of 30 at spacing 12", {{0, 0}, {30, 0}, {60, 0}},
         {{15, 0, PI}, {30, 0, 0}, {45, 0, 0}, {60, 0, 0}}},
        {"resting point", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, {{5, 5, 0}, {5, 5, 0}}},
    };
    for (const auto& c : cases) {
        // A fresh brush for each case, as remembered positions from an earlier stroke would bend
        // the curve.
        auto brush = made<StampRecordingBrush>();
        canvas->refreshes = 0;
        brush->startDraw(*canvas, c.stroke[0].x, c.stroke[0].y);
        for (size_t i = 1; i < c.stroke.size(); ++i) {
            // Drops the stamps of earlier calls. For the single point stroke the loop never runs,
            // so the two stamps of startDraw are what is compared.
            brush->stamps.clear();
            brush->updateDraw(*canvas, c.stroke[i].x, c.stroke[i].y);
        }
        // One refresh per call, startDraw included, however many stamps the call makes.
        EXPECT_EQ(canvas->refreshes, int(c.stroke.size())) << c.what;
        ASSERT_EQ(brush->stamps.size(), c.lastUpdate.size()) << c.what;
        for (size_t i = 0; i < c.lastUpdate.size(); ++i) {
            EXPECT_NEAR(brush->stamps[i].x, c.lastUpdate[i].x, 1e-9) << c.what << " stamp " << i;
            EXPECT_NEAR(brush->stamps[i].y, c.lastUpdate[i].y, 1e-9) << c.what << " stamp " << i;
            EXPECT_NEAR(brush->stamps[i].angle, c.lastUpdate[i].angle, 1e-9) << c.what << " stamp " << i;
        }
    }
}

TEST_F(ToolTest, StampSpacingFollowsTheBrushScaleAndNeverFallsToZero) {
    EXPECT_EQ(made<easelkit::BaseTool>()->interpStepDist(), 8);
    EXPECT_EQ(made<easelkit::CommonColouringTool>()->interpStepDist(), 3);
    EXPECT_EQ(made<easelkit::PaintBrushTool>(1)->interpStepDist(), 12);
    EXPECT_EQ(made<easelkit::PaintBrushTool>(0.5)->interpStepDist(), 6);
    // 12 * 0.05 is 0.6, but the spacing comes out as 1. A spacing of zero would leave the number
    // of steps along a segment undefined.
    auto tiny = made<StampRecordingBrush>(0.05);
    EXPECT_EQ(tiny->interpStepDist(), 1);
    tiny->startDraw(*canvas, 0, 0);
    tiny->updateDraw(*canvas, 3, 0);
    tiny->stamps.clear();
    tiny->updateDraw(*canvas, 6, 0);  // a segment of 3 at spacing 1: 4 curve stamps and the closing one
    EXPECT_EQ(tiny->stamps.size(), 5u);
}

TEST_F(ToolTest, ColouringStampsSitOnWholeUnitsAndPaintTheColourAt85Percent) {
    auto pen = made<DrawRecording<easelkit::CommonColouringTool>>();
    pen->setColour(0x336699);
    // A multiplier of 0 with the colour as offset replaces the brush's own red by 0x33.
    EXPECT_EQ(pen->ct().redMultiplier, 0);
    EXPECT_EQ(pen->ct().redOffset, 0x33);
    EXPECT_EQ(pen->ct().greenOffset, 0x66);
    EXPECT_EQ(pen->ct().blueOffset, 0x99);
    EXPECT_DOUBLE_EQ(pen->ct().alphaMultiplier, 0.85);
    pen->markCanvas(*canvas, 10.7, -3.9, 0);
    EXPECT_EQ(pen->matrices.back().tx, 10);
    // The fraction is cut towards zero: -3.9 becomes -3, where rounding down would give -4. The
    // paint brush below keeps its fractions.
    EXPECT_EQ(pen->matrices.back().ty, -3);
    EXPECT_DOUBLE_EQ(pen->transforms.back().alphaMultiplier, 0.85);

    auto brush = made<DrawRecording<easelkit::PaintBrushTool>>();
    brush->setColour(0x336699);
    brush->markCanvas(*canvas, 10.7, -3.9, 0);
    EXPECT_DOUBLE_EQ(brush->matrices.back().tx, 10.7);
    EXPECT_DOUBLE_EQ(brush->matrices.back().ty, -3.9);
}

TEST_F(ToolTest, BrightnessSwingsTenPointsClampedAndEveryStrokeStartsAtTheSamePhase) {
    struct Case {
        uint32_t colour;
        uint32_t atPeak;    // stamp 90: sin 90 = 1
        uint32_t atTrough;  // stamp 270: sin 270 = -1
    };
    // Ten points are ten percent of full brightness. Mid grey goes from about 50 to 60 percent,
    // 153 or 0x99, and down to 40 percent, 102 or 0x66. White cannot rise and falls to 90 percent,
    // 229.5, seen as 0xE6; black cannot fall and rises to 0x1A.
    const Case cases[] = {{0x808080, 0x999999, 0x666666}, {0xFFFFFF, 0xFFFFFF, 0xE6E6E6}, {0x000000, 0x1A1A1A, 0x000000}};
    auto colourOf = [](const runtime::ColorTransform& ct) {
        return uint32_t(ct.redOffset) << 16 | uint32_t(ct.greenOffset) << 8 | uint32_t(ct.blueOffset);
    };
    for (const auto& c : cases) {
        auto pen = made<easelkit::CommonColouringTool>();
        pen->setColour(c.colour);
        // One stamp advances the oscillator by one degree, so the count of stamps is the angle.
        // The peak has to be checked inside the loop, since later stamps overwrite the colour.
        for (int i = 1; i <= 270; ++i) {
            pen->markCanvas(*canvas, 0, 0, 0);
            if (i == 90) {
                EXPECT_EQ(colourOf(pen->ct()), c.atPeak) << std::hex << c.colour;
            }
        }
        EXPECT_EQ(colourOf(pen->ct()), c.atTrough) << std::hex << c.colour;
        EXPECT_DOUBLE_EQ(pen->ct().alphaMultiplier, 0.85);
        pen->endDraw(*canvas, 0, 0);
        // Ending the stroke restores the chosen colour and sets the counter to 0, which lets the
        // next stroke start at the same phase.
        EXPECT_EQ(colourOf(pen->ct()), c.colour);
        EXPECT_EQ(pen->oscillator().stepCtr(), 0);
    }
}

TEST_F(ToolTest, PaintBrushJitterStaysWithinItsRangesAndTheTextureFollowsTheOscillator) {
    struct Case {
        double scale;
        std::vector<double> draws;  // rotation, x scale, y scale
        double rotationDegrees, sx, sy;
    };
    // A draw r from 0 to 1 turns the stamp by (2r - 1) * 5 * scale degrees and sizes an axis by
    // (0.5 + r) * scale. In the third case that is -10 degrees, 1 * 2 = 2 and 0.75 * 2 = 1.5.
    const Case cases[] = {
        {1, {0, 0, 0}, 30 - 5, 0.5, 0.5},
        {1, {0.5, 0, 0.75}, 30, 0.5, 1.25},
        {2, {0, 0.5, 0.25}, 30 - 10, 2, 1.5},
        {1, {0.999999, 0.999999, 0.5}, 30 + 5, 1.5, 1},
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandomContext random(c.draws);
        auto brush = made<DrawRecording<easelkit::PaintBrushTool>>(c.scale);
        brush->setColour(0xFF0000);
        brush->markCanvas(*canvas, 100, 50, 30 * PI / 180);
        const auto& m = brush->matrices.back();
        // Rotated, then scaled along the canvas axes, then moved.
        double sx = std::hypot(m.a, m.c), sy = std::hypot(m.b, m.d);
        EXPECT_NEAR(sx, c.sx, 1e-5);
        EXPECT_NEAR(sy, c.sy, 1e-5);
        // Scaling along the canvas axes multiplies a and c by sx, b and d by sy. Dividing those
        // out leaves the pure cosine and sine, from which the angle can be read. The tolerances
        // leave room for the draw of 0.999999, which stops just short of the limit.
        EXPECT_NEAR(std::atan2(m.b / sy, m.a / sx) * 180 / PI, c.rotationDegrees, 1e-4);
        EXPECT_EQ(m.tx, 100);
        EXPECT_EQ(m.ty, 50);
        // First stamp: sin 1 degree.
        double k = (std::sin(PI / 180) + 1) / 2 * 0.5;
        const auto& ct = brush->transforms.back();
        // At one degree k is about 0.254. It moves between 0 and 0.5 with the sine, so unlike the
        // colouring tool this brush lets some of its texture through.
        EXPECT_DOUBLE_EQ(ct.redMultiplier, k);
        EXPECT_EQ(ct.redOffset, 0xFF);
        EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.85);
    }
}

// A tool whose sound comes from the "sounds" loader of a loader group.
class ToolSoundTest : public ::testing::Test {
protected:
    ToolSoundTest() {
        canvas->init({0, 0, 720, 440});
        auto sounds = std::make_shared<runtime::AssetFileLoader>();
        sounds->addSound("ToolSound", runtime::SoundSynth::tone(1000, 440));
        resources->addLoader("sounds", sounds);
    }

    class SoundedBrush : public easelkit::PaintBrushTool {
    public:
        // Loads the sound after the base init; PaintBrushTool is used without this step in the
        // last test.
        void init(std::shared_ptr<runtime::ILoader> resources, const runtime::XmlElement& node) override {
            PaintBrushTool::init(resources, node);
            initToolSound(resources, node);
        }
    };

    double sfxVolume() { return SM::getChannelVolume(SM::CHANNEL_SFX); }
    // The reference joins the sound's name and the tool's id, so it matches only a tool whose id
    // is "pen".
    int playing() { return SM::countSoundsPlayingWithRef("ToolSound_pen"); }

    using SM = utils::SoundManager;
    soundtest::SoundBench bench;
    std::shared_ptr<runtime::LoaderGroup> resources = std::make_shared<runtime::LoaderGroup>();
    std::shared_ptr<CountingCanvas> canvas = std::make_shared<CountingCanvas>(0.5);
};

TEST_F(ToolSoundTest, EachModeStartsMovesAndEndsItsSound) {
    struct Case {
        std::string mode;
        double startVolume, movingVolume, restingVolume;
        int playingAfterEnd;
    };
    // ON_MOVE starts its sound at once but silent, which is why it counts as playing at volume 0;
    // it is heard while the point moves and muted when it rests. ONCE is not cut off by the end of
    // the stroke, the other two are.
    const Case cases[] = {{"ONCE", 1, 1, 1, 1}, {"ON_MOVE", 0, 1, 0, 0}, {"CONTINUOUS", 1, 1, 1, 0}};
    for (const auto& c : cases) {
        auto pen = std::make_shared<SoundedBrush>();
        // Id and mode are set before init, and the reference checked right after init already
        // contains the id.
        pen->setId("pen");
        pen->setSfxType(c.mode);
        pen->init(resources, runtime::XmlElement::parse("<tool/>"));
        ASSERT_EQ(pen->sfxReference(), "ToolSound_pen");
        pen->setColour(0x28B8F5);
        pen->startDraw(*canvas, 10, 10);
        EXPECT_EQ(playing(), 1) << c.mode;
        EXPECT_EQ(sfxVolume(), c.startVolume) << c.mode;
        pen->updateDraw(*canvas, 20, 10);
        EXPECT_EQ(sfxVolume(), c.movingVolume) << c.mode;
        // The same point again: this is what counts as resting.
        pen->updateDraw(*canvas, 20, 10);
        EXPECT_EQ(sfxVolume(), c.restingVolume) << c.mode;
        pen->endDraw(*canvas, 20, 10);
        bench.advance(300);
        EXPECT_EQ(playing(), c.playingAfterEnd) << c.mode;
        // The ONCE sound is still playing here and would be counted in the next case.
        SM::stopSound("ToolSound_pen");
    }
    auto quiet = std::make_shared<SoundedBrush>();
    quiet->setSfxType("");
    EXPECT_EQ(quiet->sfxType(), "ON_MOVE");
}

TEST_F(ToolSoundTest, AToolWithoutASoundLeavesTheEffectsChannelAlone) {
    SM::getChannelFromID(SM::CHANNEL_SFX);
    // A value that is neither 0 nor 1, the two volumes seen in the modes above, so a change by the
    // tool would show.
    SM::setChannelVolume(SM::CHANNEL_SFX, 0.5);
    auto pen = std::make_shared<easelkit::PaintBrushTool>();
    pen->init(nullptr, runtime::XmlElement::parse("<tool/>"));
    pen->setColour(0x28B8F5);
    pen->startDraw(*canvas, 10, 10);
    pen->updateDraw(*canvas, 30, 10);
    pen->endDraw(*canvas, 30, 10);
    EXPECT_EQ(sfxVolume(), 0.5);
    EXPECT_TRUE(bench.log.lines().empty());
}

}  // namespace
