/*
 * Exercises the scrolling camera and its layers with plain boxes, so that expected positions can
 * be worked out by hand. On update() the camera moves its container clip part of the way towards
 * the tracked target, in whole steps, passes the same movement to its layers, which scale it by
 * their own speed, and sorts the level's children by y. Without a target an update moves nothing.
 * The last tests check how drawn positions snap to device pixels and how a layer's tiles wrap
 * round.
 */
#include "app/view/scroller_game/camera/CameraView2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "app/view/scroller_game/camera/TileableSkyBoxLayer.h"
#include "runtime/core/Context.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"
#include "runtime/render/BitmapData.h"

namespace app {
namespace {

// The rectangle starts at the sprite's own origin, so x and y give the box's top left corner.
std::shared_ptr<runtime::Sprite> box(double width, double height, double x = 0, double y = 0) {
    auto sprite = std::make_shared<runtime::Sprite>();
    sprite->graphics().beginFill(0x336699);
    sprite->graphics().drawRect(0, 0, width, height);
    sprite->graphics().endFill();
    sprite->setX(x);
    sprite->setY(y);
    return sprite;
}

std::shared_ptr<runtime::MovieClip> clipOfFrames(int frames) {
    return std::make_shared<runtime::MovieClip>(std::make_shared<runtime::Timeline>(frames));
}

// A camera on a 720 by 440 stage (centre 360, 220) with the controller's
// tracking: speed 0.1, x offset 300, y locked.
struct CameraTest : testing::Test {
    runtime::ManualContext context;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<CameraView2D> camera = std::make_shared<CameraView2D>(*stage);
    std::shared_ptr<runtime::Sprite> level = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> target = box(10, 10);

    CameraTest() {
        stage->addChild(camera);
        camera->containerClip()->addChild(level);
        // The depth sort works on the children of the level, not on those of the container clip,
        // whose child the level is.
        camera->zBuffer().setContainer(level);
        level->addChild(target);
        camera->enableUpdate();
    }
    // The camera brings target x + 300 to the centre at 360, so the target is drawn towards stage
    // x 60. The last argument locks y, the one before it x.
    void track() { camera->trackTarget(target, 0.1, 300, 0, false, true); }
};

struct GapCase {
    double targetStageX;
    double step;
};

TEST_F(CameraTest, EachUpdateClosesATenthOfTheGapInWholeStepsRoundingHalvesUp) {
    // The step is (360 - (x + 300)) x 0.1, rounded with halves going up: 55 gives 0.5 and so 1, 65
    // gives -0.5 and so 0, 75 gives -1.5 and so -1, while 76 gives -1.6 and so -2.
    for (const GapCase c : {GapCase{65, 0}, GapCase{55, 1}, GapCase{55.1, 0}, GapCase{45, 2}, GapCase{64.9, 0},
                            GapCase{66, -1}, GapCase{75, -1}, GapCase{76, -2}, GapCase{-140, 20}}) {
        // The row before may have moved the clip, and the target's x is its stage x only while the
        // clip is at 0.
        camera->containerClip()->setX(0);
        target->setX(c.targetStageX);
        track();
        camera->update();
        EXPECT_EQ(camera->containerClip()->x(), c.step) << "target at stage x " << c.targetStageX;
    }
}

TEST_F(CameraTest, TheTargetComesToRestSixtyPointsFromTheLeftEdge) {
    target->setX(600);
    track();
    for (int i = 0; i < 200; ++i) camera->update();
    const double restingX = camera->containerClip()->x() + target->x();
    // The camera stops once a tenth of the gap rounds to 0, which holds for gaps from -5 up to but
    // not including 5. Around the goal of 60 that allows places above 55 and up to 65, which is
    // why only one bound is strict.
    EXPECT_GT(restingX, 55);
    EXPECT_LE(restingX, 65);
}

TEST_F(CameraTest, ALockedAxisNeverMovesAndItsLayersScrollByNothing) {
    auto layer = std::make_shared<TileableSkyBoxLayer>(1);
    layer->addTile(box(800, 40, 0, 300));
    layer->addTile(box(800, 40));
    camera->addBackgroundSkyBoxLayer(layer);
    target->setX(600);
    target->setY(400);
    track();
    camera->update();
    EXPECT_EQ(camera->containerClip()->y(), 0);
    // (360 - (600 + 300)) x 0.1 = -54, and a layer of speed 1 moves by the same amount.
    EXPECT_EQ(camera->containerClip()->x(), -54);
    EXPECT_EQ(layer->tiles()[0]->x(), -54);
    EXPECT_EQ(layer->tiles()[0]->y(), 300);

    // Swaps the locks: x now keeps its -54 and y is free to move.
    camera->trackTarget(target, 0.1, 300, 0, true, false);
    camera->update();
    EXPECT_EQ(camera->containerClip()->x(), -54);
    EXPECT_EQ(camera->containerClip()->y(), -18);  // (220 - 400) x 0.1
    EXPECT_EQ(layer->tiles()[0]->y(), 282);
}

TEST_F(CameraTest, WithoutATargetNothingMovesNotEvenTheLayersOrTheDepthSort) {
    auto layer = std::make_shared<TileableSkyBoxLayer>(1, box(100, 40));
    camera->addForegroundSkyBoxLayer(layer);
    auto below = box(10, 10, 0, 500);
    level->addChild(below);
    camera->update();
    EXPECT_EQ(camera->containerClip()->x(), 0);
    // An update gives a lone tile a copy of itself, so a count of one shows that the layer was not
    // reached.
    EXPECT_EQ(layer->tiles().size(), 1u);
    EXPECT_EQ(level->getChildIndex(target.get()), 0);
}

TEST_F(CameraTest, ATargetOutsideTheContainerIsPutIntoItOneInsideStaysWhereItIs) {
    auto loose = box(10, 10);
    camera->trackTarget(loose, 0.1);
    EXPECT_EQ(loose->parent(), camera->containerClip().get());
    // The target lies in the container by way of the level. Being a grandchild is enough for it to
    // be left where it is.
    track();
    EXPECT_EQ(target->parent(), level.get());
}

TEST_F(CameraTest, ChildrenStackFromTheBackgroundLayersUpToTheForeground) {
    auto front = std::make_shared<TileableSkyBoxLayer>(1);
    auto mid = std::make_shared<TileableSkyBoxLayer>(0.6);
    auto fore = std::make_shared<TileableSkyBoxLayer>(1.35);
    auto strip = clipOfFrames(3);
    camera->setBackgroundClip(strip);
    camera->addBackgroundSkyBoxLayer(front);
    camera->addBackgroundSkyBoxLayer(mid);
    camera->addForegroundSkyBoxLayer(fore);
    ASSERT_EQ(camera->numChildren(), 5);
    // A background layer goes to the very bottom when it is added, so mid, added after front, lies
    // behind it. The strip was set before both and still ends up above them, directly under the
    // world.
    EXPECT_EQ(camera->getChildAt(0), mid);
    EXPECT_EQ(camera->getChildAt(1), front);
    EXPECT_EQ(camera->getChildAt(2), strip);
    EXPECT_EQ(camera->getChildAt(3).get(), camera->containerClip()->parent()) << "the container clip's holder";
    EXPECT_EQ(camera->getChildAt(4), fore);
}

TEST_F(CameraTest, ABackgroundClipStepsAFrameAnUpdateAndLoopsOneOfASingleFrameStays) {
    auto strip = clipOfFrames(3);
    strip->gotoAndStop(2);
    camera->setBackgroundClip(strip);
    // Taking over the clip rewinds it from frame 2 to frame 1.
    EXPECT_EQ(strip->currentFrame(), 1);
    track();
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        camera->update();
        frames.push_back(strip->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));

    auto still = clipOfFrames(1);
    camera->setBackgroundClip(still);
    camera->update();
    EXPECT_EQ(still->currentFrame(), 1);
}

TEST_F(CameraTest, TheDepthSortMakesOnePassPerUpdate) {
    auto a = box(10, 10, 0, 100);
    auto b = box(10, 10, 0, 300);
    auto c = box(10, 10, 0, 200);
    level->addChild(a);
    level->addChild(b);
    level->addChild(c);
    target->setY(250);
    track();
    const auto order = [&] {
        std::vector<runtime::DisplayObject*> out;
        for (const auto& child : level->children()) out.push_back(child.get());
        return out;
    };
    camera->update();
    // By y the target at 250 belongs between c at 200 and b at 300. The first pass still leaves it
    // above b and the second puts it right, so the order after a single update may be unfinished.
    EXPECT_EQ(order(), (std::vector<runtime::DisplayObject*>{a.get(), c.get(), b.get(), target.get()}));
    camera->update();
    EXPECT_EQ(order(), (std::vector<runtime::DisplayObject*>{a.get(), c.get(), target.get(), b.get()}));
}

TEST_F(CameraTest, TheOffsetShiftsTheLineAtWhichTheTargetPassesAChild) {
    auto bush = box(10, 10, 0, 200);
    level->addChild(bush);
    target->setY(240);
    auto offsetCamera = std::make_shared<CameraView2D>(*stage, true, 50);
    stage->addChild(offsetCamera);
    // Adding the level here takes it out of the fixture's camera, as a display object has one
    // parent.
    offsetCamera->containerClip()->addChild(level);
    offsetCamera->zBuffer().setContainer(level);
    offsetCamera->trackTarget(target, 0.1, 300, 0, false, true);
    offsetCamera->enableUpdate();
    offsetCamera->update();
    EXPECT_LT(level->getChildIndex(target.get()), level->getChildIndex(bush.get())) << "240 is not past 200 + 50";
    target->setY(251);
    offsetCamera->update();
    EXPECT_GT(level->getChildIndex(target.get()), level->getChildIndex(bush.get()));
}

TEST_F(CameraTest, ResetEmptiesTheContainerDropsTheBackgroundAndForgetsTheLayers) {
    auto layer = std::make_shared<TileableSkyBoxLayer>(1);
    layer->addTile(box(800, 40));
    layer->addTile(box(800, 40));
    camera->addForegroundSkyBoxLayer(layer);
    auto strip = clipOfFrames(3);
    camera->setBackgroundClip(strip);
    camera->reset();
    EXPECT_EQ(camera->containerClip()->numChildren(), 0);
    EXPECT_EQ(strip->parent(), nullptr);
    EXPECT_EQ(layer->parent(), camera.get());
    const double before = layer->tiles()[0]->x();
    // The layer is still a child of the camera but is no longer scrolled by it.
    camera->scrollSkyBoxes(-10, 0);
    EXPECT_EQ(layer->tiles()[0]->x(), before);
}

// A camera scaled onto a screen as the application scales its stage: the
// 720 by 440 points fitted into the screen and centred. Off the stage, the
// same camera draws where it computes; on it, its layers are drawn at whole
// device pixels.
struct ScaledCamera {
    std::shared_ptr<runtime::Sprite> screen = std::make_shared<runtime::Sprite>();
    std::shared_ptr<CameraView2D> camera;
    std::shared_ptr<runtime::Sprite> target = box(10, 10, 600, 0);
    std::vector<std::shared_ptr<TileableSkyBoxLayer>> layers;

    ScaledCamera(runtime::Stage& stage, bool onStage) : camera(std::make_shared<CameraView2D>(stage)) {
        // On 1920 by 1080 the height decides: the scale is 1080 / 440, about 2.4545, which leaves
        // a margin of about 76.4 on the left. On 1024 by 768 the width decides, with a scale of
        // about 1.4222 and a margin of about 71.1 at the top.
        const double scale = std::min(stage.stageWidth() / 720.0, stage.stageHeight() / 440.0);
        screen->setScaleX(scale);
        screen->setScaleY(scale);
        screen->setX((stage.stageWidth() - 720 * scale) / 2);
        screen->setY((stage.stageHeight() - 440 * scale) / 2);
        screen->addChild(camera);
        if (onStage) stage.addChild(screen);
        auto level = std::make_shared<runtime::Sprite>();
        camera->containerClip()->addChild(level);
        level->addChild(target);
        for (double speed : {0.6, 1.0, 1.35}) {
            auto layer = std::make_shared<TileableSkyBoxLayer>(speed);
            // Fractional sizes and offsets keep the computed positions off the pixel grid, so a
            // missing rounding would show.
            layer->addTile(box(399.3, 40, 0.25, 7.1));
            layer->addTile(box(402.7, 40));
            camera->addBackgroundSkyBoxLayer(layer);
            layers.push_back(layer);
        }
        camera->trackTarget(target, 0.1, 300, 0, false, false);
        camera->enableUpdate();
    }
};

bool onWholePixels(const runtime::DisplayObject& object) {
    // The concatenated matrix includes the parents' scales and offsets, so its translation is the
    // place on the screen. The tolerance takes up floating point error.
    const runtime::Matrix m = object.concatenatedMatrix();
    return std::abs(m.tx - std::round(m.tx)) < 1e-6 && std::abs(m.ty - std::round(m.ty)) < 1e-6;
}

TEST(CameraPixels, LayersAreDrawnOnWholeDevicePixelsWhileTheWorldStaysExact) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
        runtime::ManualContext context;
        auto stage = std::make_shared<runtime::Stage>(width, height);
        // Both cameras get the same stage and the same movements and differ in whether their
        // screen is on that stage, so exact serves as the reference for drawn.
        ScaledCamera drawn(*stage, true), exact(*stage, false);
        const double scale = drawn.screen->scaleX();
        for (int frame = 0; frame < 60; ++frame) {
            for (auto* rig : {&drawn, &exact}) {
                // Steps of 7.3 along x and a wave between 160 and 240 along y keep both axes
                // moving by uneven amounts.
                rig->target->setX(rig->target->x() + 7.3);
                rig->target->setY(200 + 40 * std::sin(frame / 5.0));
                rig->camera->update();
            }
            const std::string where = std::to_string(width) + "x" + std::to_string(height) + ", frame " +
                                      std::to_string(frame);
            EXPECT_TRUE(onWholePixels(*drawn.camera->containerClip())) << where;
            // The clip's own x and y match those of the camera off the stage, so the shift to
            // whole pixels has to lie in a parent of the clip and must not feed back into the
            // tracking.
            EXPECT_EQ(drawn.camera->containerClip()->x(), exact.camera->containerClip()->x()) << where;
            EXPECT_EQ(drawn.camera->containerClip()->y(), exact.camera->containerClip()->y()) << where;
            for (size_t l = 0; l < drawn.layers.size(); ++l) {
                for (size_t i = 0; i < drawn.layers[l]->tiles().size(); ++i) {
                    const auto& tile = *drawn.layers[l]->tiles()[i];
                    // tilePosition() gives the computed place, the tile's x and y the drawn one.
                    // They have to stay apart, because scrolling on from rounded places would let
                    // the error grow from frame to frame.
                    const runtime::Point at = drawn.layers[l]->tilePosition(i);
                    EXPECT_TRUE(onWholePixels(tile)) << where << ", layer " << l << ", tile " << i;
                    EXPECT_NEAR(at.x, exact.layers[l]->tilePosition(i).x, 1e-9) << where;
                    EXPECT_NEAR(at.y, exact.layers[l]->tilePosition(i).y, 1e-9) << where;
                    EXPECT_EQ(exact.layers[l]->tiles()[i]->x(), exact.layers[l]->tilePosition(i).x)
                        << "off the stage a tile is drawn where it is";
                    // Rounding moves a tile by at most half a device pixel. In points that is 0.5
                    // / scale, about 0.2 at 1920 by 1080, and the product turns it back into
                    // pixels.
                    EXPECT_LE(std::abs(tile.x() - at.x) * scale, 0.5 + 1e-9) << where;
                    EXPECT_LE(std::abs(tile.y() - at.y) * scale, 0.5 + 1e-9) << where;
                }
            }
        }
    }
}

// Layers

TEST(TileableSkyBoxLayer, ALoneTileGainsABitmapCopyOfItselfAndTheTwoWrap) {
    runtime::ManualContext context;
    auto tile = box(300, 40, 0, 10);
    TileableSkyBoxLayer layer(1, tile);
    layer.update(-5, 0);
    ASSERT_EQ(layer.tiles().size(), 2u);
    auto copy = std::dynamic_pointer_cast<runtime::Bitmap>(layer.tiles()[1]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bitmapData()->width(), 300);
    EXPECT_EQ(copy->bitmapData()->height(), 40);
    EXPECT_EQ(copy->bitmapData()->getPixel(150, 20), 0x336699u);
    // The copy follows at the tile's width less one, so the two overlap by one point and leave no
    // gap.
    EXPECT_EQ(copy->x(), -5 + 300 - 1);
    EXPECT_EQ(copy->y(), 10);
    layer.update(-300, 0);
    // The tile is now at -305 with its right end at -5, out of view, so it moves behind the copy,
    // which becomes the first. The pair is reused and no third tile is made.
    EXPECT_EQ(layer.tiles().front(), copy);
    EXPECT_EQ(layer.tiles().size(), 2u);
}

TEST(TileableSkyBoxLayer, TwoWideTilesScrollAndTheFirstMovesBehindOnceTheSecondPassesTheEdge) {
    runtime::ManualContext context;
    auto first = box(800, 40);
    auto second = box(800, 40, 799);
    TileableSkyBoxLayer layer(1);
    layer.addTile(first);
    layer.addTile(second);
    layer.update(-10, 0);
    EXPECT_EQ(first->x(), -10);
    EXPECT_EQ(second->x(), 789);
    // The second tile lands at 789 - 790 = -1, so the first is put behind it at -1 + 800 = 799.
    layer.update(-790, 0);
    EXPECT_EQ(second->x(), -1);
    EXPECT_EQ(first->x(), 799);
    EXPECT_EQ(layer.tiles().front(), second);
    // The second tile moves to 1, which would uncover the left edge, so the first is brought back
    // in front of it at 1 - 800 = -799.
    layer.update(2, 0);
    EXPECT_EQ(second->x(), 1) << "the row runs back";
    EXPECT_EQ(first->x(), -799);
    EXPECT_EQ(layer.tiles().front(), first);
}

TEST(TileableSkyBoxLayer, ASlowLayerScrollsByItsShareAndAnEmptyOneIgnoresUpdates) {
    runtime::ManualContext context;
    TileableSkyBoxLayer mid(0.6);
    mid.update(-10, 0);
    EXPECT_TRUE(mid.tiles().empty());
    mid.addTile(box(400, 40));
    mid.addTile(box(400, 40));
    mid.update(-10, 0);
    // -10 x 0.6 = -6. The update made while the layer was empty left nothing behind, or the tile
    // would stand at -12.
    EXPECT_DOUBLE_EQ(mid.tiles()[0]->x(), -6);
}

}  // namespace
}  // namespace app
