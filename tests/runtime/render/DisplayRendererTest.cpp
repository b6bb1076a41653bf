/*
 * Draws small display trees onto 60 x 60 canvases and checks chosen pixels, or compares whole
 * canvases drawn in two ways that must agree. Canvas::draw() makes a new painter and renderer for
 * each call, so a cached picture can only survive between calls on the display object that owns
 * it. Several tests use this: they draw the same tree with caching on and off, or change it
 * between draws. Others compare an object faded directly with the same object inside a faded
 * layer. The remaining tests cover drawing objects into BitmapData, rendering a whole stage and
 * writing PNG files.
 */
#include "runtime/render/DisplayRenderer.h"

#include <cairo.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/DisplayCache.h"
#include "runtime/render/Painter.h"
#include "runtime/render/StageRenderer.h"

#include <gtest/gtest.h>

#include "runtime/render/RenderTestSupport.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace runtime;

using rendertest::channelDistance;
using rendertest::rect;

// A tree drawn onto a 60x60 bitmap (opaque white unless asked otherwise).
struct Canvas {
    explicit Canvas(uint32_t background = 0xFFFFFFFF) : bitmap(60, 60, true, background) {}
    // With caching off the tree is drawn from its current content, which serves as the reference
    // for pictures that came from a cache.
    void draw(const DisplayObject& object, const Matrix& parent = {}, bool caching = true) {
        Painter painter(bitmap.surface());
        DisplayRenderer renderer(painter);
        renderer.setCaching(caching);
        renderer.draw(object, parent);
    }
    uint32_t at(int x, int y) {
        // Cairo requires a flush before the memory of a surface is read directly, as drawing may
        // still be pending.
        cairo_surface_flush(bitmap.surface());
        return bitmap.getPixel32(x, y);
    }
    BitmapData bitmap;
};

// Largest channel difference between two canvases.
int imageDistance(Canvas& a, Canvas& b) {
    int worst = 0;
    // The whole canvas is compared, so one stray pixel decides the result. Tests can therefore
    // catch errors in places they did not think to sample.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            worst = std::max(worst, channelDistance(a.at(x, y), b.at(x, y)));
        }
    return worst;
}

TEST(DisplayRenderer, RedRectangleUnderHalfAlphaParentBlendsAsOneGroup) {
    auto parent = std::make_shared<Sprite>();
    parent->setAlpha(0.5);
    parent->addChild(rect(10, 10, 20, 20, 0xFF0000));
    // The parent's alpha applies to the finished group: red at one half over white gives 0xFF8080
    // in the overlap too. Fading each child by itself would give 0xFF4040 there.
    parent->addChild(rect(20, 20, 20, 20, 0xFF0000));  // the overlap is not darker
    Canvas canvas;
    canvas.draw(*parent);
    EXPECT_COLOUR_NEAR(canvas.at(15, 15), 0xFFFF8080);
    EXPECT_COLOUR_NEAR(canvas.at(25, 25), 0xFFFF8080);
    EXPECT_EQ(canvas.at(5, 5), 0xFFFFFFFFu);
}

std::shared_ptr<Shape> drawing(const std::function<void(Graphics&)>& draw) {
    auto shape = std::make_shared<Shape>();
    draw(shape->graphics());
    return shape;
}

std::shared_ptr<Sprite> holding(std::vector<std::shared_ptr<DisplayObject>> children) {
    auto sprite = std::make_shared<Sprite>();
    // Children are added in the order of the list, so later ones lie on top.
    for (auto& child : children) sprite->addChild(std::move(child));
    return sprite;
}

// A faded bitmap, a faded shape of one solid fill or of one solid stroke,
// and a faded sprite holding just one such object (drawn plainly) are drawn
// without a layer of their own. Each shows what the same object shows in a
// faded layer, within a step, or two for translucent pixels, which the
// layer holds in 8-bit premultiplied pixels before fading them; so do those
// that need the layer (their parts overlap).
TEST(DisplayRenderer, AFadedObjectShowsWhatAFadedLayerOfItShows) {
    using Make = std::function<std::shared_ptr<DisplayObject>(double colourAlpha)>;
    // Turns drawing commands into a maker that takes the alpha of the colour itself, kept apart
    // from the alpha of the object. The commands are copied into the maker, because the argument
    // is gone by the time the cases run.
    auto filled = [](std::function<void(Graphics&)> draw) -> Make {
        return [draw](double a) {
            return drawing([&](Graphics& g) {
                g.beginFill(0x2060C0, a);
                draw(g);
                g.endFill();
            });
        };
    };
    auto stroked = [](std::function<void(Graphics&, double)> draw) -> Make {
        return [draw](double a) { return drawing([&](Graphics& g) { draw(g, a); }); };
    };
    const Make circleOutline = stroked([](Graphics& g, double a) {
        g.lineStyle(7, 0x2060C0, a);
        g.drawCircle(30, 30, 17.3);
    });
    // The first and last segments cross. One stroke paints the crossing once, so a translucent
    // colour must not get darker there. The thickness is captured by value because the maker
    // outlives this call, and a thickness of 0 asks for a hairline.
    auto crossing = [&](double thickness) {
        return stroked([thickness](Graphics& g, double a) {
            g.lineStyle(thickness, 0x2060C0, a);
            g.moveTo(8, 8);
            g.lineTo(50, 50.5);
            g.lineTo(50, 8);
            g.lineTo(8, 50);
        });
    };
    struct Case {
        const char* what;
        Make make;
    };
    const Case cases[] = {
        {"a rectangle", filled([](Graphics& g) { g.drawRect(8.5, 10, 30, 20); })},
        {"a ring of two circles, even-odd",
         filled([](Graphics& g) {
             // The second circle lies inside the first, and the even-odd rule leaves it open, so
             // the backdrop must show through the middle.
             g.drawCircle(30, 30, 20);
             g.drawCircle(30, 30, 9);
         })},
        {"overlapping circles, even-odd", filled([](Graphics& g) {
             // The area shared by both circles is inside two outlines, which the even-odd rule
             // leaves unpainted.
             g.drawCircle(25, 30, 14);
             g.drawCircle(38, 30, 14);
         })},
        {"a rectangle and its outline, which overlap", filled([](Graphics& g) {
             // The opaque outline covers part of the fill. Fading the two separately would let the
             // fill show through the inner half of the outline, so this case needs a layer.
             g.lineStyle(6, 0x103050);
             g.drawRect(8.5, 10, 30, 20);
         })},
        {"a circle's outline", circleOutline},
        {"one stroke crossing itself", crossing(5)},
        {"a hairline crossing itself", crossing(0)},
        {"two strokes crossing", stroked([](Graphics& g, double a) {
             g.lineStyle(5, 0x2060C0, a);
             g.moveTo(8, 8);
             g.lineTo(50, 50);
             // Setting the style again starts a second stroke. Where the two cross, translucent
             // paint is laid down twice, unlike in the single stroke above.
             g.lineStyle(5, 0x2060C0, a);
             g.moveTo(50, 8);
             g.lineTo(8, 50);
         })},
        {"a bitmap, turned and smoothed",
         [](double a) -> std::shared_ptr<DisplayObject> {
             auto pixels = std::make_shared<BitmapData>(12, 8, true, 0xFF2060C0);
             pixels->fillRect({0, 0, 6, 8}, 0xFF000000 | 0x60C020);
             // Only the right half takes the alpha of the case and the left half stays opaque, so
             // one bitmap mixes solid and translucent pixels.
             pixels->colorTransform({6, 0, 6, 8}, ColorTransform{.alphaMultiplier = a});
             auto bitmap = std::make_shared<Bitmap>(pixels, true);
             bitmap->setScaleX(3);
             bitmap->setScaleY(3);
             bitmap->setRotation(20);
             bitmap->setX(14);
             bitmap->setY(8);
             return bitmap;
         }},
        {"a sprite holding an outline",
         [&](double a) -> std::shared_ptr<DisplayObject> {
             auto ring = circleOutline(a);
             // Stretching along one axis only makes the line wider at the sides than at the top
             // and bottom, which a fade without a layer has to reproduce.
             ring->setScaleX(1.2);
             return holding({ring});
         }},
        {"a sprite holding a faded outline",
         [&](double a) -> std::shared_ptr<DisplayObject> {
             auto ring = circleOutline(a);
             // Two fades meet here: 0.8 on the child and the alpha of the case on the sprite.
             ring->setAlpha(0.8);
             return holding({ring});
         }},
        {"a sprite holding a shape of one fill drawn from its cache",
         [filled](double a) -> std::shared_ptr<DisplayObject> {
             auto shape = filled([](Graphics& g) { g.drawCircle(30, 30, 17.3); })(a);
             // The shape's pixels come from its cached picture, so the fade has to work on that
             // picture as well as on a path.
             shape->setCacheAsBitmap(true);
             return holding({shape});
         }},
        {"a sprite holding two overlapping shapes", [filled](double a) -> std::shared_ptr<DisplayObject> {
             return holding({filled([](Graphics& g) { g.drawRect(8, 10, 30, 20); })(a),
                             filled([](Graphics& g) { g.drawRect(20, 20, 30, 20); })(a)});
         }},
    };
    const uint32_t backdrop = 0xFFE0A040;
    Canvas untouched(backdrop);
    for (const auto& c : cases) {
        for (auto [alpha, colourAlpha, within] : {std::tuple{0.3, 1.0, 1}, {0.75, 1.0, 1}, {0.3, 0.6, 2}}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(alpha) + ", colour alpha " +
                         std::to_string(colourAlpha));
            auto object = c.make(colourAlpha);
            Canvas direct(backdrop), layered(backdrop);
            // The first canvas fades the object through its own alpha. Dividing afterwards
            // restores that alpha, so that on the second canvas the fade comes from the layer
            // alone and is not applied twice.
            object->setAlpha(alpha * object->alpha());
            direct.draw(*object);
            object->setAlpha(object->alpha() / alpha);
            {
                Painter painter(layered.bitmap.surface());
                LayerStyle faded;
                faded.alpha = alpha;
                painter.pushLayer(faded);
                DisplayRenderer(painter).draw(*object);
                painter.popLayer();
            }
            EXPECT_LE(imageDistance(direct, layered), within);
            // Two empty canvases would also agree with each other, so this makes sure that the
            // object was really painted.
            EXPECT_GT(imageDistance(direct, untouched), 20);
        }
    }
}

// A layer composites only what its drawings reach, which it takes from the
// drawings' bounds: strokes and hairlines included, at any scale and turn.
TEST(DisplayRenderer, ALayerKeepsAllItsDrawingsPainted) {
    auto shape = drawing([](Graphics& g) {
        g.lineStyle(6, 0x103050);
        g.beginFill(0x2060C0);
        g.moveTo(4, 4);
        g.lineTo(20, 6);
        g.lineTo(8, 16);
        g.endFill();
        // The hairline at y = 22 lies clear of the triangle. Layer bounds taken from the fill and
        // its outline alone would cut it off.
        g.lineStyle(0, 0x000000);
        g.moveTo(2, 22);
        g.lineTo(24, 22);
    });
    const Matrix matrices[] = {Matrix::translation(20.5, 15.25), Matrix::scaling(2.4, 2.4),
                               Matrix::scaling(0.6, 0.6).concat(Matrix::translation(30, 30)),
                               Matrix::rotation(0.5).concat(Matrix::translation(28, 4.5))};
    for (const auto& m : matrices) {
        SCOPED_TRACE(::testing::Message() << "matrix " << m.a << " " << m.b << " " << m.tx << " " << m.ty);
        Canvas plain, layered;
        plain.draw(*shape, m);
        Painter painter(layered.bitmap.surface());
        LayerStyle group;
        // This is so close to 1 that the fade costs at most one 8-bit step. A larger difference
        // from the plain drawing means that the layer lost some of its content.
        group.alpha = 0.9999;
        painter.pushLayer(group);
        DisplayRenderer(painter).draw(*shape, m);
        painter.popLayer();
        EXPECT_LE(imageDistance(plain, layered), 1);
    }
}

TEST(DisplayRenderer, ColourTransformTurnsWhiteShapeIntoTheColour) {
    auto shape = rect(10, 10, 20, 20, 0xFFFFFF);
    shape->setColorTransform(ColorTransform::tint(0x2266AA));
    Canvas canvas(0);
    canvas.draw(*shape);
    // White multiplied by the tint gives the tint exactly, so no tolerance is needed, and the
    // empty part of the canvas stays transparent.
    EXPECT_EQ(canvas.at(20, 20), 0xFF2266AAu);
    EXPECT_EQ(canvas.at(5, 5), 0u);
}

TEST(DisplayRenderer, MaskClipsItsOwnerAndIsNotDrawnItself) {
    Stage stage(60, 60);
    auto content = rect(0, 0, 60, 60, 0xFF0000);
    auto mask = rect(0, 0, 20, 20, 0x0000FF);
    mask->setX(30);  // the mask is placed by its own position in the tree
    stage.addChild(content);
    // The mask is added after the content and would cover it in blue if it were drawn. Instead it
    // only limits the content to x 30 to 49 and y 0 to 19.
    stage.addChild(mask);
    content->setMask(mask);
    Canvas canvas;
    canvas.draw(stage);
    EXPECT_COLOUR_NEAR(canvas.at(40, 10), 0xFFFF0000);
    EXPECT_EQ(canvas.at(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(40, 40), 0xFFFFFFFFu);
}

struct BlendCase {
    BlendMode mode;
    // The backdrop and source are plain RGB, while the expected value carries the alpha byte that
    // is read from the canvas.
    uint32_t backdrop, source, expected;
};

TEST(DisplayRenderer, MultiplyAndScreenBlendWithWhatLiesBeneath) {
    // Multiply takes the product over 255: 0x80 x 0x80 gives 0x40, and 0xFF leaves 0x80 as it was.
    // Screen does the same with the inverted values: 255 - 127 x 127 / 255 = 192, or 0xC0.
    const BlendCase cases[] = {
        {BlendMode::Multiply, 0x808080, 0xFF8000, 0xFF804000},
        {BlendMode::Screen, 0x808080, 0x0080FF, 0xFF80C0FF},
        {BlendMode::Normal, 0x808080, 0x0080FF, 0xFF0080FF},
    };
    for (const auto& c : cases) {
        auto scene = std::make_shared<Sprite>();
        scene->addChild(rect(0, 0, 60, 60, c.backdrop));
        auto top = rect(10, 10, 20, 20, c.source);
        top->setBlendMode(c.mode);
        scene->addChild(top);
        Canvas canvas;
        canvas.draw(*scene);
        EXPECT_COLOUR_NEAR(canvas.at(20, 20), c.expected);
        EXPECT_COLOUR_NEAR(canvas.at(5, 5), 0xFF000000 | c.backdrop);
    }
}

TEST(DisplayRenderer, EraseCutsThroughItsLayerParentOnly) {
    auto scene = std::make_shared<Sprite>();
    auto layer = std::make_shared<Sprite>();
    // Layer mode collects the children in a picture of their own. The erasing child removes only
    // green pixels from that picture and cannot reach the red canvas; its own black never shows.
    layer->setBlendMode(BlendMode::Layer);
    layer->addChild(rect(0, 0, 40, 40, 0x00FF00));
    auto hole = rect(10, 10, 10, 10, 0x000000);
    hole->setBlendMode(BlendMode::Erase);
    layer->addChild(hole);
    scene->addChild(layer);
    Canvas canvas(0xFFFF0000);
    canvas.draw(*scene);
    EXPECT_EQ(canvas.at(15, 15), 0xFFFF0000u);  // the backdrop beneath the layer shows through
    EXPECT_EQ(canvas.at(30, 30), 0xFF00FF00u);
}

// Blank bitmaps are not painted and layers left blank are not composited;
// an Alpha blend still clears what lies beneath, and colour transforms
// leave transparent pixels transparent.
TEST(DisplayRenderer, LayersOfBlankBitmapsShowOnlyWhatTheirStyleMakesOfNothing) {
    ColorTransform opaqueBlack;
    // BitmapData::colorTransform() would make transparent pixels opaque with this offset. When
    // drawing they must stay transparent, otherwise the multiplied case would turn the white
    // canvas black.
    opaqueBlack.alphaOffset = 255;
    struct Case {
        const char* what;
        BlendMode outerBlend;
        ColorTransform innerTransform;
        uint32_t inside;
    };
    const Case cases[] = {
        {"multiplied", BlendMode::Multiply, {}, 0xFFFFFFFF},
        {"an Alpha blend clears the backdrop", BlendMode::Alpha, {}, 0x00000000},
        {"an alpha offset below a multiplied layer", BlendMode::Multiply, opaqueBlack, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto outer = std::make_shared<Sprite>();
        outer->setBlendMode(c.outerBlend);
        auto inner = std::make_shared<Sprite>();
        inner->setColorTransform(c.innerTransform);
        inner->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20, true, 0)));
        inner->setX(10);
        inner->setY(10);
        outer->addChild(inner);
        Canvas canvas;
        canvas.draw(*outer);
        // The blank bitmap covers 10 to 29 on both axes, so this pixel lies under it. The pixel at
        // (5, 5) lies outside and must stay white even when the Alpha blend clears the area.
        EXPECT_EQ(canvas.at(20, 20), c.inside);
        EXPECT_EQ(canvas.at(5, 5), 0xFFFFFFFFu);
    }
}

TEST(DisplayRenderer, GlowShowsItsColourOutsideTheShapeEdge) {
    auto shape = rect(20, 20, 20, 20, 0x0000FF);
    GlowFilter glow;
    glow.color = 0xFF0000;
    glow.blurX = glow.blurY = 8;
    glow.strength = 4;
    shape->setFilters({glow});
    Canvas canvas(0);
    canvas.draw(*shape);
    // Two pixels left of the square, where only the glow can paint. Its colour must be pure red at
    // whatever alpha it has there, while the middle of the square stays blue because the glow lies
    // beneath it.
    uint32_t outside = canvas.at(18, 30);
    EXPECT_GT(outside >> 24, 0x40u);
    EXPECT_EQ(outside & 0xFFFFFF, 0xFF0000u);
    EXPECT_COLOUR_NEAR(canvas.at(30, 30), 0xFF0000FF);
    EXPECT_EQ(canvas.at(2, 2), 0u);
}

TEST(DisplayRenderer, FilterSizesAreStagePixelsWhateverTheObjectScaleButFollowTheDeviceScale) {
    GlowFilter glow;
    glow.blurX = glow.blurY = 8;
    auto drawnAt = [&](double objectScale, double deviceScale) {
        // Dividing the size by the object's scale keeps the drawn square at 10 x 10 for any object
        // scale: at scale 4 it is 2.5 units wide. Differences between those canvases can therefore
        // only come from the filter.
        auto shape = rect(0, 0, 10 / objectScale, 10 / objectScale, 0x0000FF);
        shape->setScaleX(objectScale);
        shape->setScaleY(objectScale);
        shape->setX(10);
        shape->setY(10);
        shape->setFilters({glow});
        auto canvas = std::make_unique<Canvas>(0);
        canvas->draw(*shape, Matrix::scaling(deviceScale, deviceScale));
        return canvas;
    };
    auto plain = drawnAt(1, 1), scaled = drawnAt(4, 1), device = drawnAt(1, 2);
    EXPECT_LE(imageDistance(*plain, *scaled), 1);
    // The square's left edge is at x = 10: the glow reaches 3 pixels out but not 6.
    EXPECT_GT(plain->at(7, 15) >> 24, 0u);
    EXPECT_EQ(plain->at(4, 15), 0u);
    // At device scale 2 the edge moves to x = 20, so this pixel is 7 pixels out, further than the
    // plain glow reached.
    EXPECT_GT(device->at(13, 30) >> 24, 0u);  // twice as far at twice the device scale
}

TEST(DisplayRenderer, TextFieldOfKnownSizeDrawsDarkPixelsInsideItsBounds) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.size = 20;
    format.color = 0x000000;
    field->setDefaultTextFormat(format);
    field->setAutoSize(TextAutoSize::Left);
    field->setText("Hi");
    field->setX(5);
    field->setY(5);
    EXPECT_GT(field->textWidth(), 10);
    // The field is 4 wider than its text.
    EXPECT_NEAR(field->width(), field->textWidth() + 4, 1e-9);
    Canvas canvas;
    canvas.draw(*field);
    Rectangle bounds = field->getBounds(nullptr);
    int darkest = 255, darkOutside = 255;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            // Black text on white has equal channels, so red alone measures the darkness. Each
            // pixel is assigned by its centre to the inside or the outside of the bounds, and the
            // darkest value is kept for both.
            int red = (canvas.at(x, y) >> 16) & 0xFF;
            (bounds.contains(x + 0.5, y + 0.5) ? darkest : darkOutside) =
                std::min(bounds.contains(x + 0.5, y + 0.5) ? darkest : darkOutside, red);
        }
    }
    EXPECT_LT(darkest, 64);
    // A value of 255 means that no pixel outside the bounds was touched, not even by a soft glyph
    // edge.
    EXPECT_EQ(darkOutside, 255);
}

TEST(DisplayRenderer, NestedScaledAndRotatedContainersLandWhereTheirTransformsSay) {
    auto outer = std::make_shared<Sprite>();
    outer->setX(30);
    outer->setY(10);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = std::make_shared<Sprite>();
    // A quarter turn sends local (x, y) to (-y, x), and the outer sprite then doubles and moves it
    // to (30 - 2y, 10 + 2x). The 10 x 2 bar therefore covers x 26 to 30 and y 10 to 30, and the
    // pixel checks sit just inside and outside that area.
    inner->setRotation(90);
    auto bar = rect(0, 0, 10, 2, 0x00FF00);  // along inner x, which points down the canvas
    inner->addChild(bar);
    outer->addChild(inner);
    Canvas canvas;
    canvas.draw(*outer);
    // Local (5, 1) of the bar is global (30 - 2, 10 + 10).
    Point centre = bar->localToGlobal({5, 1});
    EXPECT_NEAR(centre.x, 28, 1e-9);
    EXPECT_NEAR(centre.y, 20, 1e-9);
    EXPECT_COLOUR_NEAR(canvas.at(27, 20), 0xFF00FF00);
    EXPECT_COLOUR_NEAR(canvas.at(27, 29), 0xFF00FF00);
    EXPECT_EQ(canvas.at(27, 31), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(31, 20), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(35, 15), 0xFFFFFFFFu);  // where it would be unrotated
}

TEST(DisplayRenderer, SpriteDrawingLiesBeneathItsChildrenAndHiddenObjectsDrawNothing) {
    auto sprite = std::make_shared<Sprite>();
    sprite->graphics().beginFill(0x0000FF);
    sprite->graphics().drawRect(0, 0, 40, 40);
    sprite->addChild(rect(10, 10, 10, 10, 0xFF0000));
    auto hidden = rect(30, 30, 10, 10, 0x00FF00);
    hidden->setVisible(false);
    sprite->addChild(hidden);
    auto flat = rect(0, 0, 10, 10, 0x00FF00);
    // A vertical scale of 0 leaves the rectangle no area. It must add nothing, and the blue
    // drawing of the sprite stays visible at (5, 5).
    flat->setScaleY(0);
    sprite->addChild(flat);
    Canvas canvas;
    canvas.draw(*sprite);
    EXPECT_COLOUR_NEAR(canvas.at(15, 15), 0xFFFF0000);
    EXPECT_COLOUR_NEAR(canvas.at(35, 35), 0xFF0000FF);
    EXPECT_COLOUR_NEAR(canvas.at(5, 5), 0xFF0000FF);
}

TEST(DisplayRenderer, GraphicsStrokesAndRepeatedBitmapFillsFollowTheirStyles) {
    auto tile = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00);
    // Only one of the four tile pixels is red. The tile is scaled to 10 x 10 and repeated, so red
    // squares of 5 x 5 appear at (0, 0), (10, 0), (10, 10) and so on.
    tile->setPixel32(0, 0, 0xFFFF0000);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginBitmapFill(tile, Matrix::scaling(5, 5), true);
    shape->graphics().drawRect(0, 0, 40, 20);
    shape->graphics().endFill();
    // A width of 4 puts 2 on either side of y = 40, so the line covers y 38 to 42: pixel row 39 is
    // inside and row 43 outside. The fill was ended first, so this line belongs to no filled area.
    shape->graphics().lineStyle(4, 0x0000FF);
    shape->graphics().moveTo(0, 40);
    shape->graphics().lineTo(40, 40);
    Canvas canvas;
    canvas.draw(*shape);
    EXPECT_EQ(canvas.at(2, 2), 0xFFFF0000u);    // tile pixel (0, 0), scaled by 5
    EXPECT_EQ(canvas.at(7, 2), 0xFF00FF00u);    // tile pixel (1, 0)
    EXPECT_EQ(canvas.at(12, 12), 0xFFFF0000u);  // repeated
    EXPECT_EQ(canvas.at(20, 39), 0xFF0000FFu);
    EXPECT_EQ(canvas.at(20, 43), 0xFFFFFFFFu);
}

TEST(DisplayRenderer, StrokeCapsAndJointsReachAsFarAsTheyDrawInsideALayer) {
    for (auto joints : {LineJoints::Miter, LineJoints::Round}) {
        auto parent = std::make_shared<Sprite>();
        // The half alpha draws the children as a group, whose bounds must include the full reach
        // of the joint.
        parent->setAlpha(0.5);
        auto vee = std::make_shared<Shape>();
        vee->graphics().lineStyle(8, 0x000000, 1, LineCaps::None, joints, 10);
        vee->graphics().moveTo(10, 50);
        vee->graphics().lineTo(30, 10);
        vee->graphics().lineTo(50, 50);
        parent->addChild(vee);
        Canvas canvas;
        canvas.draw(*parent);
        // The sides of the vee lean 26.6 degrees from the vertical, so the miter extends 4 /
        // sin(26.6) = 8.9 above the point at y = 10. A round joint extends only 4, to y = 6, and
        // leaves this pixel white.
        bool tipDrawn = canvas.at(30, 3) != 0xFFFFFFFFu;  // the miter reaches y = 1
        EXPECT_EQ(tipDrawn, joints == LineJoints::Miter);
        // The flat end of the slanted line goes no lower than about y = 51.8.
        EXPECT_EQ(canvas.at(10, 53), 0xFFFFFFFFu);  // no cap past the end
    }
}

TEST(DisplayRenderer, LinearGradientFillRunsAcrossItsBox) {
    auto shape = std::make_shared<Shape>();
    // The gradient box starts at x = 10 and is 40 wide, matching the rectangle, so the two colours
    // fall on its left and right edges.
    shape->graphics().beginGradientFill(GradientType::Linear, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255},
                                        Graphics::createGradientBox(40, 20, 0, 10, 10));
    shape->graphics().drawRect(10, 10, 40, 20);
    shape->graphics().endFill();
    EXPECT_TRUE(shape->hitTestPoint(30, 20, true));
    Canvas canvas;
    canvas.draw(*shape);
    // Colours are taken at pixel centres, half a pixel in from the edge. That is 1 / 80 of the
    // way, or about 3 steps of 255, which is why an exact match is not expected. The centre of
    // column 30 lies just past the middle in the same way.
    EXPECT_LE(channelDistance(canvas.at(10, 20), 0xFFFF0000), 8);
    EXPECT_LE(channelDistance(canvas.at(49, 20), 0xFF0000FF), 8);
    EXPECT_LE(channelDistance(canvas.at(30, 20), 0xFF800080), 4);
    EXPECT_EQ(canvas.at(30, 35), 0xFFFFFFFFu);
}

TEST(DisplayRenderer, BitmapShowsItsDataWithBoundsAndHitsFromItsSize) {
    auto data = std::make_shared<BitmapData>(10, 8, true, 0xFF336699);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setX(20);
    bitmap->setY(20);
    EXPECT_EQ(bitmap->getBounds(nullptr), (Rectangle{20, 20, 10, 8}));
    EXPECT_TRUE(bitmap->hitTestPoint(25, 25, true));
    EXPECT_FALSE(bitmap->hitTestPoint(31, 25, true));
    Canvas canvas;
    canvas.draw(*bitmap);
    EXPECT_EQ(canvas.at(25, 25), 0xFF336699u);
    EXPECT_EQ(canvas.at(31, 25), 0xFFFFFFFFu);
    data->dispose();
    // The bounds come from the data as it is now, so disposing of the data empties them without
    // any call on the bitmap.
    EXPECT_TRUE(bitmap->getBounds(nullptr).isEmpty());
}

TEST(DisplayRenderer, BitmapDataDrawPlacesTheObjectByTheMatrixAlone) {
    auto shape = rect(0, 0, 5, 5, 0xFF0000);
    shape->setX(100);  // its own position does not count
    shape->setAlpha(0.2);
    BitmapData target(40, 40, true, 0);
    BitmapDrawOptions options;
    // This matrix replaces the object's own placement: the 5 x 5 square doubles and lands on x 10
    // to 19 and y 20 to 29. Its alpha of 0.2 is left out as well, so the red comes out at full
    // strength.
    options.matrix = Matrix::scaling(2, 2).concat(Matrix::translation(10, 20));
    target.draw(*shape, options);
    EXPECT_EQ(target.getPixel32(15, 25), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(19, 29), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(21, 25), 0u);
    EXPECT_EQ(target.getPixel32(5, 5), 0u);
}

TEST(DisplayRenderer, BitmapDataDrawOfAnObjectHonoursClipColourTransformAndBlend) {
    auto shape = rect(0, 0, 20, 20, 0xFFFFFF);
    BitmapData target(20, 20, true, 0xFF808080);
    BitmapDrawOptions options;
    // The white square becomes the tint and is then multiplied with the grey, so 0xFF8000 over
    // 0x808080 gives 0x804000. Pixels from x = 10 on are outside the clip and keep the grey.
    options.colorTransform = ColorTransform::tint(0xFF8000);
    options.blend = BlendMode::Multiply;
    options.clipRect = Rectangle{0, 0, 10, 20};
    target.draw(*shape, options);
    EXPECT_COLOUR_NEAR(target.getPixel32(5, 5), 0xFF804000);
    EXPECT_EQ(target.getPixel32(15, 5), 0xFF808080u);
}

TEST(DisplayRenderer, BitmapDataDrawOfATreeShowingTheSameBitmapReadsItsOldPixels) {
    auto data = std::make_shared<BitmapData>(20, 20, true, 0);
    data->fillRect({0, 0, 10, 10}, 0xFF0000FF);
    auto bitmap = std::make_shared<Bitmap>(data);
    BitmapDrawOptions options;
    options.matrix = Matrix::translation(10, 10);
    // Here the bitmap is source and target at once, hidden inside a display object. The draw must
    // read the pixels as they were before it started: the blue square appears a second time at 10
    // to 19 and the original stays.
    data->draw(*bitmap, options);
    EXPECT_EQ(data->getPixel32(15, 15), 0xFF0000FFu);
    EXPECT_EQ(data->getPixel32(5, 5), 0xFF0000FFu);
    EXPECT_EQ(data->getPixel32(15, 5), 0u);
}

// Translucent drawing over opaque drawing and over nothing. (Where
// translucent drawings stack on each other over nothing, the cache's 8-bit
// intermediate can round one step further than a direct draw.)
struct CachedScene {
    // The order in which children are added matters to the test below, which hides the circle as
    // child 1 and then removes the backdrop as child 0.
    CachedScene() {
        root->setCacheAsBitmap(true);
        root->setX(3);
        root->setY(4);
        root->addChild(backdrop);
        auto circle = std::make_shared<Shape>();
        circle->graphics().beginFill(0x33AA33, 0.7);
        circle->graphics().drawCircle(25, 25, 12);
        circle->setRotation(30);
        circle->setAlpha(0.6);
        root->addChild(circle);
        bitmap->setX(30);
        bitmap->setScaleX(1.5);
        bitmap->setSmoothing(true);
        root->addChild(bitmap);
        GlowFilter glow;
        glow.blurX = glow.blurY = 6;
        star->setFilters({glow});
        root->addChild(star);
        field->setText("ab");
        field->setY(30);
        root->addChild(field);
    }
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Shape> backdrop = rect(0, 0, 40, 40, 0x4060A0);
    // Must stay declared before the bitmap, whose initialiser uses it.
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(8, 8, true, 0xFFAA5500);
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<Shape> star = rect(20, 5, 6, 6, 0xFFFFFF);
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
};

TEST(DisplayRenderer, CachedSubtreeShowsWhatAFreshDrawShowsThroughEveryChange) {
    CachedScene scene;
    // The changes build on one another: one scene and its cache pass through the whole list, and
    // the first entry does nothing so that the cache is filled from the untouched scene.
    const std::function<void()> changes[] = {
        [] {},
        [&] { scene.root->setX(8); },    // whole-pixel move: drawn from the cache
        [&] { scene.root->setX(8.4); },  // sub-pixel move: redrawn
        [&] { scene.root->setScaleX(1.2); },
        [&] { scene.backdrop->graphics().lineStyle(2, 0xFF0000); },
        [&] { scene.backdrop->graphics().drawRect(2, 2, 10, 10); },
        [&] { scene.pixels->setPixel32(1, 1, 0xFF00FFFF); },
        [&] { scene.star->setFilters({}); },
        [&] { scene.star->setY(4); },
        [&] { scene.field->setText("abc"); },
        [&] { scene.root->getChildAt(1)->setVisible(false); },
        [&] { scene.root->removeChildAt(0); },
        [&] { scene.root->setAlpha(0.5); },
        [&] { scene.root->setFilters({GlowFilter{.color = 0x00FF00, .blurX = 5, .blurY = 5}}); },
        [&] { scene.root->setY(6); },
        [&] { scene.root->setColorTransform(ColorTransform::tint(0x808080)); },
        [&] { scene.root->setFilters({BlurFilter{}}); },
        [&] { scene.root->setRotation(20); },
        [&] { scene.root->setScaleY(0.6); },
        [&] { scene.root->setFilters({GlowFilter{.color = 0x00FF00, .blurX = 5, .blurY = 5}}); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        Canvas cached, fresh;
        cached.draw(*scene.root);
        fresh.draw(*scene.root, {}, false);
        EXPECT_LE(imageDistance(cached, fresh), 1) << "after change " << i;
        // Stops the test before the next line would follow a null pointer.
        ASSERT_TRUE(scene.root->renderCache());
        // The cache must still be in use after each change. Otherwise the comparison would only
        // set two fresh drawings against each other and prove nothing about the cache.
        EXPECT_TRUE(scene.root->renderCache()->raster.cached()) << "after change " << i;
    }
}

TEST(DisplayRenderer, UnchangedCacheIsReusedUntilTheContentReportsAChange) {
    auto pixels = std::make_shared<BitmapData>(10, 10, true, 0xFF0000FF);
    auto holder = std::make_shared<Sprite>();
    holder->setCacheAsBitmap(true);
    holder->addChild(std::make_shared<Bitmap>(pixels));
    Canvas first;
    first.draw(*holder);
    ContextHandle cr(cairo_create(pixels->surface()));  // behind the bitmap's back
    cairo_set_source_rgb(cr.get(), 1, 0, 0);
    cairo_paint(cr.get());
    // Releases the context before the next draw. Painting through Cairo directly tells the bitmap
    // nothing, so the second canvas still shows the old blue from the holder's cache.
    cr.reset();
    Canvas second;
    second.draw(*holder);
    EXPECT_EQ(second.at(5, 5), 0xFF0000FFu);
    // Reports the change by hand. Only now does the holder draw its content again and show the
    // red.
    pixels->markChanged();
    Canvas third;
    third.draw(*holder);
    EXPECT_EQ(third.at(5, 5), 0xFFFF0000u);
}

TEST(DisplayRenderer, CacheLeftAsideForBackdropBlendsOutsideAGroup) {
    Canvas cached, fresh;
    auto scene = std::make_shared<Sprite>();
    scene->addChild(rect(0, 0, 60, 60, 0x808080));
    auto cachedPart = std::make_shared<Sprite>();
    cachedPart->setCacheAsBitmap(true);
    auto multiplied = rect(10, 10, 20, 20, 0xFF8000);
    // The multiplied square blends with the grey that lies outside the cached sprite. A cached
    // picture of the sprite alone does not contain that grey, so a draw from it would come out
    // differently from the fresh one.
    multiplied->setBlendMode(BlendMode::Multiply);
    cachedPart->addChild(multiplied);
    scene->addChild(cachedPart);
    cached.draw(*scene);
    fresh.draw(*scene, {}, false);
    EXPECT_LE(imageDistance(cached, fresh), 1);
    EXPECT_COLOUR_NEAR(cached.at(20, 20), 0xFF804000);
}

TEST(StageRenderer, StageFillsTheSurfaceAtItsScaleOverAClearedFrame) {
    Stage stage(30, 30);
    stage.addChild(rect(10, 10, 5, 5, 0xFF0000));
    BitmapData frame(60, 60, true, 0xFF00FF00);
    // The 30 x 30 stage fills the 60 x 60 surface at scale 2, which puts the square at 20 to 29.
    // The green left in the frame must be gone, replaced by the white of the stage.
    renderStage(stage, frame.surface());
    EXPECT_EQ(frame.getPixel32(25, 25), 0xFFFF0000u);
    EXPECT_EQ(frame.getPixel32(19, 19), 0xFFFFFFFFu);
    EXPECT_EQ(frame.getPixel32(31, 25), 0xFFFFFFFFu);
}

TEST(StageRenderer, WritesAnObjectOrTheStageToPng) {
    auto shape = rect(0, 0, 10, 6, 0x0000FF);
    // The position must not widen the picture, whose size follows from the object's bounds alone:
    // 10 x 6 at scale 2 is 20 x 12, plus a small margin that the checks below allow for.
    shape->setX(50);
    const std::string objectPath = ::testing::TempDir() + "display_object.png";
    ASSERT_TRUE(StageRenderer::writePng(*shape, objectPath, 2));
    cairo_surface_t* image = cairo_image_surface_create_from_png(objectPath.c_str());
    // When a PNG cannot be read, Cairo returns a surface in an error state rather than a null
    // pointer, so the status is what has to be checked.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_NEAR(cairo_image_surface_get_width(image), 20 + 4, 2);
    EXPECT_NEAR(cairo_image_surface_get_height(image), 12 + 4, 2);
    cairo_surface_destroy(image);

    Stage stage(16, 9);
    const std::string stagePath = ::testing::TempDir() + "stage.png";
    ASSERT_TRUE(StageRenderer::writePng(stage, stagePath));
    image = cairo_image_surface_create_from_png(stagePath.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(image), 16);
    EXPECT_EQ(cairo_image_surface_get_height(image), 9);
    cairo_surface_destroy(image);
    // A file that cannot be written is reported through the return value and not by an exception.
    EXPECT_FALSE(StageRenderer::writePng(stage, "/nonexistent-dir/stage.png"));
}

}  // namespace
