/*
 * Particles made by an emitter are drawn through a bitmap renderer and checked by reading single
 * pixels, content bounds, revisions and damage areas. The fixture's burst starts the emitter with
 * a given number of red squares, and draw paints the renderer onto a transparent bitmap, where a
 * pixel of 0 means nothing was drawn. Between the two, tests move time on by calling update on the
 * emitter. Drawing has to be sharp at any scale, and a change in the particles has to reach caches
 * and damage tracking without touching more than it must.
 */
#include "runtime/particles/BitmapRenderer.h"

#include <gtest/gtest.h>

#include "runtime/core/Context.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/particles/Blast.h"
#include "runtime/particles/Emitter.h"
#include "runtime/particles/Move.h"
#include "runtime/particles/PointZone.h"
#include "runtime/particles/SharedImages.h"
#include "runtime/particles/Velocity.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/DisplayRenderer.h"
#include "runtime/render/Painter.h"

namespace {

using namespace runtime;
using namespace runtime::particles;

// A 2x2 point red square centred on its origin.
std::shared_ptr<Shape> dot() {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(-1, -1, 2, 2);
    shape->graphics().endFill();
    return shape;
}

struct BitmapRendererTest : ::testing::Test {
    // Declared first, so it exists before the shapes and emitters below and is destroyed after
    // them.
    ManualContext context;
    std::shared_ptr<Shape> image = dot();
    std::shared_ptr<BitmapRenderer> renderer = std::make_shared<BitmapRenderer>(Rectangle{0, 0, 20, 10});
    std::shared_ptr<Emitter> emitter = std::make_shared<Emitter>();

    // Each call adds its initializers and actions to those already on the emitter, so a test calls
    // it once. The particles exist as soon as start returns, with no update needed.
    void burst(int count, double x, double y, Point velocity = {}) {
        emitter->setCounter(std::make_shared<Blast>(count));
        emitter->addInitializer(std::make_shared<SharedImages>(std::vector<std::shared_ptr<DisplayObject>>{image}));
        emitter->addInitializer(std::make_shared<Velocity>(std::make_shared<PointZone>(velocity)));
        emitter->addAction(std::make_shared<Move>());
        emitter->setX(x), emitter->setY(y);
        emitter->start();
    }
    // The renderer drawn at `scale` device pixels a point onto a blank bitmap.
    std::shared_ptr<BitmapData> draw(double scale) {
        // The bitmap grows with the scale so that it still covers the whole 20 by 10 canvas.
        auto bitmap = std::make_shared<BitmapData>(int(20 * scale), int(10 * scale), true, 0);
        Painter painter(bitmap->surface());
        DisplayRenderer(painter).draw(*renderer, Matrix::scaling(scale, scale));
        return bitmap;
    }
};

TEST_F(BitmapRendererTest, DrawsEachParticleAtDeviceResolution) {
    renderer->addEmitter(emitter);
    burst(1, 5, 5);
    // At four pixels a point the square from 4 to 6 starts at pixel 16 and ends before 24, so 15
    // and 24 have to stay blank. An image enlarged from one pixel a point could blur over those
    // edges.
    auto pixels = draw(4);
    // The square covers device pixels 16 to 23 with crisp edges: no raster scaled up.
    EXPECT_EQ(pixels->getPixel32(16, 16), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(23, 23), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(15, 15), 0u);
    EXPECT_EQ(pixels->getPixel32(24, 24), 0u);
}

TEST_F(BitmapRendererTest, OneImageShowsForEveryParticleWithItsPlacementAndAlpha) {
    renderer->addEmitter(emitter);
    burst(2, 5, 5);
    // The emitter shows its particles read-only; the cast lets the test place the second one by
    // hand, which no initializer here would do.
    auto& particles = const_cast<std::vector<Particle>&>(emitter->particles());
    particles[1].x = 15;
    particles[1].alpha = 0.5;
    particles[1].scale = 2;
    // An update of zero seconds moves nothing, so the values set by hand still hold when drawing.
    emitter->update(0);
    auto pixels = draw(1);
    EXPECT_EQ(pixels->getPixel32(5, 5), 0xFFFF0000u);
    // Doubled in size, the square at 15 spans 13 to 17, so pixel 13 is covered only if the scale
    // was applied. Half of 255 rounds to 0x80.
    EXPECT_EQ(pixels->getPixel32(13, 5) >> 24, 0x80u) << "the scaled, half-transparent second one";
    EXPECT_EQ(image->x(), 0) << "the image itself is never moved";
}

TEST_F(BitmapRendererTest, ChangesCoverOnlyTheParticlesAndAnEmptyRendererStaysQuiet) {
    renderer->addEmitter(emitter);
    const uint64_t empty = renderer->revision();
    emitter->setCounter(std::make_shared<Blast>(0));
    emitter->start();
    emitter->update(0.04);
    // Starting and updating without a single particle must not raise the revision, or an idle
    // renderer would cause redraws.
    EXPECT_EQ(renderer->revision(), empty);
    EXPECT_TRUE(renderer->contentBounds(true).isEmpty());

    burst(1, 5, 5, {25, 0});
    EXPECT_NE(renderer->revision(), empty);
    EXPECT_EQ(renderer->contentBounds(true), (Rectangle{4, 4, 2, 2}));
    emitter->update(0.4);
    // 25 points a second for 0.4 s takes the particle from 5 to 15, so its square begins at 14.
    EXPECT_EQ(renderer->contentBounds(true), (Rectangle{14, 4, 2, 2}));
    emitter->update(0.2);
    // Another 0.2 s puts it at 20. The square would span 19 to 21, but the canvas ends at 20 and
    // leaves a width of 1.
    EXPECT_EQ(renderer->contentBounds(true), (Rectangle{19, 4, 1, 2})) << "cut at the canvas edge";
    EXPECT_EQ(draw(1)->getPixel32(19, 5), 0xFFFF0000u);
}

TEST_F(BitmapRendererTest, ACachedParentRedrawsWhenTheParticlesMove) {
    auto parent = std::make_shared<Sprite>();
    // The parent keeps its drawn pixels, so it has to notice a change in a child that itself has
    // neither moved nor been replaced.
    parent->setCacheAsBitmap(true);
    parent->addChild(renderer);
    renderer->addEmitter(emitter);
    burst(1, 5, 5, {10, 0});
    auto bitmap = std::make_shared<BitmapData>(20, 10, true, 0);
    auto drawParent = [&] {
        // Wiped before each drawing, so a red pixel at the old place could come only from a stale
        // cache and not from the previous pass.
        bitmap->fillRect({0, 0, 20, 10}, 0);
        Painter painter(bitmap->surface());
        DisplayRenderer(painter).draw(*parent);
    };
    drawParent();
    EXPECT_EQ(bitmap->getPixel32(5, 5), 0xFFFF0000u);
    // One second at 10 points a second moves the square from 5 to 15.
    emitter->update(1);
    drawParent();
    EXPECT_EQ(bitmap->getPixel32(5, 5), 0u);
    EXPECT_EQ(bitmap->getPixel32(15, 5), 0xFFFF0000u);
}

// On a 100x50 stage drawn at twice its size: a renderer over the whole stage
// with no particles leaves frames quiet, and a moving particle damages only
// where it was and is.
TEST_F(BitmapRendererTest, FramesRedrawOnlyWhereParticlesWereAndAre) {
    auto stage = std::make_shared<Stage>(100, 50);
    auto wide = std::make_shared<BitmapRenderer>(Rectangle{0, 0, 100, 50});
    stage->addChild(wide);
    wide->addEmitter(emitter);
    DamageTracker tracker;
    const Matrix device = Matrix::scaling(2, 2);
    // The first update takes in the newly filled stage; its result is dropped so that later calls
    // report just what changed since.
    tracker.update(*stage, device);
    emitter->setCounter(std::make_shared<Blast>(0));
    emitter->start();
    emitter->update(0.04);
    EXPECT_TRUE(tracker.update(*stage, device).empty()) << "an empty renderer changes nothing";

    burst(1, 5, 5, {10, 0});
    // Uses up the damage from the particle's appearance, leaving the movement alone for the next
    // call.
    tracker.update(*stage, device);
    emitter->update(0.5);  // from x 5 to 10: its square covers x 4 to 11, y 4 to 6
    const auto damage = tracker.update(*stage, device);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(damage.empty());
    for (const auto& area : damage) {
        EXPECT_GE(area.left(), 0);
        // The limits leave some room around the 22 by 12 pixels really touched, yet lie far inside
        // the 200 by 100 of the whole stage.
        EXPECT_LE(area.right(), 30) << "device pixels; the particle reaches 22";
        EXPECT_LE(area.bottom(), 20);
    }
    EXPECT_TRUE(tracker.update(*stage, device).empty()) << "nothing moved since";
    stage->removeChildren();
}

TEST_F(BitmapRendererTest, ParticlesWithoutAnImageDrawNothing) {
    renderer->addEmitter(emitter);
    emitter->setCounter(std::make_shared<Blast>(3));
    emitter->start();
    // Shows that the particles do exist, so the empty list of stamps comes from their lack of an
    // image.
    EXPECT_EQ(emitter->particles().size(), 3u);
    EXPECT_TRUE(renderer->stamps().empty());
}

TEST_F(BitmapRendererTest, TakesNoPointerInputAndARemovedEmitterNoLongerShows) {
    renderer->addEmitter(emitter);
    burst(1, 5, 5);
    // The point lies in the middle of a drawn particle, so the miss is not a matter of position.
    EXPECT_FALSE(renderer->hitTestPoint(5, 5, true));
    renderer->removeEmitter(emitter.get());
    EXPECT_TRUE(renderer->stamps().empty());
    // The emitter lives on after its removal, and its further updates must not bring its particles
    // back into the renderer.
    emitter->update(0.04);
    EXPECT_TRUE(renderer->stamps().empty());
}

}  // namespace
