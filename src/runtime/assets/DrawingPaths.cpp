/*
 * Turns the figures of a drawing into one flat list of path commands. For each primitive, append()
 * emits a line style, an optional fill, the outline and then the end of the fill, and paths() runs
 * it over a whole drawing into the same list. Two visitors cover the kinds of figure: one measures
 * a figure's box, the other emits its outline. The box is measured only for gradient fills, whose
 * matrix is fitted to it.
 */
#include "runtime/assets/DrawingPaths.h"

#include <algorithm>
#include <numbers>

namespace runtime {

namespace {

// The renderer's gradients run over a box of this size, centred on the origin.
constexpr double kGradientBox = 1638.4;

// Grows to hold the points added. The empty flag makes the first point set all four edges, since
// starting from zeros would stretch the box to the origin: (10, 20) and (30, 5) give left 10, top
// 5, width 20, height 15. With no points rect() is all zeros.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;

    void add(double x, double y) {
        if (empty) {
            left = right = x, top = bottom = y, empty = false;
            return;
        }
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    Rectangle rect() const { return {left, top, right - left, bottom - top}; }
};

// Figures that store a corner and a size give them back as they are, an ellipse included; a circle
// stores its centre, and polygons and paths are measured point by point.
struct FigureBounds {
    Rectangle operator()(const PrimitiveData::Rect& r) const { return {r.x, r.y, r.width, r.height}; }
    Rectangle operator()(const PrimitiveData::RoundRect& r) const { return {r.x, r.y, r.width, r.height}; }
    Rectangle operator()(const PrimitiveData::Circle& c) const {
        // Centre (50, 40) with radius 10 gives 40, 30, 20, 20.
        return {c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius};
    }
    Rectangle operator()(const PrimitiveData::Ellipse& e) const { return {e.x, e.y, e.width, e.height}; }
    Rectangle operator()(const PrimitiveData::Polygon& p) const {
        Box box;
        for (const auto& point : p.points) box.add(point.x, point.y);
        return box.rect();
    }
    Rectangle operator()(const PrimitiveData::Path& path) const {
        Box box;
        for (const auto& command : path.commands) {
            std::visit(
                [&box](const auto& c) {
                    using C = std::decay_t<decltype(c)>;
                    if constexpr (std::is_same_v<C, Graphics::MoveTo> || std::is_same_v<C, Graphics::LineTo>) {
                        box.add(c.x, c.y);
                    } else if constexpr (std::is_same_v<C, Graphics::CurveTo>) {
                        // A curve stays within the hull of its end and control points, so the box
                        // holds it but can be larger: from (0, 0) by control (50, 100) to (100, 0)
                        // the curve reaches only y = 50, yet the box is 100 high.
                        box.add(c.controlX, c.controlY), box.add(c.anchorX, c.anchorY);
                    } else {
                        // Any command that is not a move, line or quadratic curve lands here, so a
                        // new command type needs these six fields or a branch of its own.
                        box.add(c.control1X, c.control1Y), box.add(c.control2X, c.control2Y);
                        box.add(c.anchorX, c.anchorY);
                    }
                },
                command);
        }
        return box.rect();
    }
};

struct FigurePaths {
    PathList& out;

    void operator()(const PrimitiveData::Rect& r) const { out.push_back(RectCmd{r.x, r.y, r.width, r.height}); }
    void operator()(const PrimitiveData::RoundRect& r) const {
        out.push_back(RoundRectCmd{r.x, r.y, r.width, r.height, r.cornerWidth, r.cornerHeight});
    }
    void operator()(const PrimitiveData::Circle& c) const { out.push_back(CircleCmd{c.x, c.y, c.radius}); }
    void operator()(const PrimitiveData::Ellipse& e) const {
        out.push_back(EllipseCmd{e.x, e.y, e.width, e.height});
    }
    void operator()(const PrimitiveData::Polygon& p) const {
        // Needs at least one point, as front() of an empty list is undefined; bounds() has no such
        // need.
        out.push_back(MoveToCmd{p.points.front().x, p.points.front().y});
        for (size_t i = 1; i < p.points.size(); ++i) out.push_back(LineToCmd{p.points[i].x, p.points[i].y});
        // Back to the first point, so that a stroke draws the last edge too: a triangle becomes
        // one move and three lines.
        out.push_back(LineToCmd{p.points.front().x, p.points.front().y});
    }
    void operator()(const PrimitiveData::Path& path) const {
        // The visitor passes itself on, so each command of the path reaches one of the overloads
        // below. No closing line is added, unlike for a polygon.
        for (const auto& command : path.commands) std::visit(*this, command);
    }
    void operator()(const Graphics::MoveTo& m) const { out.push_back(MoveToCmd{m.x, m.y}); }
    void operator()(const Graphics::LineTo& l) const { out.push_back(LineToCmd{l.x, l.y}); }
    void operator()(const Graphics::CurveTo& c) const {
        out.push_back(CurveToCmd{c.controlX, c.controlY, c.anchorX, c.anchorY});
    }
    void operator()(const Graphics::CubicCurveTo& c) const {
        out.push_back(CubicCurveToCmd{c.control1X, c.control1Y, c.control2X, c.control2Y, c.anchorX, c.anchorY});
    }
};

}  // namespace

Rectangle DrawingPaths::bounds(const PrimitiveData::Figure& figure) { return std::visit(FigureBounds{}, figure); }

// The fill must hold a gradient, which is read without a check; append() tests for it first.
BeginGradientFillCmd DrawingPaths::gradientFill(const FillData& fill, const Rectangle& box) {
    const GradientData& gradient = *fill.gradient;
    BeginGradientFillCmd command;
    command.type = gradient.type == GradientData::Type::Linear ? GradientType::Linear : GradientType::Radial;
    for (const auto& stop : gradient.stops) {
        command.colors.push_back(stop.color);
        // The fill's alpha has no field of its own in the command, so it is multiplied into each
        // stop: 0.5 in a fill of 0.5 gives 0.25.
        command.alphas.push_back(stop.alpha * fill.alpha);
        // Offsets run from 0 to 1, ratios from 0 to 255: 0.2 gives 51, and 1.2 is held at 255.
        command.ratios.push_back(std::clamp(stop.offset, 0.0, 1.0) * 255);
    }
    // Degrees to radians; a radial gradient ignores its angle. In the matrix below, a box 819.2
    // wide scales x by 0.5, so the span from -819.2 to 819.2 shrinks to -409.6 to 409.6 before it
    // moves to the box's centre.
    double angle = gradient.type == GradientData::Type::Linear ? gradient.angle * std::numbers::pi / 180 : 0;
    // Turned first, then stretched over the box, so that any angle still
    // runs from one side of the box to the other.
    command.matrix = Matrix::rotation(angle)
                         .concat(Matrix::scaling(box.width / kGradientBox, box.height / kGradientBox))
                         .concat(Matrix::translation(box.x + box.width / 2, box.y + box.height / 2));
    return command;
}

void DrawingPaths::append(const PrimitiveData& primitive, PathList& out) {
    // A line style goes out even without a stroke, because the primitives share one list and the
    // stroke of the one before would otherwise carry on.
    if (primitive.stroke)
        out.push_back(LineStyleCmd{.thickness = primitive.stroke->width,
                                   .color = primitive.stroke->color,
                                   .alpha = primitive.stroke->alpha});
    else
        out.push_back(NoLineStyleCmd{});
    // A gradient wins over the fill's plain colour.
    if (primitive.fill && primitive.fill->gradient)
        out.push_back(gradientFill(*primitive.fill, bounds(primitive.figure)));
    else if (primitive.fill)
        out.push_back(BeginFillCmd{primitive.fill->color, primitive.fill->alpha});
    std::visit(FigurePaths{out}, primitive.figure);
    // Sent only when a fill was begun above, so begins and ends stay paired.
    if (primitive.fill) out.push_back(EndFillCmd{});
}

PathList DrawingPaths::paths(const DrawingData& drawing) {
    PathList out;
    for (const auto& primitive : drawing) append(primitive, out);
    return out;
}

}  // namespace runtime
