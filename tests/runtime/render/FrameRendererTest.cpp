#include "runtime/render/FrameRenderer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StampLayer.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/DisplayCache.h"
#include "runtime/render/RasterSet.h"
#include "runtime/render/StageRenderer.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include "runtime/render/RenderTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace runtime;

using rendertest::largestDifference;
using rendertest::rect;


long damagedPixels(const DamageRegion& region) {
    long total = 0;
    for (const auto& r : region) total += long(r.width()) * r.height();
    return total;
}

// A 120x80 stage drawn at twice its size: a backdrop, a cached panel with
// a child moving over it, a masked picture, a glowing badge, a text and a
// bitmap, and a layer that fades.
struct Scene {
    Scene() {
        stage.addChild(rect(0, 0, 120, 80, 0x80B0E0));
        panel->setCacheAsBitmap(true);
        panel->addChild(rect(0, 0, 50, 40, 0x4060A0));
        panel->addChild(rect(5, 5, 20, 10, 0xE0E040, 0.7));
        panel->addChild(mover);
        panel->setX(4);
        panel->setY(4);
        stage.addChild(panel);
        masked->addChild(rect(0, 0, 30, 30, 0xC04040));
        masked->setX(60);
        masked->setY(5);
        mask->graphics().beginFill(0);
        mask->graphics().drawCircle(75, 20, 12);
        maskHolder->addChild(mask);
        stage.addChild(maskHolder);
        masked->setMask(mask);
        stage.addChild(masked);
        badge->setFilters({GlowFilter{.color = 0x00FF00, .blurX = 6, .blurY = 6}});
        badge->setX(95);
        badge->setY(10);
        stage.addChild(badge);
        field->setText("Hi");
        field->setY(50);
        stage.addChild(field);
        bitmap->setX(60);
        bitmap->setY(50);
        bitmap->setScaleX(1.5);
        bitmap->setSmoothing(true);
        stage.addChild(bitmap);
        multiplied->setBlendMode(BlendMode::Multiply);
        multiplied->addChild(std::make_shared<Bitmap>(blank));
        multiplied->setX(30);
        multiplied->setY(62);
        stage.addChild(multiplied);
        sharedView->setX(100);
        sharedView->setY(2);
        stage.addChild(sharedView);
        filled->graphics().beginBitmapFill(fillPixels);
        filled->graphics().drawRect(0, 0, 8, 8);
        filled->setX(2);
        filled->setY(70);
        stage.addChild(filled);
        auto timeline = std::make_shared<Timeline>(2);
        timeline->addSpan({.firstFrame = 2, .lastFrame = 2, .factory = [] { return rect(0, 0, 6, 6, 0x8020C0); }});
        clip->setTimeline(timeline);
        clip->stop();
        clip->setX(45);
        clip->setY(45);
        stage.addChild(clip);
        fade->addChild(rect(85, 45, 30, 30, 0x202020));
        fade->addChild(rect(95, 55, 10, 10, 0xFFFFFF));
        stage.addChild(fade);
        auto disc = std::make_shared<Shape>();
        disc->graphics().beginFill(0xFFFFFF);
        disc->graphics().drawCircle(0, 0, 8);
        auto outline = std::make_shared<Shape>();
        outline->graphics().lineStyle(2, 0xFFFFFF);
        outline->graphics().drawCircle(0, 0, 8);
        ring->addChild(outline);
        ring->setAlpha(0.7);
        pulse->addChild(disc);
        pulse->addChild(ring);
        pulse->setX(40.3);
        pulse->setY(60.6);
        pulse->setAlpha(0.35);
        stage.addChild(pulse);
    }

    Stage stage{120, 80};
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Shape> mover = rect(0, 0, 8, 8, 0xFF8000);
    std::shared_ptr<Sprite> masked = std::make_shared<Sprite>();
    std::shared_ptr<Shape> mask = std::make_shared<Shape>();
    std::shared_ptr<Sprite> maskHolder = std::make_shared<Sprite>();
    std::shared_ptr<Shape> badge = rect(0, 0, 10, 10, 0xFFFFFF);
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(16, 16, true, 0xFF3366AA);
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<Bitmap> sharedView = std::make_shared<Bitmap>(pixels);  // a second view of the same pixels
    std::shared_ptr<BitmapData> fillPixels = std::make_shared<BitmapData>(4, 4, true, 0xFF20A020);
    std::shared_ptr<Shape> filled = std::make_shared<Shape>();  // a drawing filled with those pixels
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
    std::shared_ptr<Sprite> fade = std::make_shared<Sprite>();
    std::shared_ptr<BitmapData> blank = std::make_shared<BitmapData>(12, 12, true, 0);
    std::shared_ptr<Sprite> multiplied = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> pulse = std::make_shared<Sprite>();  // a faded disc with a ring over its edge
    std::shared_ptr<Sprite> ring = std::make_shared<Sprite>();
};

TEST(FrameRenderer, EachChangeRedrawsPartOfTheFrameAndMatchesAFullRedraw) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"a moving child over a cached parent", [](Scene& s) { s.mover->setX(20.5); }},
        {"the cached parent moving", [](Scene& s) { s.panel->setX(7); }},
        {"a colour transform", [](Scene& s) { s.panel->setColorTransform(ColorTransform::tint(0x808080)); }},
        {"the mask moving", [](Scene& s) { s.mask->setX(-6); }},
        {"the mask moving with its holder elsewhere in the tree", [](Scene& s) { s.maskHolder->setY(4); }},
        {"the masked picture changing", [](Scene& s) { s.masked->getChildAt(0)->setRotation(10); }},
        {"a filter", [](Scene& s) { s.badge->setFilters({GlowFilter{.color = 0xFF0000, .blurX = 9, .blurY = 9}}); }},
        {"a filtered object moving", [](Scene& s) { s.badge->setY(13); }},
        {"a text change", [](Scene& s) { s.field->setText("Hello"); }},
        {"the text laid out again in a narrower box",
         [](Scene& s) {
             s.field->setWordWrap(true);
             s.field->setWidth(16);
         }},
        {"a child removed", [](Scene& s) { s.panel->removeChildAt(1); }},
        {"a fade", [](Scene& s) { s.fade->setAlpha(0.5); }},
        {"the fade going on", [](Scene& s) { s.fade->setAlpha(0.25); }},
        {"bitmap pixels", [](Scene& s) { s.pixels->fillRect({4, 4, 3, 3}, 0xFFFF0000); }},
        {"bitmap pixels written behind its back",
         [](Scene& s) {
             cairo_t* cr = cairo_create(s.pixels->surface());
             cairo_set_source_rgb(cr, 0, 1, 0);
             cairo_paint(cr);
             cairo_destroy(cr);
             s.pixels->markChanged(Rectangle{0, 0, 16, 16});
         }},
        {"bitmap pixels written behind its back without saying where",
         [](Scene& s) {
             cairo_t* cr = cairo_create(s.pixels->surface());
             cairo_set_source_rgb(cr, 1, 0, 1);
             cairo_rectangle(cr, 2, 2, 5, 5);
             cairo_fill(cr);
             cairo_destroy(cr);
             s.pixels->markChanged();
         }},
        {"the pixels of a bitmap fill", [](Scene& s) { s.fillPixels->fillRect({1, 1, 2, 2}, 0xFFFF0000); }},
        {"a timeline clip changing frame", [](Scene& s) { s.clip->gotoAndStop(2); }},
        {"a child moved to another parent", [](Scene& s) { s.fade->addChild(s.panel->getChildAt(0)); }},
        {"an object hidden", [](Scene& s) { s.field->setVisible(false); }},
        {"an object added on top", [](Scene& s) { s.stage.addChild(rect(30, 30, 10, 10, 0x00AA00, 0.5)); }},
        {"a blank bitmap in a multiplied layer gaining pixels",
         [](Scene& s) { s.blank->fillRect({2, 2, 4, 4}, 0xFF00FF00); }},
        {"a reported drawing change", [](Scene& s) { s.badge->invalidateDrawing(Rectangle{0, 0, 2, 2}); }},
        {"a faded ring growing and fading in a faded group",
         [](Scene& s) {
             s.ring->setScaleX(1.3);
             s.ring->setScaleY(1.3);
             s.ring->setAlpha(0.4);
         }},
        {"the faded group fading", [](Scene& s) { s.pulse->setAlpha(0.6); }},
    };
    Scene scene;
    FrameRenderer renderer;
    BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
    EXPECT_EQ(damagedPixels(renderer.render(scene.stage, frame.surface())), 240L * 160);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(scene);
        DamageRegion region = renderer.render(scene.stage, frame.surface());
        StageRenderer::render(scene.stage, fresh.surface());
        EXPECT_LE(largestDifference(frame, fresh), 1);
        EXPECT_GT(damagedPixels(region), 0);
        EXPECT_LT(damagedPixels(region), 240L * 160 / 2);
    }
}

TEST(FrameRenderer, AFrameWithoutChangesDrawsNothing) {
    Scene scene;
    FrameRenderer renderer;
    BitmapData frame(240, 160, true, 0);
    renderer.render(scene.stage, frame.surface());
    frame.fillRect({0, 0, 4, 4}, 0xFF000000);  // left alone by a frame that draws nothing
    EXPECT_TRUE(renderer.render(scene.stage, frame.surface()).empty());
    EXPECT_EQ(frame.getPixel32(1, 1), 0xFF000000u);
}

TEST(FrameRenderer, DrawsWholeFramesForANewTargetASizeChangeOrWhenAsked) {
    Scene scene;
    FrameRenderer renderer;
    BitmapData first(240, 160, true, 0), other(240, 160, true, 0), larger(360, 240, true, 0);
    renderer.render(scene.stage, first.surface());
    EXPECT_EQ(damagedPixels(renderer.render(scene.stage, other.surface())), 240L * 160);
    EXPECT_EQ(damagedPixels(renderer.render(scene.stage, larger.surface())), 360L * 240);
    renderer.invalidate();
    EXPECT_EQ(damagedPixels(renderer.render(scene.stage, larger.surface())), 360L * 240);
    scene.stage.setSize(180, 120);
    EXPECT_EQ(damagedPixels(renderer.render(scene.stage, larger.surface())), 360L * 240);
}

TEST(FrameRenderer, ChangesFarApartStaySeparateRectangles) {
    Scene scene;
    FrameRenderer renderer;
    BitmapData frame(240, 160, true, 0);
    renderer.render(scene.stage, frame.surface());
    scene.mover->setX(1);
    scene.fade->setAlpha(0.5);
    DamageRegion region = renderer.render(scene.stage, frame.surface());
    EXPECT_EQ(region.size(), 2u);
}

TEST(FrameRenderer, ManyChangesAreJoinedWhereThatAddsTheLeastArea) {
    Stage stage(120, 80);
    stage.addChild(rect(0, 0, 120, 80, 0x80B0E0));
    std::vector<std::shared_ptr<Shape>> dots;
    for (int i = 0; i < 12; ++i) {
        dots.push_back(rect(i * 10, (i * 37) % 76, 3, 3, 0x204080));
        stage.addChild(dots.back());
    }
    FrameRenderer renderer;
    BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
    renderer.render(stage, frame.surface());
    for (auto& dot : dots) dot->setX(0.5);
    DamageRegion region = renderer.render(stage, frame.surface());
    StageRenderer::render(stage, fresh.surface());
    EXPECT_LE(largestDifference(frame, fresh), 1);
    EXPECT_LE(region.size(), FrameRenderer::kMaxRects);
    EXPECT_GT(region.size(), 1u);
    EXPECT_LT(damagedPixels(region), 240L * 160 / 4);
}

// More children of one container change than it lists: all are looked at.
TEST(FrameRenderer, ManyChildrenOfOneContainerChangingAtOnce) {
    Stage stage(120, 80);
    auto group = std::make_shared<Sprite>();
    stage.addChild(group);
    for (int i = 0; i < 100; ++i) group->addChild(rect((i % 10) * 12, (i / 10) * 8, 3, 3, 0x204080));
    FrameRenderer renderer;
    BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
    renderer.render(stage, frame.surface());
    for (int i = 0; i < 100; ++i) group->getChildAt(i)->setY(group->getChildAt(i)->y() + 1.5);
    renderer.render(stage, frame.surface());
    StageRenderer::render(stage, fresh.surface());
    EXPECT_LE(largestDifference(frame, fresh), 1);
}

// Stars of two bursts at opposite corners, more than can be merged one by
// one: the frame is redrawn near each burst, not across the box that holds
// them both.
TEST(FrameRenderer, ManyScatteredChangesRedrawNearEachNotTheBoxAroundThem) {
    Stage stage(120, 80);
    stage.addChild(rect(0, 0, 120, 80, 0x80B0E0));
    std::vector<std::shared_ptr<Shape>> stars;
    for (size_t i = 0; i < FrameRenderer::kMaxAreas; ++i) {
        double corner = i % 2 ? 0 : 95;
        stars.push_back(rect(corner + double(i * 7 % 20), corner * 0.6 + double(i * 11 % 20), 2, 2, 0xE04020));
        stage.addChild(stars.back());
    }
    FrameRenderer renderer;
    BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
    renderer.render(stage, frame.surface());
    for (auto& star : stars) star->setY(0.5);
    DamageRegion region = renderer.render(stage, frame.surface());
    StageRenderer::render(stage, fresh.surface());
    EXPECT_LE(largestDifference(frame, fresh), 1);
    EXPECT_LT(damagedPixels(region), 240L * 160 / 4);
}

// Two stamps of one layer at opposite corners (two bursts of one particle
// layer) move: the frame is redrawn where they were and are, not across
// the box that holds them both.
TEST(FrameRenderer, StampsFarApartRedrawWhereEachIsNotTheBoxAroundThem) {
    Stage stage(120, 80);
    stage.addChild(rect(0, 0, 120, 80, 0x80B0E0));
    auto layer = std::make_shared<StampLayer>();
    stage.addChild(layer);
    const std::shared_ptr<const DisplayObject> dot = rect(0, 0, 4, 4, 0xE04020);
    const auto place = [&](double dx) {
        layer->setStamps({{dot, Matrix::translation(5 + dx, 5)}, {dot, Matrix::translation(110 + dx, 70)}});
    };
    place(0);
    FrameRenderer renderer;
    BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
    renderer.render(stage, frame.surface());
    place(1.5);
    DamageRegion region = renderer.render(stage, frame.surface());
    StageRenderer::render(stage, fresh.surface());
    EXPECT_LE(largestDifference(frame, fresh), 1);
    EXPECT_LT(damagedPixels(region), 240L * 160 / 20);
}

// A stroked heart moves inside its own damage rectangle while a bar's
// rectangle overlaps its lower part and reaches past it: drawn under the
// union of the two, Cairo would cut the heart where the union widens.
TEST(FrameRenderer, ADrawingInOneOfOverlappingDamageRectanglesMatchesAFullRedraw) {
    Stage stage(120, 80);
    stage.addChild(rect(0, 0, 120, 80, 0x80B0E0));
    auto heart = std::make_shared<Shape>();
    heart->graphics().lineStyle(2.5, 0x401010);
    heart->graphics().beginFill(0xC04040);
    heart->graphics().moveTo(40, 52);
    heart->graphics().curveTo(-10, 20, 25, 8);
    heart->graphics().curveTo(38, 4, 40, 18);
    heart->graphics().curveTo(42, 4, 55, 8);
    heart->graphics().curveTo(90, 20, 40, 52);
    heart->graphics().endFill();
    stage.addChild(heart);
    auto bar = rect(0, 0, 110, 5, 0x204020);
    bar->setY(40);
    stage.addChild(bar);
    FrameRenderer renderer;
    renderer.setCachingSubtrees(false);
    BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
    renderer.render(stage, frame.surface());
    for (int i = 1; i <= 12; ++i) {
        heart->setX(i * 0.37);
        heart->setY(i * 0.21);
        bar->setY(40 + i * 0.29);
        DamageRegion region = renderer.render(stage, frame.surface());
        StageRenderer::render(stage, fresh.surface());
        ASSERT_EQ(region.size(), 2u);
        EXPECT_LE(largestDifference(frame, fresh), 1) << "frame " << i;
    }
}

// Repainted whole and marked changed without an area, as a painting canvas
// refreshes its composite: two views of the bitmap, a spot added each time.
TEST(FrameRenderer, ABitmapRepaintedWholeRedrawsOnlyWhereItsPixelsChanged) {
    Stage stage(120, 80);
    auto canvas = std::make_shared<BitmapData>(100, 60, true, 0);
    auto view = std::make_shared<Bitmap>(canvas, true);
    view->setX(10);
    view->setY(10);
    stage.addChild(view);
    auto copy = std::make_shared<Bitmap>(canvas);
    copy->setScaleX(0.5);
    copy->setScaleY(0.5);
    stage.addChild(copy);
    std::vector<Rectangle> spots;
    auto repaint = [&](Rectangle spot) {
        spots.push_back(spot);
        cairo_t* cr = cairo_create(canvas->surface());
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.8);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.8, 0.1, 0.3);
        for (const auto& r : spots) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_fill(cr);
        cairo_destroy(cr);
        canvas->markChanged();
    };
    FrameRenderer renderer;
    BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
    repaint({5, 5, 4, 4});
    renderer.render(stage, frame.surface());
    repaint({70, 40, 4, 4});
    EXPECT_GE(damagedPixels(renderer.render(stage, frame.surface())), 200L * 120);  // first seen: all of it
    renderer.render(stage, frame.surface());  // a quiet frame keeps what the next comparison needs
    repaint({40, 20, 4, 4});
    DamageRegion region = renderer.render(stage, frame.surface());
    StageRenderer::render(stage, fresh.surface());
    EXPECT_LE(largestDifference(frame, fresh), 1);
    EXPECT_EQ(region.size(), 2u);  // one tile in each view
    EXPECT_LT(damagedPixels(region), 2 * 40L * 40);
}

// A vector drawing cleared and drawn again each frame, as a swinging rope
// is: the frame is redrawn where the new drawing differs from the old one,
// not across the box around the whole drawing.
//
// Cairo samples a pixel row of a path more finely where an edge of that
// path starts or ends within the row, anywhere along it: a diagonal edge
// pixel of the unchanged part of a path, in a row the changed part shares,
// or cut by the redrawn area, can round a few steps apart from a full
// redraw. A part left undrawn differs by far more.
constexpr int kRowSampling = 12;

struct Redrawn {
    const char* what;
    std::function<void(Graphics&)> before, after;
    double mostDamaged;  // of the frame
};

// A rope from the top left corner towards the bottom right, points `gap`
// apart, `moved` of them shifted by (dx, dy).
void rope(Graphics& g, int points, double dx = 0, double dy = 0, int moved = -1, double thickness = 3,
          uint32_t colour = 0xC03020) {
    g.clear();
    g.lineStyle(thickness, colour);
    g.moveTo(4, 4);
    for (int i = 1; i <= points; ++i) {
        bool shifted = moved < 0 || i == moved;
        g.lineTo(4 + i * 10 + (shifted ? dx : 0), 4 + i * 6 + (shifted ? dy : 0));
    }
}

// A thick rope, then a thick bend with square caps and miter joints ending at (x, y).
void squareCapped(Graphics& g, double x, double y) {
    rope(g, 6, 0, 0, -1, 9);
    g.lineStyle(9, 0x2050C0, 1, LineCaps::Square, LineJoints::Miter, 4);
    g.moveTo(60, 70);
    g.lineTo(90, 40);
    g.lineTo(x, y);
}

// A tail hanging from the top in two curves, a quadratic and a cubic, its
// end at x.
void tail(Graphics& g, double x) {
    g.clear();
    g.lineStyle(4, 0x806020);
    g.moveTo(10, 2);
    g.curveTo(110, 0, 60, 40);
    g.cubicCurveTo(0, 70, 110, 60, x, 78);
}

void triangle(Graphics& g, double tipX) {
    g.clear();
    g.beginFill(0x40A040, 0.8);
    g.moveTo(20, 70);
    g.lineTo(tipX, 10);
    g.lineTo(100, 70);
    g.endFill();
}

TEST(FrameRenderer, ARedrawnDrawingRedrawsOnlyWhereItDiffers) {
    const Redrawn cases[] = {
        {"one rope segment moved", [](Graphics& g) { rope(g, 10); }, [](Graphics& g) { rope(g, 10, 3, -2, 5); },
         0.08},
        {"the rope cleared and drawn again the same", [](Graphics& g) { rope(g, 10); },
         [](Graphics& g) { rope(g, 10); }, 0},
        {"the whole rope swinging", [](Graphics& g) { rope(g, 10); }, [](Graphics& g) { rope(g, 10, 2, -1); },
         0.40},
        {"the rope growing", [](Graphics& g) { rope(g, 8); }, [](Graphics& g) { rope(g, 10); }, 0.08},
        {"the rope shrinking", [](Graphics& g) { rope(g, 10); }, [](Graphics& g) { rope(g, 7); }, 0.10},
        {"a thick stroke with square caps and miter joints, its end moved",
         [](Graphics& g) { squareCapped(g, 110, 72); }, [](Graphics& g) { squareCapped(g, 113, 75); },
         0.35},
        {"the rope's colour", [](Graphics& g) { rope(g, 10); },
         [](Graphics& g) { rope(g, 10, 0, 0, -1, 3, 0x2030C0); }, 0.70},
        {"a curved tail swinging", [](Graphics& g) { tail(g, 100); }, [](Graphics& g) { tail(g, 104); }, 0.30},
        {"a filled shape's corner moved", [](Graphics& g) { triangle(g, 60); }, [](Graphics& g) { triangle(g, 64); },
         0.60},
        {"a fill's outline split in two where it passes a corner",
         [](Graphics& g) {
             g.beginFill(0x40A040);
             g.moveTo(10, 10);
             g.lineTo(60, 10);
             g.lineStyle();
             g.lineTo(60, 60);
             g.lineTo(10, 60);
         },
         [](Graphics& g) {
             g.beginFill(0x40A040);
             g.moveTo(10, 10);
             g.lineTo(60, 10);
             g.moveTo(60, 10);
             g.lineTo(60, 60);
             g.lineTo(10, 60);
         },
         0.60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(120, 80);
        stage.addChild(rect(0, 0, 120, 80, 0x80B0E0));
        for (int i = 0; i < 6; ++i) stage.addChild(rect(i * 20, 0, 10, 80, 0xE0D0A0, 0.5));
        auto shape = std::make_shared<Shape>();
        stage.addChild(shape);
        c.before(shape->graphics());
        FrameRenderer renderer;
        BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
        renderer.render(stage, frame.surface());
        shape->graphics().clear();
        c.after(shape->graphics());
        DamageRegion region = renderer.render(stage, frame.surface());
        StageRenderer::render(stage, fresh.surface());
        EXPECT_LE(largestDifference(frame, fresh), kRowSampling);
        EXPECT_LE(damagedPixels(region), long(c.mostDamaged * 240 * 160));
    }
}

// A 120x80 stage drawn at twice its size: a backdrop, a piece of vector art
// worth caching (translucent parts, a stroke, a gradient, a text, a part
// that can move), and a dot that moves over the art every frame, so that
// the art is redrawn under the damage frame after frame.
struct ArtScene {
    ArtScene() {
        stage.addChild(rect(0, 0, 120, 80, 0x80B0E0));
        art->graphics().beginFill(0x305080);
        art->graphics().drawRoundRect(0, 0, 60, 50, 12);
        art->graphics().endFill();
        auto disc = std::make_shared<Shape>();
        disc->graphics().lineStyle(2.5, 0x202020, 0.6);
        disc->graphics().beginFill(0xE0A040, 0.7);
        disc->graphics().drawCircle(20, 20, 13.3);
        disc->graphics().endFill();
        art->addChild(disc);
        auto glow = std::make_shared<Shape>();
        glow->graphics().beginGradientFill(GradientType::Radial, {0xFFFFFF, 0x40C040}, {1, 0.2}, {0, 255},
                                           Graphics::createGradientBox(24, 24, 0, 32, 4));
        glow->graphics().drawEllipse(32, 4, 24, 24);
        glow->graphics().endFill();
        art->addChild(glow);
        label->setText("Hi");
        label->setY(30);
        label->setWidth(30);
        label->setHeight(18);
        art->addChild(label);
        part->graphics().beginFill(0xC03030);
        part->graphics().drawCircle(0, 0, 5.2);
        part->graphics().endFill();
        part->setX(45);
        part->setY(38);
        art->addChild(part);
        art->setX(10.25);
        art->setY(10);
        stage.addChild(art);
        mask->graphics().beginFill(0);
        mask->graphics().drawCircle(40, 35, 22);
        dot->graphics().beginFill(0x101010);
        dot->graphics().drawCircle(0, 0, 3);
        dot->setY(30);
        stage.addChild(dot);
    }

    // The dot's next step along the art.
    void tick() {
        step = (step + 1) % 20;
        dot->setX(12 + step * 2.7);
    }

    const DisplayCache* artCache() const { return art->renderCache().get(); }
    bool artCached() const { return artCache() && artCache()->raster.cached(); }

    Stage stage{120, 80};
    std::shared_ptr<Sprite> art = std::make_shared<Sprite>();
    std::shared_ptr<TextField> label = std::make_shared<TextField>();
    std::shared_ptr<Shape> part = std::make_shared<Shape>();
    std::shared_ptr<Shape> mask = std::make_shared<Shape>();
    std::shared_ptr<Shape> dot = std::make_shared<Shape>();
    int step = 0;
};

// Frames of the moving dot, each checked against a full redraw.
struct ArtFrames {
    explicit ArtFrames(ArtScene& scene, size_t budget = SubtreeCaches::kBudgetBytes)
        : scene(scene), renderer(budget) {}

    // Answers the largest channel difference from a full redraw over the frames.
    int run(int frames) {
        int worst = 0;
        for (int i = 0; i < frames; ++i) {
            scene.tick();
            renderer.render(scene.stage, frame.surface());
            StageRenderer::render(scene.stage, fresh.surface());
            worst = std::max(worst, largestDifference(frame, fresh));
        }
        return worst;
    }
    int settle() { return run(int(SubtreeCaches::kSettledFrames) + 2); }

    ArtScene& scene;
    FrameRenderer renderer;
    BitmapData frame{240, 160, true, 0}, fresh{240, 160, true, 0};
};

TEST(FrameRendererSubtreeCaches, AnUnchangedSubtreeIsDrawnFromItsCacheAsAFullRedrawShowsIt) {
    ArtScene scene;
    ArtFrames frames(scene);
    EXPECT_LE(frames.run(2), 1);
    EXPECT_FALSE(scene.artCached());  // not yet settled
    EXPECT_LE(frames.settle(), 1);
    ASSERT_TRUE(scene.artCached());
    const uint64_t renders = scene.artCache()->raster.renders();
    EXPECT_LE(frames.run(20), 1);
    EXPECT_EQ(scene.artCache()->raster.renders(), renders);
    EXPECT_FALSE(scene.dot->renderCache() && scene.dot->renderCache()->raster.cached());  // it moves every frame
    EXPECT_GT(frames.renderer.subtreeCaches().bytes(), 0u);
}

// The first frame draws everything whole: a large still subtree goes into
// its cache there, instead of being drawn whole again once it has settled.
TEST(FrameRendererSubtreeCaches, AFrameDrawnWholeCachesItsLargeStillSubtreesAtOnce) {
    const auto picture = [](double width, double height) {
        auto sprite = std::make_shared<Sprite>();
        sprite->graphics().beginFill(0x80B0E0);
        sprite->graphics().drawRoundRect(1.3, 2.6, width, height, 14);
        sprite->graphics().endFill();
        sprite->graphics().lineStyle(3, 0x203040);
        sprite->graphics().drawCircle(width / 2, height / 2, height / 3);
        return sprite;
    };
    const auto withTimeline = [&](bool playing) {
        auto background = picture(110, 70);
        auto clip = std::make_shared<MovieClip>(std::make_shared<Timeline>(4));
        if (!playing) clip->stop();
        background->addChild(clip);
        return background;
    };
    struct Case {
        const char* what;
        std::shared_ptr<DisplayObject> subtree;
        bool atOnce;
    };
    const Case cases[] = {
        {"a still background", picture(110, 70), true},
        {"a still picture of a quarter of the frame", picture(55, 40), false},
        {"a background holding a playing timeline", withTimeline(true), false},
        {"a background holding a stopped timeline", withTimeline(false), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(120, 80);
        stage.addChild(c.subtree);
        FrameRenderer renderer;
        BitmapData frame(240, 160, true, 0), fresh(240, 160, true, 0);
        int worst = 0;
        std::vector<uint64_t> renders;
        for (uint64_t i = 0; i < SubtreeCaches::kSettledFrames + 2; ++i) {
            stage.advanceClips();
            renderer.render(stage, frame.surface());
            StageRenderer::render(stage, fresh.surface());
            worst = std::max(worst, largestDifference(frame, fresh));
            const auto& cache = c.subtree->renderCache();
            renders.push_back(cache ? cache->raster.renders() : 0);
        }
        EXPECT_LE(worst, 1);
        EXPECT_EQ(renders.front(), c.atOnce ? 1u : 0u);
        if (c.atOnce) {
            EXPECT_EQ(renders.back(), 1u);  // never drawn whole again
        }
    }
}

TEST(FrameRendererSubtreeCaches, EachChangeOfACachedSubtreeMatchesAFullRedraw) {
    struct Case {
        const char* what;
        std::function<void(ArtScene&)> change;
        bool reusesPixels;  // the cache's pixels are shown again as they are, or else dropped
    };
    const Case cases[] = {
        {"a moving child over a cached parent", [](ArtScene& s) { s.part->setX(30.6); }, false},
        {"a colour transform", [](ArtScene& s) { s.art->setColorTransform(ColorTransform::tint(0x808080)); },
         false},
        {"a mask", [](ArtScene& s) {
             s.stage.addChild(s.mask);
             s.art->setMask(s.mask);
         }, true},
        {"a mask inside moving", [](ArtScene& s) {
             auto inner = std::make_shared<Shape>();
             inner->graphics().beginFill(0);
             inner->graphics().drawRect(0, 0, 30, 30);
             s.art->addChild(inner);
             s.part->setMask(inner);
         }, false},
        {"a filter", [](ArtScene& s) { s.art->setFilters({GlowFilter{.color = 0xFF0000, .blurX = 5, .blurY = 5}}); },
         false},
        {"a text change", [](ArtScene& s) { s.label->setText("Hello"); }, false},
        {"a child removed", [](ArtScene& s) { s.art->removeChild(s.part); }, false},
        {"a child hidden", [](ArtScene& s) { s.part->setVisible(false); }, false},
        {"a drawing added to", [](ArtScene& s) { s.part->graphics().drawCircle(-4, 0, 2); }, false},
        {"a fade", [](ArtScene& s) { s.art->setAlpha(0.5); }, true},
        {"a blend mode of its own", [](ArtScene& s) { s.art->setBlendMode(BlendMode::Multiply); }, true},
        {"a whole-pixel move", [](ArtScene& s) { s.art->setX(s.art->x() + 3); }, true},
        {"a sub-pixel move", [](ArtScene& s) { s.art->setX(s.art->x() + 0.3); }, false},
        {"a scale", [](ArtScene& s) { s.art->setScaleX(1.1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArtScene scene;
        ArtFrames frames(scene);
        frames.settle();
        ASSERT_TRUE(scene.artCached());
        const uint64_t renders = scene.artCache()->raster.renders();
        c.change(scene);
        EXPECT_LE(frames.run(1), 1);
        EXPECT_EQ(scene.artCached(), c.reusesPixels);
        EXPECT_EQ(scene.artCache()->raster.renders(), renders);
        EXPECT_LE(frames.settle(), 1);
        EXPECT_LE(frames.run(20), 1);
    }
}

TEST(FrameRendererSubtreeCaches, TheLeastRecentlyDrawnGoFirstOverTheBudget) {
    const size_t settledBytes = [] {
        ArtScene scene;
        ArtFrames frames(scene);
        frames.settle();
        return frames.renderer.subtreeCaches().bytes();
    }();
    ArtScene scene;
    auto other = std::make_shared<Sprite>();
    for (int i = 0; i < 4; ++i) other->addChild(rect(75 + i * 10, 62, 8, 16, 0x40A040 + i * 0x20, 0.8));
    scene.stage.addChildAt(other, 1);
    // Room for the caches the dot passes over first (the backdrop's and the
    // art's), not for the other's too: the dot goes on over the other.
    ArtFrames frames(scene, settledBytes + 1024);
    EXPECT_LE(frames.settle(), 1);
    ASSERT_TRUE(scene.artCached());
    scene.dot->setY(70);
    for (int i = 0; i < 30; ++i) {
        scene.dot->setX(80 + (i % 10) * 2.9);
        frames.renderer.render(scene.stage, frames.frame.surface());
    }
    ASSERT_TRUE(other->renderCache() && other->renderCache()->raster.cached());
    EXPECT_FALSE(scene.artCached());
    EXPECT_LE(frames.renderer.subtreeCaches().bytes(), settledBytes + 1024);
    StageRenderer::render(scene.stage, frames.fresh.surface());
    EXPECT_LE(largestDifference(frames.frame, frames.fresh), 1);
}

TEST(FrameRendererSubtreeCaches, ACacheGoesWithItsObject) {
    ArtScene scene;
    ArtFrames frames(scene);
    frames.settle();
    ASSERT_TRUE(scene.artCached());
    const size_t others = frames.renderer.subtreeCaches().bytes() - scene.artCache()->raster.bytes();
    scene.stage.removeChild(scene.art);
    scene.art.reset();
    EXPECT_LE(frames.run(1), 1);
    EXPECT_EQ(frames.renderer.subtreeCaches().bytes(), others);
}

// Cut where the frame's edges cut a direct draw, a cached subtree reaching
// past the edges shows the pixels a full redraw gives there. (Before the
// caches settle, shapes cut by the damage clip can round a few steps apart;
// the dot's next round redraws those pixels from the caches.)
TEST(FrameRendererSubtreeCaches, ASubtreeCutByTheFrameEdgesMatchesAFullRedraw) {
    ArtScene scene;
    scene.art->setX(-17.3);
    scene.art->setY(41.6);
    ArtFrames frames(scene);
    scene.dot->setY(50);
    frames.run(20);
    ASSERT_TRUE(scene.artCached());
    EXPECT_LE(frames.run(20), 1);
}

// The art moved along a loop of placements, one step a frame, with the dot
// hidden; each frame checked against a full redraw. With `timed`, the art
// lies in a playing clip as long as the loop, as a timeline would place it.
struct LoopFrames {
    using Place = std::function<void(Sprite& art, int step)>;

    LoopFrames(int period, Place place, bool timed = true,
               size_t movingBudget = SubtreeCaches::kMovingBudgetBytes)
        : period(period), place(std::move(place)), renderer(SubtreeCaches::kBudgetBytes, movingBudget) {
        scene.dot->setVisible(false);
        if (!timed) return;
        scene.stage.removeChild(scene.art);
        clip->setTimeline(std::make_shared<Timeline>(period));
        clip->addChild(scene.art);
        scene.stage.addChild(clip);
    }

    // Answers the largest channel difference from a full redraw over the frames.
    int run(int frames) {
        int worst = 0;
        for (int i = 0; i < frames; ++i) {
            place(*scene.art, step++ % period);
            renderer.render(scene.stage, frame.surface());
            StageRenderer::render(scene.stage, fresh.surface());
            worst = std::max(worst, largestDifference(frame, fresh));
        }
        return worst;
    }
    int rounds(int n) { return run(n * period); }
    const RasterSet& rasters() const { return scene.art->renderCache()->moving; }

    ArtScene scene;
    int period;
    Place place;
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>();
    FrameRenderer renderer;
    BitmapData frame{240, 160, true, 0}, fresh{240, 160, true, 0};
    int step = 0;
};

void bob(Sprite& art, int step) { art.setY(10 + 3.7 * std::sin(step * 0.6)); }

void pulse(Sprite& art, int step) {
    art.setScaleX(1 + 0.031 * step);
    art.setScaleY(1 + 0.031 * step);
    art.setAlpha(1 - 0.07 * step);
}

TEST(FrameRendererMovingCaches, ALoopIsDrawnFromRastersOnceItsPlacementsComeBack) {
    struct Case {
        const char* what;
        int period;
        LoopFrames::Place place;
        bool timed;
        int roundsUntilServed;  // those drawn before every placement has a raster
    };
    const Case cases[] = {
        {"bobbing by fractions of a pixel", 10, bob, true, 2},
        {"scaling while it fades", 8, pulse, true, 2},
        {"a loop no timeline drives, kept when it comes round a third time", 10, bob, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopFrames loop(c.period, c.place, c.timed);
        EXPECT_LE(loop.run(c.roundsUntilServed * c.period + int(SubtreeCaches::kSettledFrames)), 1);
        const uint64_t renders = loop.rasters().renders(), served = loop.rasters().served();
        EXPECT_GT(renders, 0u);
        EXPECT_LE(loop.rasters().rasters(), size_t(c.period));
        EXPECT_LE(loop.rounds(2), 1);
        EXPECT_EQ(loop.rasters().renders(), renders);
        EXPECT_EQ(loop.rasters().served() - served, uint64_t(2 * c.period));
        EXPECT_GT(loop.renderer.subtreeCaches().movingBytes(), 0u);
    }
}

TEST(FrameRendererMovingCaches, ALoopWhoseContentChangesDropsItsRastersAndMatchesAFullRedraw) {
    LoopFrames loop(10, bob);
    loop.rounds(3);
    ASSERT_GT(loop.rasters().rasters(), 0u);
    loop.run(4);
    loop.scene.label->setText("Hello");
    EXPECT_LE(loop.run(1), 1);
    EXPECT_EQ(loop.rasters().rasters(), 0u);
    EXPECT_LE(loop.rounds(2), 1);
    const uint64_t renders = loop.rasters().renders();
    EXPECT_LE(loop.rounds(1), 1);
    EXPECT_EQ(loop.rasters().renders(), renders);
}

TEST(FrameRendererMovingCaches, RastersStayWithinTheirBudgetAndTheLimitOfASet) {
    const auto settled = [](size_t movingBudget) {
        LoopFrames loop(10, bob, true, movingBudget);
        EXPECT_LE(loop.rounds(3), 1);
        return std::pair{loop.renderer.subtreeCaches().bytes(), loop.renderer.subtreeCaches().movingBytes()};
    };
    const auto [staticBytes, movingBytes] = settled(SubtreeCaches::kMovingBudgetBytes);
    const size_t budget = movingBytes / 3;
    const auto [staticWithin, movingWithin] = settled(budget);
    EXPECT_LE(movingWithin, budget);
    EXPECT_GT(movingWithin, 0u);
    EXPECT_EQ(staticWithin, staticBytes);  // the settled caches stay

    const int longer = int(RasterSet::kMaxRasters) + 6;
    LoopFrames loop(longer, [longer](Sprite& art, int step) { art.setY(10 + 0.05 * (step % longer)); });
    EXPECT_LE(loop.rounds(2), 1);
    EXPECT_LE(loop.rasters().rasters(), RasterSet::kMaxRasters);
}

TEST(FrameRendererMovingCaches, AOneShotMotionIsDrawnDirectly) {
    // Never the same fraction of a pixel twice.
    LoopFrames slide(1000, [](Sprite& art, int step) { art.setX(10.25 + 0.3 * step + 0.001 * step * step); }, false);
    EXPECT_LE(slide.run(40), 1);
    EXPECT_EQ(slide.rasters().renders(), 0u);
    EXPECT_EQ(slide.renderer.subtreeCaches().movingBytes(), 0u);
}

}  // namespace

// The frame is not cleared where an opaque drawing covers it. Each stage is
// drawn on a target holding other pixels, moved by fractions of a pixel,
// and must show what a full redraw shows: where nothing opaque lies, the
// clear still happens.
TEST(FrameRenderer, WhatOpaqueDrawingsCoverIsLeftUnclearedAndMatchesAFullRedraw) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<DisplayObject>()> make;
    };
    const auto opaqueBitmap = [] {
        auto pixels = std::make_shared<BitmapData>(30, 20, false, 0x3366AA);
        pixels->fillRect({5, 5, 10, 10}, 0xFFE0A030);
        auto bitmap = std::make_shared<Bitmap>(pixels, true);
        bitmap->setScaleX(1.7);
        bitmap->setScaleY(1.3);
        return bitmap;
    };
    const Case cases[] = {
        {"an opaque layer over the whole frame", [] { return rect(-10, -10, 140, 100, 0x80B0E0); }},
        {"an opaque layer over part of it", [] { return rect(10.3, 5.1, 50.2, 40.7, 0x80B0E0); }},
        {"a translucent layer", [] { return rect(-10, -10, 140, 100, 0x80B0E0, 0.6); }},
        {"an opaque layer in a translucent parent",
         [] {
             auto parent = std::make_shared<Sprite>();
             parent->addChild(rect(-10, -10, 140, 100, 0x80B0E0));
             parent->setAlpha(0.5);
             return parent;
         }},
        {"bands of sky meeting between pixels",
         [] {
             auto bands = std::make_shared<Sprite>();
             bands->addChild(rect(-10, 0, 140, 30.3, 0x6CB8F6));
             bands->addChild(rect(-10, 30.3, 140, 49.7, 0xBFE6FC));
             return bands;
         }},
        {"an opaque bitmap", opaqueBitmap},
        {"a turned opaque layer",
         [] {
             auto layer = rect(10, 10, 60, 40, 0x80B0E0);
             layer->setRotation(7);
             return layer;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(120, 80);
        auto layer = c.make();
        stage.addChild(layer);
        auto dot = rect(40, 30, 6, 6, 0xE04020);
        stage.addChild(dot);
        BitmapData frame(300, 200, true, 0xFFFF00FF), fresh(300, 200, true, 0);
        FrameRenderer renderer;
        for (double x : {0.0, 0.37, 7.45, 13.1}) {
            layer->setX(x);
            dot->setY(30 + x);
            renderer.render(stage, frame.surface());
            StageRenderer::render(stage, fresh.surface());
            EXPECT_LE(largestDifference(frame, fresh), 1) << "the layer at x " << x;
        }
    }
}
