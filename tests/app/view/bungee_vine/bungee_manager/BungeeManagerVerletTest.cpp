/*
 * Checks the rope that swings a character over the paint pots, from hanging through dragging,
 * dipping and release to painting and rest. Each rope test calls build(), which sets up a small
 * skin, canvas, draw manager, tool and signals and then the rope on top of them. The test drives
 * it by hand: trackPosition() and release() act as the finger, and frames() steps it one update at
 * a time. Listeners record the signals in the fixture's members, to be compared with the rope's
 * state and the clips' frames and labels.
 */
#include "app/view/bungee_vine/bungee_manager/BungeeManagerVerlet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/view/bungee_vine/drawing/BungeeDrawManager.h"
#include "app/view/bungee_vine/drawing/BungeePaintTool.h"
#include "app/view/bungee_vine/drawing/BungeePaletteZone.h"
#include "app/view/bungee_vine/interfaces/BungeeSignalsBundle.h"
#include "easelkit/create/canvas/EaselKitCanvas.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/xml/XmlElement.h"
#include "utils/ScriptedRandomContext.h"

namespace {

using app::BungeeManagerVerlet;
using app::IBungeeManager;

// A skin at scale 1: the anchor straight above the character, the paint
// marker 40 below the character's origin, pots at (300, 360), (340, 360)
// and (420, 360) on the stage.
const char* SKIN = R"(<assets>
  <clip name="Tip" frames="3"><label name="noPaint" frame="1"/><label name="28B8F5" frame="2"/><label name="E9554B" frame="3"/>
    <shape><circle radius="4" fill="#000000"/></shape></clip>
  <clip name="Dip" frames="4"><instance symbol="Tip" name="brushTipClip"/><instance symbol="Mark" name="paintMarker"/><actions frame="4"><stop/></actions></clip>
  <clip name="Mark"><shape><circle radius="2" fill="#FF00FF"/></shape></clip>
  <clip name="Painter" frames="4"><label name="idle" frame="1"/><label name="dunk" frame="2"/><label name="painting" frame="3"/><label name="paintingRelease" frame="4"/>
    <shape><circle radius="20" fill="#FF9800"/></shape><instance symbol="Dip" name="paintDipClip" y="40"/></clip>
  <clip name="Pot" frames="3"><shape><circle radius="10" fill="#888888"/></shape></clip>
  <clip name="Holder"><instance symbol="Painter" name="bix" x="300" y="185"/></clip>
  <clip name="Pots"><instance symbol="Pot" name="palette_0x28B8F5" x="300"/><instance symbol="Pot" name="palette_0xE9554B" x="420"/><instance symbol="Pot" name="palette_0xE9554B_near" x="340"/></clip>
  <clip name="Skin">
    <instance symbol="Mark" name="windowDoorOverlay"/>
    <instance symbol="Holder" name="canvasContainer"/>
    <instance symbol="Holder" name="charContainerBix"/>
    <instance symbol="Pots" name="paletteContainer" y="360"/>
    <instance symbol="Pot" name="front_0x28B8F5"/><instance symbol="Pot" name="front_0xE9554B"/>
    <instance symbol="Mark" name="bungeeAnchor1" x="300" y="20"/>
  </clip>
</assets>)";

template <class T>
std::shared_ptr<T> child(const runtime::DisplayObjectContainer& parent, const char* name) {
    return std::dynamic_pointer_cast<T>(parent.getChildByName(name));
}

class BungeeManagerVerletTest : public ::testing::Test {
protected:
    // `pots` picks pots by their x: 300, 340, 420.
    void build(std::vector<int> pots = {300, 420}) {
        skin = library.newClip("Skin");
        stage->addChild(skin);
        auto palette = child<runtime::DisplayObjectContainer>(*skin, "paletteContainer");
        for (const auto& clip : palette->children()) {
            // The zones follow the child order of the palette, not the order of `pots`. By default
            // zones[0] is the blue pot at 300 and zones[1] the red one at 420; with {300, 340}
            // zones[1] is the red one at 340. Both red pots share one front clip.
            for (int x : pots)
                if (clip->x() == x)
                    zones.push_back(std::make_shared<app::BungeePaletteZone>(
                        std::static_pointer_cast<runtime::MovieClip>(clip),
                        child<runtime::MovieClip>(*skin, clip->name() == "palette_0x28B8F5" ? "front_0x28B8F5"
                                                                                            : "front_0xE9554B")));
        }
        canvas->init({0, 0, 720, 440});
        child<runtime::DisplayObjectContainer>(*skin, "canvasContainer")->addChild(canvas->view());
        drawManager = std::make_shared<app::BungeeDrawManager>(stage, nullptr, skin);
        tool->init(nullptr, runtime::XmlElement::parse("<tool/>"));
        // The listeners are added before the rope exists, so a signal sent while it is being built
        // would be recorded too.
        signals->paintDipSignal.add([this](uint32_t colour, runtime::Point) { dips.push_back(colour); });
        signals->releaseSignal.add([this](const std::shared_ptr<app::BungeePaletteZone>& pot) { releases.push_back(pot); });
        signals->paintMarker.add([this] { ++markers; });
        signals->directionSwitch.add([this](bool, const std::string& name) { switches.push_back(name); });
        // canvasContainer is a Holder as well and has its own bix, so the character must be looked
        // up inside charContainerBix.
        container = child<runtime::DisplayObjectContainer>(*skin, "charContainerBix");
        character = child<runtime::MovieClip>(*container, "bix");
        // The final 320 is the lowest point a drag can take the character to. With the marker 40
        // below its origin, a character hanging straight at that limit reaches y 360, the height
        // of the pots.
        BungeeManagerVerlet::Parts parts{skin, skin->getChildByName("bungeeAnchor1"), character, container, drawManager,
                                         tool, canvas, signals, zones, 320};
        rope = std::make_unique<BungeeManagerVerlet>(parts);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rope->update();
    }
    // Holds the character so that its paint marker is at (x, 360).
    void holdMarkerAt(double x) {
        rope->trackPosition(x, 320);
        rope->update();
    }
    std::string tipLabel() {
        auto dip = child<runtime::MovieClip>(*character, "paintDipClip");
        return child<runtime::MovieClip>(*dip, "brushTipClip")->currentLabel();
    }
    // A higher index is drawn later, so comparing two indices tells which clip lies in front.
    int index(const char* name) { return skin->getChildIndex(skin->getChildByName(name).get()); }

    // Declared first, so that it is in place before the other members are constructed and outlives
    // them.
    testutil::ScriptedRandomContext random{{0.5}};
    runtime::AssetLibrary library{"skin.xml", SKIN};
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<runtime::MovieClip> skin;
    std::shared_ptr<runtime::DisplayObjectContainer> container;
    std::shared_ptr<runtime::MovieClip> character;
    std::vector<std::shared_ptr<app::BungeePaletteZone>> zones;
    std::shared_ptr<easelkit::EaselKitCanvas> canvas = std::make_shared<easelkit::EaselKitCanvas>(0.5);
    std::shared_ptr<app::BungeeDrawManager> drawManager;
    std::shared_ptr<app::BungeePaintTool> tool = std::make_shared<app::BungeePaintTool>();
    std::shared_ptr<app::BungeeSignalsBundle> signals = std::make_shared<app::BungeeSignalsBundle>();
    std::unique_ptr<BungeeManagerVerlet> rope;
    std::vector<uint32_t> dips;
    std::vector<std::shared_ptr<app::BungeePaletteZone>> releases;
    std::vector<std::string> switches;
    int markers = 0;
};

TEST_F(BungeeManagerVerletTest, HangsFiftyEightPointsOnFiftyEightSticksSwingingLeftInIntro) {
    build();
    ASSERT_EQ(rope->points().size(), 58u);
    EXPECT_EQ(rope->numSticks(), 58u);
    EXPECT_TRUE(rope->anchorPoint().fixed);
    EXPECT_EQ(rope->anchorPoint().x(), 300);
    // The 165 of rope reach from the anchor at y 20 down to 185, the height at which the skin
    // places bix.
    EXPECT_DOUBLE_EQ(rope->lastPoint().y(), 20 + 55 * 3);
    EXPECT_DOUBLE_EQ(rope->lastPoint().vx(), -67.5);  // [-90, -45) at a draw of 0.5
    EXPECT_EQ(rope->state(), IBungeeManager::STATE_INTRO);
    EXPECT_EQ(character->currentLabel(), "idle");
    // The skin lists the overlay before canvasContainer, so this position shows that build() has
    // moved it to just above the canvas.
    EXPECT_EQ(index("windowDoorOverlay"), index("canvasContainer") + 1);
    // build() never calls setTool() itself, so the rope has handed the tool over.
    EXPECT_EQ(drawManager->tool(), tool);

    frames(25);
    EXPECT_LT(character->x(), 300) << "it swings to the left";
    for (const auto& p : rope->points()) ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
}

TEST_F(BungeeManagerVerletTest, ADragStopsAtTheYLimitAndTurnsTheCharacterToTheAnchor) {
    build();
    rope->trackPosition(300, 500);
    EXPECT_EQ(rope->state(), IBungeeManager::STATE_TRACKING);
    EXPECT_EQ(character->currentLabel(), "dunk");
    EXPECT_EQ(character->y(), 320);
    EXPECT_NEAR(character->rotation(), 0, 1e-9);
    EXPECT_GT(index("charContainerBix"), index("paletteContainer")) << "held above the pots";
    rope->trackPosition(180, 200);
    EXPECT_EQ((runtime::Point{character->x(), character->y()}), (runtime::Point{180, 200}));
    // The angle runs from the character to the anchor: (300 - 180, 20 - 200) gives atan2(-180,
    // 120), about -56.3 degrees, and 90 more makes 33.7. Straight below the anchor the same sum is
    // -90 + 90 = 0, as checked above.
    EXPECT_NEAR(character->rotation(), std::atan2(-180, 120) * 180 / M_PI + 90, 1e-9);
}

TEST_F(BungeeManagerVerletTest, EachPotEnteredDipsOnce) {
    build();
    holdMarkerAt(300);
    // Staying in the pot, whether through plain updates or a repeated move to the same place, must
    // not dip again. Only a change of pot does, which is why the return to 300 below counts as the
    // third dip.
    frames(3);
    holdMarkerAt(300);
    EXPECT_EQ(dips, (std::vector<uint32_t>{0x28B8F5}));
    EXPECT_EQ(zones[0]->potClip()->currentFrame(), 2);
    EXPECT_EQ(tool->colour(), 0x28B8F5u);
    EXPECT_EQ(tipLabel(), "28B8F5");
    EXPECT_EQ(rope->currentPot(), zones[0]);

    holdMarkerAt(420);
    EXPECT_EQ(dips, (std::vector<uint32_t>{0x28B8F5, 0xE9554B}));
    EXPECT_EQ(zones[1]->potClip()->currentFrame(), 2);
    EXPECT_EQ(tipLabel(), "E9554B");
    holdMarkerAt(300);
    EXPECT_EQ(dips.size(), 3u) << "back to the first pot dips it again";
}

// Two pots in reach: only the nearer one is dipped, once.
TEST_F(BungeeManagerVerletTest, OnlyTheNearestPotInReachIsDipped) {
    build({300, 340});
    // The marker is about 5 from the pot at 300 and 35 from the one at 340. Repeating the hold
    // shows that the rope does not switch between the two.
    for (int i = 0; i < 4; ++i) holdMarkerAt(305);
    EXPECT_EQ(dips, (std::vector<uint32_t>{0x28B8F5}));
    EXPECT_EQ(zones[0]->potClip()->currentFrame(), 2);
    EXPECT_EQ(zones[1]->potClip()->currentFrame(), 1);
}

TEST_F(BungeeManagerVerletTest, AReleaseWithoutPaintHangsInIntroWithoutAStroke) {
    build();
    rope->trackPosition(200, 200);
    rope->release();
    EXPECT_EQ(rope->state(), IBungeeManager::STATE_INTRO);
    EXPECT_EQ(character->currentLabel(), "idle");
    EXPECT_FALSE(drawManager->isDrawing());
    // The release is signalled even though no pot was dipped; the listener then gets a null pot.
    EXPECT_EQ(releases, (std::vector<std::shared_ptr<app::BungeePaletteZone>>{nullptr}));
    frames(5);
    EXPECT_EQ(markers, 0);
}

TEST_F(BungeeManagerVerletTest, AReleaseWithPaintShowsFiftyFramesThenPaints) {
    build();
    holdMarkerAt(300);
    // Moving away from the pot does not take the paint off: the release still reports zones[0],
    // the last pot dipped.
    rope->trackPosition(200, 250);
    rope->release();
    EXPECT_EQ(rope->state(), IBungeeManager::STATE_RELEASE);
    EXPECT_EQ(character->currentLabel(), "paintingRelease");
    EXPECT_TRUE(drawManager->isDrawing());
    EXPECT_EQ(releases, (std::vector<std::shared_ptr<app::BungeePaletteZone>>{zones[0]}));
    EXPECT_LT(index("charContainerBix"), index("paletteContainer")) << "back behind the pots";
    // The release state lasts for 50 updates and the next one switches to painting. Markers are
    // counted during those 50 as well, so two of them, at 1 and 31, fall within the 51 frames.
    frames(50);
    EXPECT_EQ(rope->state(), IBungeeManager::STATE_RELEASE);
    frames(1);
    EXPECT_EQ(rope->state(), IBungeeManager::STATE_PAINTING);
    EXPECT_EQ(character->currentLabel(), "painting");
    EXPECT_EQ(markers, 2) << "on the first painting frame and the 31st";
}

// A second release (two fingers on one character) signals again but leaves
// the character behind the pots.
TEST_F(BungeeManagerVerletTest, ASecondReleaseKeepsTheCharacterBehindThePots) {
    build();
    holdMarkerAt(300);
    rope->release();
    rope->release();
    EXPECT_EQ(releases.size(), 2u);
    EXPECT_LT(index("charContainerBix"), index("paletteContainer"));
}

TEST_F(BungeeManagerVerletTest, PaintMarkersCountAcrossReleasesAndFastFramesSwitch) {
    build();
    holdMarkerAt(300);
    rope->trackPosition(100, 300);
    rope->release();
    frames(20);
    ASSERT_NE(rope->state(), IBungeeManager::STATE_IDLE);
    EXPECT_EQ(markers, 1);
    EXPECT_FALSE(switches.empty());
    EXPECT_EQ(switches.front(), "bix");
    auto fastFrames = switches.size();
    // The update inside holdMarkerAt() runs while tracking and does not add to the counter, so it
    // reads 20 + 10 = 30 below. The new release does not reset it either, which is why no marker
    // comes until one frame later.
    holdMarkerAt(300);
    rope->release();
    frames(10);
    EXPECT_EQ(rope->paintMarkCounter(), 30);
    EXPECT_EQ(markers, 1) << "the 31st painting frame of the rope's life is yet to come";
    frames(1);
    EXPECT_EQ(markers, 2);
    EXPECT_GE(switches.size(), fastFrames);
}

TEST_F(BungeeManagerVerletTest, AGentleReleaseComesToRestAndEndsTheStroke) {
    build();
    holdMarkerAt(300);
    // This is the hanging height straight below the anchor, so the rope is let go with little to
    // swing and settles within the 200 frames.
    rope->trackPosition(300, 185);
    rope->release();
    frames(200);
    EXPECT_EQ(rope->state(), IBungeeManager::STATE_IDLE);
    EXPECT_EQ(character->currentLabel(), "idle");
    EXPECT_FALSE(drawManager->isDrawing());
    EXPECT_EQ(drawManager->tool(), nullptr);
    EXPECT_LE(rope->speedCollection().size(), 11u);
}

// Points that coincide have a distance of zero, which must not be divided by, and no direction to
// be pushed along.
TEST(VerletStick, PointsThatCoincideAreLeftAsTheyAre) {
    app::VerletPoint a(10, 10), b(10, 10);
    app::VerletStick stick(a, b, 3);
    stick.update();
    EXPECT_EQ(a.x(), 10);
    EXPECT_EQ(b.y(), 10);
    app::VerletPoint fixed(0, 0, true), free(0, 5);
    // The points are 5 apart on a stick of 3, so 2 must go and each end's share is 1. The fixed
    // end does not move and its share is not passed on, so one update brings the free end to 4,
    // not to 3.
    app::VerletStick pull(fixed, free, 3);
    pull.update();
    EXPECT_EQ(fixed.y(), 0);
    EXPECT_DOUBLE_EQ(free.y(), 4) << "the free end moves its half";
}

}  // namespace
