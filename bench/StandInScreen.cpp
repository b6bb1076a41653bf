#include "StandInScreen.h"

#include "runtime/render/PathPainter.h"

#include <cmath>
#include <numbers>

using namespace runtime;

namespace {

PathList star(double radius, uint32_t colour) {
    PathList path = {LineStyleCmd{4, 0x333333, 1}, BeginFillCmd{colour, 1}};
    for (int i = 0; i <= 10; ++i) {
        double angle = i * std::numbers::pi / 5 - std::numbers::pi / 2;
        double r = i % 2 ? radius * 0.45 : radius;
        Point p{std::cos(angle) * r, std::sin(angle) * r};
        if (i == 0) {
            path.push_back(MoveToCmd{p.x, p.y});
        } else {
            path.push_back(LineToCmd{p.x, p.y});
        }
    }
    path.push_back(EndFillCmd{});
    return path;
}

PathList shapeNumber(int i) {
    const uint32_t colours[] = {0xF2A33A, 0x4FB3E8, 0x8BD346, 0xE85A8C, 0xFFD84D, 0x9B6BE0};
    uint32_t colour = colours[i % 6];
    switch (i % 4) {
        case 0:
            return {LineStyleCmd{3, 0x222222, 1}, BeginFillCmd{colour, 1},
                    RoundRectCmd{-60, -40, 120, 80, 24, 24}};
        case 1:
            return {BeginFillCmd{colour, 0.8}, CircleCmd{0, 0, 50}, BeginFillCmd{0xFFFFFF, 1},
                    CircleCmd{15, -10, 12}};
        case 2:
            return star(60, colour);
        default:
            return {LineStyleCmd{6, colour, 1, LineCaps::Round, LineJoints::Round}, MoveToCmd{-70, 0},
                    CurveToCmd{-35, -60, 0, 0}, CurveToCmd{35, 60, 70, 0}};
    }
}

std::shared_ptr<BitmapData> checkerBitmap(int seed) {
    auto bitmap = std::make_shared<BitmapData>(128, 128, true, 0);
    for (int y = 0; y < 128; y += 16) {
        for (int x = 0; x < 128; x += 16) {
            uint32_t shade = ((x + y) / 16 + seed) % 2 ? 0xFFE0C080 : 0xC0804020;
            bitmap->fillRect({double(x), double(y), 16, 16}, shade);
        }
    }
    return bitmap;
}

Matrix placed(double x, double y, double scale, double rotation) {
    return Matrix::scaling(scale, scale).concat(Matrix::rotation(rotation)).concat(Matrix::translation(x, y));
}

}  // namespace

StandInScreen::StandInScreen(int width, int height, bool cached) : cached_(cached) {
    background_ = {BeginFillCmd{0x87CEEB, 1},
                   RectCmd{0, 0, double(width), double(height)},
                   BeginFillCmd{0x6DBE45, 1},
                   MoveToCmd{0, height * 0.7},
                   CurveToCmd{width * 0.5, height * 0.55, double(width), height * 0.7},
                   LineToCmd{double(width), double(height)},
                   LineToCmd{0, double(height)}};
    for (int i = 0; i < 40; ++i) {
        Placed& shape = shapes_.emplace_back();
        shape.path = shapeNumber(i);
        shape.matrix = placed(100 + (i % 10) * 180, 120 + (i / 10) * 230, 0.8 + (i % 3) * 0.2, i * 0.3);
        shape.bounds = PathPainter::bounds(shape.path);
    }
    for (int i = 0; i < 20; ++i) {
        double scale = i % 4 == 0 ? 1.5 : 1.0;
        bitmaps_.push_back(
            {checkerBitmap(i), placed(40 + (i % 10) * 185, 60 + (i / 10) * 480, scale, 0), {}});
    }
    for (int i = 0; i < 10; ++i) {
        auto layout = std::make_unique<TextLayout>();
        TextFormat format;
        format.size = 24 + (i % 3) * 12;
        format.bold = i % 2 == 0;
        format.color = 0x1A1A40;
        layout->setDefaultFormat(format);
        layout->setText(i % 2 ? "Bix and Nuna play" : "Tap the flower!");
        layout->setAutoSize(TextAutoSize::Left);
        texts_.push_back(
            {std::move(layout), Matrix::translation(60 + (i % 5) * 360, 420 + (i / 5) * 300), {}});
    }
    glowing_.path = {BeginFillCmd{0xFFD84D, 1}, CircleCmd{0, 0, 90}};
    glowing_.matrix = Matrix::translation(width * 0.5, height * 0.45);
    glowing_.bounds = PathPainter::bounds(glowing_.path);
}

void StandInScreen::drawShape(Painter& painter, Placed& shape) {
    if (!cached_) return painter.drawPath(shape.path, shape.matrix);
    shape.cache.draw(painter, shape.matrix, shape.bounds,
                     [&shape](Painter& p, const Matrix& m) { p.drawPath(shape.path, m); });
}

void StandInScreen::drawBitmap(Painter& painter, PlacedBitmap& bitmap) {
    bool unscaled =
        bitmap.matrix.a == 1 && bitmap.matrix.d == 1 && bitmap.matrix.b == 0 && bitmap.matrix.c == 0;
    if (!cached_ || unscaled) return painter.drawBitmap(*bitmap.bitmap, bitmap.matrix);
    bitmap.cache.draw(painter, bitmap.matrix, bitmap.bitmap->rect(),
                      [&bitmap](Painter& p, const Matrix& m) { p.drawBitmap(*bitmap.bitmap, m); });
}

void StandInScreen::drawText(Painter& painter, PlacedText& text) {
    if (!cached_) return painter.drawText(*text.layout, text.matrix);
    text.cache.draw(painter, text.matrix, text.layout->bounds(),
                    [&text](Painter& p, const Matrix& m) { p.drawText(*text.layout, m); });
}

void StandInScreen::draw(Painter& painter) {
    painter.drawPath(background_, {});
    for (auto& shape : shapes_) drawShape(painter, shape);
    for (auto& bitmap : bitmaps_) drawBitmap(painter, bitmap);
    for (auto& text : texts_) drawText(painter, text);
    drawGlowing(painter);
}

void StandInScreen::drawGlowing(Painter& painter) {
    auto paint = [this](Painter& p, const Matrix& m) {
        LayerStyle glow;
        GlowFilter filter;
        filter.color = 0xFFFFFF;
        filter.blurX = filter.blurY = 16;
        filter.quality = 2;
        glow.filters = {filter};
        glow.bounds = m.transformRect(glowing_.bounds);
        p.pushLayer(glow);
        p.drawPath(glowing_.path, m);
        p.popLayer();
    };
    if (!cached_) return paint(painter, glowing_.matrix);
    const int reach = 16;  // of the glow above
    const Rectangle& b = glowing_.bounds;
    glowing_.cache.draw(painter, glowing_.matrix,
                        {b.x - reach, b.y - reach, b.width + 2 * reach, b.height + 2 * reach}, paint);
}
