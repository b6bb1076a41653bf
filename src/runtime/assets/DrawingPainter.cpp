/*
 * Issues the Graphics calls for each figure in list order: line style, fill, outline, end of fill.
 * One visitor handles both the figure variant and the commands inside a path. Line style is state
 * that persists in the Graphics, so it is set or cleared for every figure and cleared again at the
 * end.
 */
#include "runtime/assets/DrawingPainter.h"

#include "runtime/assets/DrawingPaths.h"

namespace runtime {

namespace {

struct FigurePainter {
    Graphics& g;

    void operator()(const PrimitiveData::Rect& r) const { g.drawRect(r.x, r.y, r.width, r.height); }
    void operator()(const PrimitiveData::RoundRect& r) const {
        g.drawRoundRect(r.x, r.y, r.width, r.height, r.cornerWidth, r.cornerHeight);
    }
    void operator()(const PrimitiveData::Circle& c) const { g.drawCircle(c.x, c.y, c.radius); }
    void operator()(const PrimitiveData::Ellipse& e) const { g.drawEllipse(e.x, e.y, e.width, e.height); }
    void operator()(const PrimitiveData::Polygon& p) const {
        // Needs at least one point, as front() is undefined on an empty list. The last lineTo
        // returns to the first point, so the stroke covers the closing edge too.
        g.moveTo(p.points.front().x, p.points.front().y);
        for (size_t i = 1; i < p.points.size(); ++i) g.lineTo(p.points[i].x, p.points[i].y);
        g.lineTo(p.points.front().x, p.points.front().y);
    }
    void operator()(const PrimitiveData::Path& path) const {
        // Visits with this same object, whose overloads below take the path commands.
        for (const auto& command : path.commands) std::visit(*this, command);
    }
    void operator()(const Graphics::MoveTo& m) const { g.moveTo(m.x, m.y); }
    void operator()(const Graphics::LineTo& l) const { g.lineTo(l.x, l.y); }
    void operator()(const Graphics::CurveTo& c) const { g.curveTo(c.controlX, c.controlY, c.anchorX, c.anchorY); }
    void operator()(const Graphics::CubicCurveTo& c) const {
        g.cubicCurveTo(c.control1X, c.control1Y, c.control2X, c.control2Y, c.anchorX, c.anchorY);
    }
};

void beginFill(const PrimitiveData& primitive, Graphics& graphics) {
    // The caller must have checked that a fill is present.
    const FillData& fill = *primitive.fill;
    if (!fill.gradient) {
        graphics.beginFill(fill.color, fill.alpha);
        return;
    }
    // The gradient is fitted to this figure's own bounds, so two figures with the same stops each
    // show the full range of colours.
    BeginGradientFillCmd g = DrawingPaths::gradientFill(fill, DrawingPaths::bounds(primitive.figure));
    graphics.beginGradientFill(g.type, std::move(g.colors), std::move(g.alphas), std::move(g.ratios), g.matrix,
                               g.spread, g.focalPointRatio);
}

}  // namespace

void DrawingPainter::paint(const DrawingData& drawing, Graphics& graphics) {
    for (const auto& primitive : drawing) {
        if (primitive.stroke) graphics.lineStyle(primitive.stroke->width, primitive.stroke->color, primitive.stroke->alpha);
        else graphics.lineStyle();
        if (primitive.fill) beginFill(primitive, graphics);
        std::visit(FigurePainter{graphics}, primitive.figure);
        if (primitive.fill) graphics.endFill();
    }
    // Keeps the last stroke from reaching whatever is drawn next; an empty drawing leaves the
    // Graphics as it was.
    if (!drawing.empty()) graphics.lineStyle();
}

}  // namespace runtime
