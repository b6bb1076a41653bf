/*
 * Records drawing calls as a command list and, when bounds or a hit test need it, flattens that
 * list into polygons and polylines. The drawing calls go through add, which appends one command;
 * add and clear both end in changed, which drops the cached geometry, takes a new revision and
 * marks the owner. geometry() replays the whole list through GeometryBuilder, which tracks the
 * pen, the open fill ring and the open stroke line. The list may be shared with snapshots, so it
 * is replaced rather than edited while anyone else holds it.
 */
#include "runtime/display/Graphics.h"

#include "runtime/display/ContentRevision.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace runtime {

namespace {
// Flattening uses a fixed number of steps whatever the size of the shape, so large curves get
// longer segments.
constexpr int kCurveSteps = 16;
constexpr int kEllipseSteps = 64;  // a multiple of 4 keeps the extreme points exact
constexpr int kCornerSteps = 16;

using Path = std::vector<Point>;

// Parameters in (0, 1) where a Bezier coordinate has a turning point.
void quadraticExtrema(double p0, double p1, double p2, std::vector<double>& out) {
    // Solves for a zero derivative. For 0, 10, 0 the denominator is -20 and t is -10 / -20 = 0.5.
    // A zero denominator means the coordinate changes at a constant rate and has no turning point.
    double denominator = p0 - 2 * p1 + p2;
    if (denominator == 0) return;
    double t = (p0 - p1) / denominator;
    if (t > 0 && t < 1) out.push_back(t);
}

void cubicExtrema(double p0, double p1, double p2, double p3, std::vector<double>& out) {
    // Derivative / 3 = a t^2 + b t + c
    double a = -p0 + 3 * p1 - 3 * p2 + p3;
    double b = 2 * (p0 - 2 * p1 + p2);
    double c = p1 - p0;
    auto keep = [&out](double t) {
        if (t > 0 && t < 1) out.push_back(t);
    };
    // With a near zero the quadratic formula would divide by almost nothing, so the derivative is
    // treated as linear. For 0, 10, 10, 0: a = 0, b = -20, c = 10, giving t = 0.5.
    if (std::abs(a) < 1e-12) {
        if (b != 0) keep(-c / b);
        return;
    }
    double disc = b * b - 4 * a * c;
    // No real root means the coordinate runs in one direction along the whole curve.
    if (disc < 0) return;
    double root = std::sqrt(disc);
    keep((-b + root) / (2 * a));
    keep((-b - root) / (2 * a));
}

// Merges the turning points with the even steps, so that the flattened curve touches its true
// extremes and bounds come out exact. Parameter 0 is left out because segmentTo supplies the pen
// position; 1 is included so the curve ends on its anchor. An extremum at 0.5 repeats step 8 of
// 16, which gives a zero-length segment.
std::vector<double> curveParameters(std::vector<double> extrema) {
    for (int i = 1; i <= kCurveSteps; ++i) extrema.push_back(double(i) / kCurveSteps);
    std::sort(extrema.begin(), extrema.end());
    return extrema;
}

// Points of an elliptic arc from angle a0 to a1 (radians, y down), both ends included.
void appendArc(Path& path, double cx, double cy, double rx, double ry, double a0, double a1, int steps) {
    // Yields steps + 1 points. With y down, growing angles run clockwise on screen: 0 is right, pi
    // / 2 is bottom.
    for (int i = 0; i <= steps; ++i) {
        double a = a0 + (a1 - a0) * i / steps;
        path.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
    Point ab = b - a, ap = p - a;
    double length2 = ab.x * ab.x + ab.y * ab.y;
    // t is the projection of p onto the segment, clamped so that points beyond an end measure to
    // that end. A zero-length segment would divide by zero, so it counts as the point a.
    double t = length2 == 0 ? 0 : std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0, 1.0);
    return (p - (a + ab * t)).length();
}

// Whether the edge a-b crosses the horizontal ray going right from p. The strict comparison on
// both ends makes a vertex at p's height count for only one side, so a ray through a corner is not
// counted twice. It also rejects horizontal edges, which keeps the division below from having a
// zero divisor.
bool crossesRay(const Point& p, const Point& a, const Point& b) {
    if ((a.y > p.y) == (b.y > p.y)) return false;
    double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
    return p.x < x;
}

class BoundsAccumulator {
public:
    void add(const Point& p, double pad) {
        left_ = std::min(left_, p.x - pad), top_ = std::min(top_, p.y - pad);
        right_ = std::max(right_, p.x + pad), bottom_ = std::max(bottom_, p.y + pad);
    }
    Rectangle rect() const {
        // The limits start inverted, so left stays greater than right until a point arrives; no
        // points give a default rectangle.
        if (left_ > right_) return {};
        return {left_, top_, right_ - left_, bottom_ - top_};
    }

private:
    // The other limits are initialized from left_, so it must stay the first one declared.
    double left_ = std::numeric_limits<double>::infinity(), top_ = left_;
    double right_ = -left_, bottom_ = -left_;
};
}  // namespace

// The flattened form of one command list. Rings are kept per fill because the even-odd rule
// applies within a fill, not across fills. Neither rings nor closed strokes repeat their first
// point; readers add the closing edge themselves.
struct Graphics::Geometry {
    struct Stroke {
        Path points;
        bool closed;
        double halfWidth;
    };
    std::vector<std::vector<Path>> fills;  // each fill: closed rings
    std::vector<Stroke> strokes;
    Rectangle pathBounds;
    Rectangle strokedBounds;
};

namespace {
// Turns the command list into rings and stroke polylines.
class GeometryBuilder {
public:
    explicit GeometryBuilder(Graphics::Geometry& g) : g_(g) {}

    void operator()(const Graphics::LineStyle& s) {
        // The line so far must be stored before half_ changes, since flushStroke records the
        // current width. The fill ring is left alone, so a style change in mid-path does not split
        // the fill.
        flushStroke();
        stroke_ = s.thickness.has_value();
        half_ = s.thickness ? std::max(*s.thickness, 0.0) / 2 : 0;
    }
    void operator()(const Graphics::BeginFill&) { startFill(); }
    void operator()(const Graphics::BeginBitmapFill&) { startFill(); }
    void operator()(const Graphics::BeginGradientFill&) { startFill(); }
    void operator()(const Graphics::EndFill&) { endFill(); }
    void operator()(const Graphics::MoveTo& m) {
        // Ends the subpath but not the fill, so several subpaths can gather in one fill and cut
        // holes in each other.
        flushRing();
        flushStroke();
        pen_ = {m.x, m.y};
    }
    void operator()(const Graphics::LineTo& l) { segmentTo({l.x, l.y}); }
    void operator()(const Graphics::CurveTo& c) {
        Point p0 = pen_, p1{c.controlX, c.controlY}, p2{c.anchorX, c.anchorY};
        std::vector<double> extrema;
        quadraticExtrema(p0.x, p1.x, p2.x, extrema);
        quadraticExtrema(p0.y, p1.y, p2.y, extrema);
        for (double t : curveParameters(extrema)) {
            double u = 1 - t;
            segmentTo(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
        }
    }
    void operator()(const Graphics::CubicCurveTo& c) {
        Point p0 = pen_, p1{c.control1X, c.control1Y}, p2{c.control2X, c.control2Y}, p3{c.anchorX, c.anchorY};
        std::vector<double> extrema;
        cubicExtrema(p0.x, p1.x, p2.x, p3.x, extrema);
        cubicExtrema(p0.y, p1.y, p2.y, p3.y, extrema);
        for (double t : curveParameters(extrema)) {
            double u = 1 - t;
            segmentTo(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
        }
    }
    void operator()(const Graphics::DrawRect& r) {
        closedShape({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}},
                    {r.x, r.y});
    }
    void operator()(const Graphics::DrawRoundRect& r) {
        // The ellipse sizes are diameters, and a radius is capped at half the box. An ellipseWidth
        // of 30 gives 15 on a box 100 wide, but 10 on a box 20 wide.
        double rx = std::min(std::abs(r.ellipseWidth) / 2, std::abs(r.width) / 2);
        double ry = std::min(std::abs(r.ellipseHeight) / 2, std::abs(r.height) / 2);
        if (rx == 0 || ry == 0) return (*this)(Graphics::DrawRect{r.x, r.y, r.width, r.height});
        const double pi = std::numbers::pi;
        // These are the centre coordinates of the four corner arcs. The arcs are appended
        // clockwise from the top right, and the straight sides arise from joining the end of one
        // arc to the start of the next.
        double l = r.x + rx, t = r.y + ry, rt = r.x + r.width - rx, b = r.y + r.height - ry;
        Path path;
        appendArc(path, rt, t, rx, ry, -pi / 2, 0, kCornerSteps);
        appendArc(path, rt, b, rx, ry, 0, pi / 2, kCornerSteps);
        appendArc(path, l, b, rx, ry, pi / 2, pi, kCornerSteps);
        appendArc(path, l, t, rx, ry, pi, 3 * pi / 2, kCornerSteps);
        closedShape(std::move(path), {r.x + r.width, r.y + ry});
    }
    void operator()(const Graphics::DrawCircle& c) {
        ellipse(c.x, c.y, c.radius, c.radius);
    }
    void operator()(const Graphics::DrawEllipse& e) {
        ellipse(e.x + e.width / 2, e.y + e.height / 2, e.width / 2, e.height / 2);
    }

    // Must run once after the last command: it stores the ring and line still open, then measures
    // everything. Stroke points widen strokedBounds by half their thickness, while pathBounds
    // takes only their centre line.
    void finish() {
        endFill();
        flushStroke();
        BoundsAccumulator path, stroked;
        for (const auto& fill : g_.fills)
            for (const auto& ring : fill)
                for (const auto& p : ring) path.add(p, 0), stroked.add(p, 0);
        for (const auto& s : g_.strokes)
            for (const auto& p : s.points) path.add(p, 0), stroked.add(p, s.halfWidth);
        g_.pathBounds = path.rect();
        g_.strokedBounds = stroked.rect();
    }

private:
    void startFill() {
        // Stores the open ring in the previous fill before a new one becomes the back of the list.
        endFill();
        fill_ = true;
        g_.fills.emplace_back();
    }
    void endFill() {
        flushRing();
        fill_ = false;
    }
    void flushRing() {
        // A ring is kept only inside a fill and with at least two points; it is cleared either way
        // so nothing leaks into the next subpath.
        if (fill_ && ring_.size() >= 2) g_.fills.back().push_back(ring_);
        ring_.clear();
    }
    void flushStroke() {
        if (line_.size() >= 2) g_.strokes.push_back({line_, false, half_});
        line_.clear();
    }
    // Extends the fill ring and the stroke line separately, as either may be off. Each starts with
    // the pen position only when a segment arrives, so a moveTo alone leaves nothing: moveTo(0, 0)
    // then lineTo(10, 0) stores two points.
    void segmentTo(const Point& p) {
        if (fill_) {
            if (ring_.empty()) ring_.push_back(pen_);
            ring_.push_back(p);
        }
        if (stroke_) {
            if (line_.empty()) line_.push_back(pen_);
            line_.push_back(p);
        }
        pen_ = p;
    }
    void ellipse(double cx, double cy, double rx, double ry) {
        Path path;
        appendArc(path, cx, cy, rx, ry, 0, 2 * std::numbers::pi, kEllipseSteps);
        path.pop_back();  // the end repeats the start
        closedShape(std::move(path), {cx + rx, cy});
    }
    // Adds a complete shape as its own subpath, after storing whatever free path was open. The
    // fill takes a copy first because the stroke then moves the path away.
    void closedShape(Path path, const Point& start) {
        flushRing();
        flushStroke();
        if (fill_) g_.fills.back().push_back(path);
        if (stroke_) g_.strokes.push_back({std::move(path), true, half_});
        pen_ = start;
    }

    Graphics::Geometry& g_;
    Point pen_;
    bool fill_ = false;
    bool stroke_ = false;
    double half_ = 0;
    // Separate buffers, because a line style change cuts the stroke but not the ring, and a new
    // fill cuts the ring but not the stroke.
    Path ring_;
    Path line_;
};
}  // namespace

// Takes the largest reach over all stroke styles in the list, including those nothing was drawn
// with. A thickness of 10 with miter joints and limit 3 gives 5 * (3 - 1) = 10; square caps alone
// give 5 * 0.414, about 2.07.
double Graphics::strokeOverhang() const {
    double overhang = 0;
    for (const auto& command : *commands_) {
        const auto* style = std::get_if<LineStyle>(&command);
        if (!style || !style->thickness) continue;
        double half = std::abs(*style->thickness) / 2;
        if (style->joints == LineJoints::Miter) overhang = std::max(overhang, half * (std::max(1.0, style->miterLimit) - 1));
        if (style->caps == LineCaps::Square || style->joints == LineJoints::Bevel)
            overhang = std::max(overhang, half * (std::sqrt(2.0) - 1));
    }
    return overhang;
}

// The bitmaps are shared and may outlive this drawing, so the owner is taken off them here. The
// owner must still be alive at this point.
Graphics::~Graphics() { releaseFills(); }

// The owner shows the pixels of its bitmap fills: their changes are its own.
void Graphics::add(Command command) {
    if (const auto* fill = std::get_if<BeginBitmapFill>(&command); fill && fill->bitmap && owner_)
        fill->bitmap->addViewer(*owner_);
    // A snapshot holds the same list, so it gets to keep the old one while this drawing goes on
    // with a copy. An unshared list is extended in place.
    if (commands_.use_count() > 1) commands_ = std::make_shared<Commands>(*commands_);
    commands_->push_back(std::move(command));
    changed();
}

void Graphics::clear() {
    // Has to come before the list is emptied, since the list is the only record of which bitmaps
    // were registered.
    releaseFills();
    if (commands_.use_count() > 1) {
        commands_ = std::make_shared<Commands>();
    } else {
        commands_->clear();
    }
    changed();
}

// The cache and revision are renewed before the owner is told, so anything reacting to the mark
// already sees the new state.
void Graphics::changed() {
    geometry_.reset();
    revision_ = ContentRevision::next();
    if (owner_) owner_->markChanged();
}

// Mirrors add: one removeViewer for each bitmap fill command that has a bitmap. Without an owner
// nothing was registered.
void Graphics::releaseFills() {
    if (!owner_) return;
    for (const auto& command : *commands_) {
        if (const auto* fill = std::get_if<BeginBitmapFill>(&command); fill && fill->bitmap)
            fill->bitmap->removeViewer(*owner_);
    }
}

void Graphics::lineStyle(std::optional<double> thickness, uint32_t color, double alpha, LineCaps caps,
                         LineJoints joints, double miterLimit) {
    add(LineStyle{thickness, color, alpha, caps, joints, miterLimit});
}
void Graphics::beginFill(uint32_t color, double alpha) { add(BeginFill{color, alpha}); }

void Graphics::beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const Matrix& matrix, SpreadMethod spread,
                                 double focalPointRatio) {
    add(BeginGradientFill{type, std::move(colors), std::move(alphas), std::move(ratios), matrix, spread,
                          focalPointRatio});
}

Matrix Graphics::createGradientBox(double width, double height, double rotation, double tx, double ty) {
    constexpr double kBox = 1638.4;
    // The gradient box is 1638.4 wide and centred on the origin, so scaling and rotating before
    // the translation turns it about its own centre. With width 200, tx 10 and no rotation, x from
    // -819.2 to 819.2 maps to 10 to 210.
    return Matrix::scaling(width / kBox, height / kBox)
        .concat(Matrix::rotation(rotation))
        .concat(Matrix::translation(tx + width / 2, ty + height / 2));
}
void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, std::optional<Matrix> matrix, bool repeat,
                               bool smooth) {
    add(BeginBitmapFill{std::move(bitmap), matrix, repeat, smooth});
}
void Graphics::endFill() { add(EndFill{}); }
void Graphics::moveTo(double x, double y) { add(MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { add(LineTo{x, y}); }
void Graphics::curveTo(double cx, double cy, double ax, double ay) { add(CurveTo{cx, cy, ax, ay}); }
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    add(CubicCurveTo{c1x, c1y, c2x, c2y, ax, ay});
}
void Graphics::drawRect(double x, double y, double w, double h) { add(DrawRect{x, y, w, h}); }
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, std::optional<double> eh) {
    add(DrawRoundRect{x, y, w, h, ew, eh.value_or(ew)});
}
void Graphics::drawCircle(double x, double y, double radius) { add(DrawCircle{x, y, radius}); }
void Graphics::drawEllipse(double x, double y, double w, double h) { add(DrawEllipse{x, y, w, h}); }

// Built on the first request after a change and then reused. The returned reference holds only
// until the next change, which releases the cache.
const Graphics::Geometry& Graphics::geometry() const {
    if (!geometry_) {
        auto g = std::make_shared<Geometry>();
        GeometryBuilder builder(*g);
        for (const auto& command : *commands_) std::visit(builder, command);
        builder.finish();
        geometry_ = std::move(g);
    }
    return *geometry_;
}

Rectangle Graphics::bounds(bool includeStrokes) const {
    if (commands_->empty()) return {};
    return includeStrokes ? geometry().strokedBounds : geometry().pathBounds;
}

bool Graphics::hitTest(const Point& p) const {
    if (commands_->empty()) return false;
    const Geometry& g = geometry();
    // Each fill is tested alone by counting edge crossings over all its rings. A point in a circle
    // drawn inside a rectangle of the same fill crosses two edges and is outside, but with
    // separate fills it is a hit.
    for (const auto& fill : g.fills) {
        bool inside = false;
        for (const auto& ring : fill)
            for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
                if (crossesRay(p, ring[j], ring[i])) inside = !inside;
        if (inside) return true;
    }
    for (const auto& s : g.strokes) {
        // Hairlines have no width of their own, so a stroke can be hit from at least half a unit
        // away; thickness 6 gives a reach of 3.
        double reach = std::max(s.halfWidth, 0.5);
        size_t n = s.points.size();
        for (size_t i = 1; i < n; ++i)
            if (distanceToSegment(p, s.points[i - 1], s.points[i]) <= reach) return true;
        if (s.closed && distanceToSegment(p, s.points[n - 1], s.points[0]) <= reach) return true;
    }
    return false;
}

}  // namespace runtime
