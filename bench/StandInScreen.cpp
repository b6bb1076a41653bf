/*
 * Builds a fixed display tree once, adding children from back to front, and then only renders it.
 * Positions, colours and sizes come from loop indices instead of random numbers, so equal
 * constructor arguments give the same picture. The background and the glowing circle follow the
 * given size, while the grids of shapes, bitmaps and texts keep fixed pixel positions.
 */
#include "StandInScreen.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/StageRenderer.h"

#include <cmath>
#include <memory>
#include <numbers>

using namespace runtime;

namespace {

void star(Graphics& g, double radius, uint32_t colour) {
    g.lineStyle(4, 0x333333);
    g.beginFill(colour);
    // Corners are 36 degrees apart, alternating between the full radius and 0.45 of it: 60 and 27
    // for radius 60. The first points straight up, and i = 10 lands on it again, so the outline
    // closes.
    for (int i = 0; i <= 10; ++i) {
        double angle = i * std::numbers::pi / 5 - std::numbers::pi / 2;
        double r = i % 2 ? radius * 0.45 : radius;
        if (i == 0) {
            g.moveTo(std::cos(angle) * r, std::sin(angle) * r);
        } else {
            g.lineTo(std::cos(angle) * r, std::sin(angle) * r);
        }
    }
    g.endFill();
}

// Colour and form cycle separately, so the pairing repeats after 12 shapes; i = 7 takes the second
// colour and the default curve. Everything is drawn around (0, 0), so place() turns and scales a
// shape about its middle.
void drawShapeNumber(Graphics& g, int i) {
    const uint32_t colours[] = {0xF2A33A, 0x4FB3E8, 0x8BD346, 0xE85A8C, 0xFFD84D, 0x9B6BE0};
    uint32_t colour = colours[i % 6];
    switch (i % 4) {
        case 0:
            g.lineStyle(3, 0x222222);
            g.beginFill(colour);
            g.drawRoundRect(-60, -40, 120, 80, 24, 24);
            break;
        case 1:
            g.beginFill(colour, 0.8);
            g.drawCircle(0, 0, 50);
            g.beginFill(0xFFFFFF);
            g.drawCircle(15, -10, 12);
            break;
        case 2:
            star(g, 60, colour);
            break;
        default:
            // A line without a fill: two curves meet at the origin, one bending up and the other
            // down, as a wave.
            g.lineStyle(6, colour);
            g.moveTo(-70, 0);
            g.curveTo(-35, -60, 0, 0);
            g.curveTo(35, 60, 70, 0);
    }
}

std::shared_ptr<BitmapData> checkerBitmap(int seed) {
    auto bitmap = std::make_shared<BitmapData>(128, 128, true, 0);
    for (int y = 0; y < 128; y += 16) {
        for (int x = 0; x < 128; x += 16) {
            // Squares of 16 pixels alternate, and only the parity of `seed` matters: it swaps the
            // two shades. The top byte is alpha, so the 0xC0 squares let what is behind show
            // through.
            uint32_t shade = ((x + y) / 16 + seed) % 2 ? 0xFFE0C080 : 0xC0804020;
            bitmap->fillRect({double(x), double(y), 16, 16}, shade);
        }
    }
    return bitmap;
}

void place(DisplayObject& object, double x, double y, double scale = 1, double radians = 0) {
    object.setX(x);
    object.setY(y);
    object.setScaleX(scale);
    object.setScaleY(scale);
    // Callers give radians, but setRotation takes degrees: 0.3 becomes about 17.2.
    object.setRotation(radians * 180 / std::numbers::pi);
}

}  // namespace

StandInScreen::StandInScreen(int width, int height, bool cached) : stage_(width, height) {
    auto background = std::make_shared<Shape>();
    Graphics& g = background->graphics();
    g.beginFill(0x87CEEB);
    g.drawRect(0, 0, width, height);
    g.beginFill(0x6DBE45);
    g.moveTo(0, height * 0.7);
    // The control point is not on the curve: the hill peaks halfway between it and the ends, at
    // 0.625 of the height, or 675 for 1080.
    g.curveTo(width * 0.5, height * 0.55, width, height * 0.7);
    g.lineTo(width, height);
    g.lineTo(0, height);
    g.endFill();
    stage_.addChild(background);
    for (int i = 0; i < 40; ++i) {
        auto shape = std::make_shared<Shape>();
        drawShapeNumber(shape->graphics(), i);
        // Ten columns by four rows, using integer division for the row: i = 13 sits in column 3,
        // row 1, at (640, 350) with scale 1.
        place(*shape, 100 + (i % 10) * 180, 120 + (i / 10) * 230, 0.8 + (i % 3) * 0.2, i * 0.3);
        shape->setCacheAsBitmap(cached);
        stage_.addChild(shape);
    }
    for (int i = 0; i < 20; ++i) {
        auto bitmap = std::make_shared<Bitmap>(checkerBitmap(i));
        double scale = i % 4 == 0 ? 1.5 : 1.0;
        place(*bitmap, 40 + (i % 10) * 185, 60 + (i / 10) * 480, scale);
        // Every fourth bitmap is enlarged, and only those are cached; at scale 1 the picture is
        // drawn directly even with caching on. Comparing with 1 is exact because scale is one of
        // two literals.
        bitmap->setCacheAsBitmap(cached && scale != 1);
        stage_.addChild(bitmap);
    }
    for (int i = 0; i < 10; ++i) {
        auto field = std::make_shared<TextField>();
        TextFormat format;
        format.size = 24 + (i % 3) * 12;
        format.bold = i % 2 == 0;
        format.color = 0x1A1A40;
        field->setDefaultTextFormat(format);
        field->setAutoSize(TextAutoSize::Left);
        field->setText(i % 2 ? "Bix and Nuna play" : "Tap the flower!");
        // Two rows of five, at y 420 and 720, over the shapes and bitmaps added earlier.
        place(*field, 60 + (i % 5) * 360, 420 + (i / 5) * 300);
        field->setCacheAsBitmap(cached);
        stage_.addChild(field);
    }
    auto glowing = std::make_shared<Shape>();
    glowing->graphics().beginFill(0xFFD84D);
    glowing->graphics().drawCircle(0, 0, 90);
    place(*glowing, width * 0.5, height * 0.45);
    GlowFilter glow;
    glow.color = 0xFFFFFF;
    glow.blurX = glow.blurY = 16;
    glow.quality = 2;
    glowing->setFilters({glow});
    glowing->setCacheAsBitmap(cached);
    // Added last, so the glow is blended over everything else.
    stage_.addChild(glowing);
}

void StandInScreen::draw(cairo_surface_t* frame) const { renderStage(stage_, frame); }
