/*
 * Records commands as segments first and turns them into Cairo paths later. Each handler sends its
 * geometry through append(), which copies it into the outline of the open fill, the outline of the
 * current line style, or both. When a fill ends, finishFill() paints it and then the strokes held
 * back in pendingStrokes_, so the order of those two steps decides what lies on top. With
 * measured_ set the same route is taken, but extents are gathered and no pixels are painted.
 */
#include "runtime/render/PathPainter.h"

#include <cairo.h>

#include "runtime/render/BitmapData.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/CairoMatrix.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace runtime {

namespace {

// Control-point distance of a cubic quarter ellipse, as a fraction of the radius.
constexpr double kKappa = 0.5522847498307936;

void setColour(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

// Round leaves the switch by `break`, so the last return also gives a value outside the
// enumerators a result.
cairo_line_cap_t cairoCap(LineCaps caps) {
    switch (caps) {
        case LineCaps::None:
            return CAIRO_LINE_CAP_BUTT;
        case LineCaps::Square:
            return CAIRO_LINE_CAP_SQUARE;
        case LineCaps::Round:
            break;
    }
    return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t cairoJoin(LineJoints joints) {
    switch (joints) {
        case LineJoints::Bevel:
            return CAIRO_LINE_JOIN_BEVEL;
        case LineJoints::Miter:
            return CAIRO_LINE_JOIN_MITER;
        case LineJoints::Round:
            break;
    }
    return CAIRO_LINE_JOIN_ROUND;
}

}  // namespace

PathPainter::PathPainter(cairo_t* cr, double opacity) : cr_(cr), opacity_(opacity) {}

// A fill or stroke still open at the end of the list is painted as if it had been ended. The pen
// and the line style are not reset, so a second call on the same painter goes on with them.
void PathPainter::draw(const PathList& commands) {
    for (const auto& command : commands) std::visit(*this, command);
    finishFill();
    endStroke();
    flushStrokes();
}

// Geometry drawn with neither a fill nor a line style set is recorded nowhere, though the pen
// still moves. The pointers refer to members of this painter.
std::vector<PathPainter::Outline*> PathPainter::activeOutlines() {
    std::vector<Outline*> outlines;
    if (fillStyle_) outlines.push_back(&fill_);
    if (lineStyle_) outlines.push_back(&line_);
    return outlines;
}

// An outline gets its Move only when something is drawn: pen at (10, 10), then a line to (20, 10),
// records Move(10, 10), Line(20, 10). The same rule lets an outline begun halfway along a path
// start where the pen is. lineTo() and cubicTo() must therefore change pen_ after calling this,
// not before.
void PathPainter::append(Segment segment) {
    for (Outline* outline : activeOutlines()) {
        if (outline->needsMove && segment.kind != Segment::Kind::Move) {
            outline->segments.push_back({Segment::Kind::Move, pen_, {}, {}});
        }
        outline->needsMove = false;
        outline->segments.push_back(segment);
    }
}

void PathPainter::startFigure(const Point& p) {
    pen_ = p;
    append({Segment::Kind::Move, p, {}, {}});
}

// Close does not touch pen_. Setting needsMove makes whatever is drawn next start a new figure at
// the pen.
void PathPainter::closeFigure() {
    append({Segment::Kind::Close, {}, {}, {}});
    for (Outline* outline : activeOutlines()) outline->needsMove = true;
}

void PathPainter::lineTo(const Point& p) {
    append({Segment::Kind::Line, p, {}, {}});
    pen_ = p;
}

void PathPainter::cubicTo(const Point& c1, const Point& c2, const Point& p) {
    append({Segment::Kind::Cubic, c1, c2, p});
    pen_ = p;
}

// Nothing is recorded yet, so repeated or trailing moves leave an outline empty, and empty
// outlines are not painted.
void PathPainter::operator()(const MoveToCmd& c) {
    pen_ = {c.x, c.y};
    fill_.needsMove = line_.needsMove = true;
}

void PathPainter::operator()(const LineToCmd& c) { lineTo({c.x, c.y}); }

// Raises the quadratic to an equal cubic by placing each control point two thirds of the way from
// an end point to the quadratic's control. From (0, 0) through (30, 30) to (60, 0) the controls
// become (20, 20) and (40, 20).
void PathPainter::operator()(const CurveToCmd& c) {
    Point p0 = pen_, control{c.cx, c.cy}, p{c.x, c.y};
    cubicTo(p0 + (control - p0) * (2.0 / 3), p + (control - p) * (2.0 / 3), p);
}

void PathPainter::operator()(const CubicCurveToCmd& c) {
    cubicTo({c.c1x, c.c1y}, {c.c2x, c.c2y}, {c.x, c.y});
}

void PathPainter::operator()(const RectCmd& c) {
    startFigure({c.x, c.y});
    lineTo({c.x + c.width, c.y});
    lineTo({c.x + c.width, c.y + c.height});
    lineTo({c.x, c.y + c.height});
    closeFigure();
    // The last lineTo() left the pen at the lower left corner, so it is put back to where the
    // closed figure began.
    pen_ = {c.x, c.y};
}

void PathPainter::operator()(const RoundRectCmd& c) {
    // A height of zero or less means the corners take the ellipse width both ways.
    double ew = c.ellipseWidth, eh = c.ellipseHeight > 0 ? c.ellipseHeight : c.ellipseWidth;
    // Radii stop at half a side: for a width of 100 and an ellipse width of 300, rx is 50, not
    // 150, so opposite corners meet without overlapping.
    double rx = std::min(std::abs(ew) / 2, std::abs(c.width) / 2),
           ry = std::min(std::abs(eh) / 2, std::abs(c.height) / 2);
    if (rx <= 0 || ry <= 0) return (*this)(RectCmd{c.x, c.y, c.width, c.height});
    double l = c.x, t = c.y, r = c.x + c.width, b = c.y + c.height;
    double kx = rx * kKappa, ky = ry * kKappa;
    // Starts on the right edge above the lower right corner and runs by way of the bottom, left
    // and top; closing the figure draws the right edge.
    startFigure({r, b - ry});
    cubicTo({r, b - ry + ky}, {r - rx + kx, b}, {r - rx, b});
    lineTo({l + rx, b});
    cubicTo({l + rx - kx, b}, {l, b - ry + ky}, {l, b - ry});
    lineTo({l, t + ry});
    cubicTo({l, t + ry - ky}, {l + rx - kx, t}, {l + rx, t});
    lineTo({r - rx, t});
    cubicTo({r - rx + kx, t}, {r, t + ry - ky}, {r, t + ry});
    closeFigure();
    pen_ = {r, b - ry};
}

// Four cubics, one for each quarter, starting and ending at the rightmost point, where the pen is
// left too. For a radius of 100 the controls lie about 55.23 from the quarter points along the
// tangents.
void PathPainter::ellipseFigure(double cx, double cy, double rx, double ry) {
    double kx = rx * kKappa, ky = ry * kKappa;
    startFigure({cx + rx, cy});
    cubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    cubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    cubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    cubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    closeFigure();
    pen_ = {cx + rx, cy};
}

// A radius of zero or less draws nothing and leaves the pen where it was.
void PathPainter::operator()(const CircleCmd& c) {
    if (c.radius > 0) ellipseFigure(c.x, c.y, c.radius, c.radius);
}

void PathPainter::operator()(const EllipseCmd& c) {
    if (c.width != 0 && c.height != 0) {
        // A negative size extends the box to the other side of x or y: x = 10 with width = -4
        // gives centre 8 and radius 2, covering 6 to 10.
        ellipseFigure(c.x + c.width / 2, c.y + c.height / 2, std::abs(c.width) / 2, std::abs(c.height) / 2);
    }
}

void PathPainter::operator()(const BeginFillCmd& c) {
    // The earlier fill has to be painted before its style is overwritten.
    finishFill();
    fillStyle_ = c;
}

void PathPainter::operator()(const BeginBitmapFillCmd& c) {
    finishFill();
    // With a null or disposed bitmap no fill is open, so the geometry that follows reaches only
    // the stroke.
    if (c.bitmap && !c.bitmap->disposed()) fillStyle_ = c;
}

void PathPainter::operator()(const BeginGradientFillCmd& c) {
    finishFill();
    fillStyle_ = c;
}

void PathPainter::operator()(const EndFillCmd&) { finishFill(); }

void PathPainter::operator()(const LineStyleCmd& c) {
    // The geometry so far belongs to the old style and is set aside before that style is replaced.
    // Inside a fill it waits for the fill; otherwise it is painted at once, which keeps the
    // drawing order.
    endStroke();
    if (!fillStyle_) flushStrokes();
    lineStyle_ = c;
}

void PathPainter::operator()(const NoLineStyleCmd&) {
    endStroke();
    if (!fillStyle_) flushStrokes();
    lineStyle_.reset();
}

void PathPainter::endStroke() {
    if (lineStyle_ && !line_.segments.empty()) pendingStrokes_.push_back({std::move(line_), *lineStyle_});
    // A fresh outline has needsMove set, so stroking resumes from the pen.
    line_ = {};
}

// Safe to call with no fill open, when it only settles the strokes. lineStyle_ stays set, so a
// line style carries on into the next fill with a new outline.
void PathPainter::finishFill() {
    if (fillStyle_ && !fill_.segments.empty()) {
        paintFill(*fillStyle_, fill_);
    }
    fillStyle_.reset();
    fill_ = {};
    endStroke();
    flushStrokes();
}

void PathPainter::flushStrokes() {
    for (const auto& stroke : pendingStrokes_) paintStroke(stroke);
    pendingStrokes_.clear();
}

// Cairo transforms points by the matrix in force as they are added, so the context's matrix must
// be the intended one when this runs.
void PathPainter::replay(const Outline& outline) const {
    cairo_new_path(cr_);
    for (const auto& s : outline.segments) {
        switch (s.kind) {
            case Segment::Kind::Move:
                cairo_move_to(cr_, s.a.x, s.a.y);
                break;
            case Segment::Kind::Line:
                cairo_line_to(cr_, s.a.x, s.a.y);
                break;
            case Segment::Kind::Cubic:
                cairo_curve_to(cr_, s.a.x, s.a.y, s.b.x, s.b.y, s.c.x, s.c.y);
                break;
            case Segment::Kind::Close:
                cairo_close_path(cr_);
                break;
        }
    }
}

// Cairo's extents ignore the surface size and the clip, which is why bounds() can work on a
// single-pixel surface. They come as two corners and are turned into a position and size.
void PathPainter::measure(bool stroke) const {
    double x0, y0, x1, y1;
    if (stroke) {
        cairo_stroke_extents(cr_, &x0, &y0, &x1, &y1);
    } else {
        cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
    }
    *measured_ = measured_->united({x0, y0, x1 - x0, y1 - y0});
}

// The new context has an identity matrix, so the extents come out in the coordinates of the
// commands.
Rectangle PathPainter::bounds(const PathList& commands) {
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    ContextHandle cr(cairo_create(surface.get()));
    Rectangle measured;
    PathPainter painter(cr.get());
    painter.measured_ = &measured;
    painter.draw(commands);
    return measured;
}

cairo_pattern_t* PathPainter::createPattern(const BeginBitmapFillCmd& fill) {
    cairo_matrix_t m = CairoMatrix::from(fill.matrix);
    // Cairo wants the map from user space to the pattern, the reverse of fill.matrix: with a scale
    // of 2, path position 10 reads bitmap position 5. A matrix without an inverse gives null, and
    // the fill is not painted.
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(fill.bitmap->surface());
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, fill.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, fill.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    return pattern;
}

cairo_pattern_t* PathPainter::createPattern(const BeginGradientFillCmd& fill) {
    constexpr double kHalfBox = 819.2;
    cairo_matrix_t m = CairoMatrix::from(fill.matrix);
    if (fill.colors.empty() || cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_pattern_t* pattern;
    if (fill.type == GradientType::Linear) {
        pattern = cairo_pattern_create_linear(-kHalfBox, 0, kHalfBox, 0);
    } else {
        // The clamp keeps the focus within the circle: a ratio of 0.5 puts it at 409.6 on the x
        // axis.
        double focus = std::clamp(fill.focalPointRatio, -1.0, 1.0) * kHalfBox;
        pattern = cairo_pattern_create_radial(focus, 0, 0, 0, 0, kHalfBox);
    }
    for (size_t i = 0; i < fill.colors.size(); ++i) {
        uint32_t c = fill.colors[i];
        double alpha = i < fill.alphas.size() ? std::clamp(fill.alphas[i], 0.0, 1.0) : 1;
        // Three colours without ratios land at 0, 127.5 and 255, that is at offsets 0, 0.5 and 1.
        // A lone colour takes 0, which avoids dividing by zero.
        double spaced =
            fill.colors.size() > 1 ? 255.0 * i / (fill.colors.size() - 1) : 0;  // when ratios are missing
        double ratio = i < fill.ratios.size() ? std::clamp(fill.ratios[i], 0.0, 255.0) : spaced;
        cairo_pattern_add_color_stop_rgba(pattern, ratio / 255, ((c >> 16) & 0xFF) / 255.0,
                                          ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, alpha);
    }
    cairo_pattern_set_matrix(pattern, &m);
    switch (fill.spread) {
        case SpreadMethod::Pad:
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            break;
        case SpreadMethod::Reflect:
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REFLECT);
            break;
        case SpreadMethod::Repeat:
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            break;
    }
    return pattern;
}

void PathPainter::paintFill(const FillStyle& style, const Outline& outline) const {
    cairo_save(cr_);
    replay(outline);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    // Only the shape counts when measuring, so no pattern is made and a fill whose pattern would
    // be null is included all the same.
    if (measured_) {
        measure(false);
    } else if (const auto* solid = std::get_if<BeginFillCmd>(&style)) {
        setColour(cr_, solid->color, solid->alpha * opacity_);
        cairo_fill(cr_);
    } else {
        cairo_pattern_t* pattern = std::visit(
            [](const auto& fill) -> cairo_pattern_t* {
                // createPattern() has no overload for a solid fill, so this branch is needed for
                // the visitor to compile; solid fills were handled above.
                if constexpr (std::is_same_v<std::decay_t<decltype(fill)>, BeginFillCmd>) {
                    return nullptr;
                } else {
                    return createPattern(fill);
                }
            },
            style);
        if (pattern) {
            cairo_set_source(cr_, pattern);
            cairo_fill(cr_);
            // The context holds its own reference to the source, so this releases just the one
            // createPattern() returned.
            cairo_pattern_destroy(pattern);
        }
    }
    cairo_restore(cr_);
}

void PathPainter::paintStroke(const Stroke& stroke) const {
    const LineStyleCmd& s = stroke.style;
    cairo_save(cr_);
    replay(stroke.outline);
    if (s.thickness > 0) {
        cairo_set_line_width(cr_, std::min(s.thickness, 255.0));
    } else {
        // Must follow replay(): the points are already placed by the old matrix, and only the
        // pen's width is affected by the new one.
        cairo_identity_matrix(cr_);  // a hairline is one device pixel wide at any scale
        cairo_set_line_width(cr_, 1);
    }
    cairo_set_line_cap(cr_, cairoCap(s.caps));
    cairo_set_line_join(cr_, cairoJoin(s.joints));
    // A miter length is never shorter than the line width, so a limit below 1 has no meaning.
    cairo_set_miter_limit(cr_, std::max(1.0, s.miterLimit));
    setColour(cr_, s.color, s.alpha * opacity_);
    // Stroke extents depend on width, caps and joins, so measuring comes after they are set.
    if (measured_) {
        measure(true);
    } else {
        cairo_stroke(cr_);
    }
    cairo_restore(cr_);
}

}  // namespace runtime
