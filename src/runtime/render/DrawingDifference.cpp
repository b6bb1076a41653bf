#include "runtime/render/DrawingDifference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace runtime {

namespace {

using Command = Graphics::Command;

class Box {
public:
    void add(const Point& p) {
        left_ = std::min(left_, p.x), top_ = std::min(top_, p.y);
        right_ = std::max(right_, p.x), bottom_ = std::max(bottom_, p.y);
    }
    void add(const Box& o) {
        if (o.empty()) return;
        add(Point{o.left_, o.top_});
        add(Point{o.right_, o.bottom_});
    }
    bool empty() const { return left_ > right_; }
    // Never empty for a box that holds a point: a straight line has no height.
    Rectangle grown(double by) const {
        by = std::max(by, 0.5);
        return {left_ - by, top_ - by, right_ - left_ + 2 * by, bottom_ - top_ + 2 * by};
    }

private:
    double left_ = std::numeric_limits<double>::infinity(), top_ = left_;
    double right_ = -left_, bottom_ = -left_;
};

template <class T>
bool sameValue(const T* a, const T* b) {
    return a == b || (a && b && *a == *b);
}

// What a command draws in, following the renderer's path painter: the pen,
// where the current fill and stroke subpaths began (none: the next piece
// starts one), the line style and the fill in effect, and which fill and
// which stroke (the painter's separate fill and stroke calls) it joins.
struct PenState {
    Point pen;
    std::optional<Point> fillStart, strokeStart;
    const Graphics::LineStyle* line = nullptr;  // null: no stroke
    const Command* fillStyle = nullptr;         // the begin*Fill in effect, null outside fills
    int fill = -1;
    int stroke = 0;

    bool operator==(const PenState& o) const {
        return pen == o.pen && fillStart == o.fillStart && strokeStart == o.strokeStart &&
               sameValue(line, o.line) && sameValue(fillStyle, o.fillStyle) && fill == o.fill &&
               stroke == o.stroke;
    }
};

// One command with the state it draws in and what it draws.
struct Piece {
    PenState state;
    const Command* command = nullptr;
    Box covers;         // the points it passes through (a curve's control points hold it); empty: draws nothing
    double reach = -1;  // its stroke's reach beyond them; negative: not stroked
    int fill = -1;      // its fill, -1 when not filled
    // A line or curve: its degree (1 to 3) and control points, start and end included.
    int degree = 0;
    std::array<Point, 4> controls;
};

// The point at t of a piece's line or curve, and its derivative there.
Point pointAt(const Piece& piece, double t) {
    std::array<Point, 4> q = piece.controls;
    for (int k = piece.degree; k > 0; --k)
        for (int i = 0; i < k; ++i) q[i] = q[i] * (1 - t) + q[i + 1] * t;
    return q[0];
}

Point tangentAt(const Piece& piece, double t) {
    std::array<Point, 4> d;
    for (int i = 0; i < piece.degree; ++i) d[i] = (piece.controls[i + 1] - piece.controls[i]) * piece.degree;
    for (int k = piece.degree - 1; k > 0; --k)
        for (int i = 0; i < k; ++i) d[i] = d[i] * (1 - t) + d[i + 1] * t;
    return d[0];
}

// A long stroke is damaged as a chain of boxes along it, each about this
// many times its reach long, so that a thin diagonal line or curve does not
// damage the whole box around it. Each box holds the control points of its
// part of the curve, which hold the part.
constexpr double kPartPerReach = 8;
constexpr int kMostParts = 32;

void addStroke(const Piece& piece, std::vector<Rectangle>& out) {
    double length = 0;
    for (int i = 0; i < piece.degree; ++i) length += (piece.controls[i + 1] - piece.controls[i]).length();
    int parts = std::clamp(int(length / (kPartPerReach * std::max(piece.reach, 1.0))), 1, kMostParts);
    if (parts == 1) return out.push_back(piece.covers.grown(piece.reach));
    const double step = 1.0 / parts;
    for (int i = 0; i < parts; ++i) {
        const double t0 = i * step, t1 = (i + 1) * step;
        const Point start = pointAt(piece, t0), end = pointAt(piece, t1);
        Box part;
        part.add(start);
        part.add(start + tangentAt(piece, t0) * (step / piece.degree));
        part.add(end - tangentAt(piece, t1) * (step / piece.degree));
        part.add(end);
        out.push_back(part.grown(piece.reach));
    }
}

double strokeReach(const Graphics::LineStyle& style) {
    double half = std::max(*style.thickness, 0.0) / 2;
    double overhang = 0;
    if (style.joints == LineJoints::Miter) overhang = half * (std::max(1.0, style.miterLimit) - 1);
    if (style.caps == LineCaps::Square || style.joints == LineJoints::Bevel)
        overhang = std::max(overhang, half * (std::sqrt(2.0) - 1));
    return half + overhang;
}

// Turns a command list into pieces, with the bounds of each fill.
class PieceList {
public:
    explicit PieceList(const Graphics::Commands& commands) {
        pieces_.reserve(commands.size());
        for (const auto& command : commands) {
            Piece piece;
            piece.state = state_;
            piece.command = &command;
            current_ = &command;
            covers_ = {};
            degree_ = 0;
            std::visit(*this, command);
            if (!covers_.empty() && (piece.state.fill >= 0 || piece.state.line)) {
                piece.covers = covers_;
                piece.degree = degree_;
                piece.controls = controls_;
                piece.fill = piece.state.fill;
                if (piece.state.line) piece.reach = strokeReach(*piece.state.line);
                if (piece.fill >= 0) fills_[size_t(piece.fill)].add(covers_);
            }
            pieces_.push_back(piece);
        }
    }

    const std::vector<Piece>& pieces() const { return pieces_; }
    Rectangle fillBounds(int fill) const { return fills_[size_t(fill)].grown(0); }

    void operator()(const Graphics::LineStyle& c) {
        state_.line = c.thickness ? &c : nullptr;
        breakStroke();
    }
    void operator()(const Graphics::BeginFill&) { beginFill(); }
    void operator()(const Graphics::BeginBitmapFill&) { beginFill(); }
    void operator()(const Graphics::BeginGradientFill&) { beginFill(); }
    void operator()(const Graphics::EndFill&) {
        state_.fill = -1;
        state_.fillStyle = nullptr;
        state_.fillStart.reset();
        breakStroke();
    }
    void operator()(const Graphics::MoveTo& c) {
        state_.pen = {c.x, c.y};
        breakSubpaths();
    }
    void operator()(const Graphics::LineTo& c) { segment({c.x, c.y}, {}); }
    void operator()(const Graphics::CurveTo& c) { segment({c.anchorX, c.anchorY}, {{c.controlX, c.controlY}}); }
    void operator()(const Graphics::CubicCurveTo& c) {
        segment({c.anchorX, c.anchorY}, {{c.control1X, c.control1Y}, {c.control2X, c.control2Y}});
    }
    void operator()(const Graphics::DrawRect& c) { figure(c.x, c.y, c.width, c.height, {c.x, c.y}); }
    void operator()(const Graphics::DrawRoundRect& c) { figure(c.x, c.y, c.width, c.height, {c.x, c.y}); }
    void operator()(const Graphics::DrawCircle& c) {
        if (c.radius > 0) figure(c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius, {c.x + c.radius, c.y});
    }
    void operator()(const Graphics::DrawEllipse& c) {
        if (c.width != 0 && c.height != 0)
            figure(c.x, c.y, c.width, c.height, {c.x + c.width / 2 + std::abs(c.width) / 2, c.y + c.height / 2});
    }

private:
    void beginFill() {
        state_.fill = int(fills_.size());
        fills_.emplace_back();
        state_.fillStyle = current_;
        state_.fillStart.reset();
        breakStroke();
    }
    void breakStroke() {
        state_.strokeStart.reset();
        ++state_.stroke;
    }
    void breakSubpaths() {
        state_.fillStart.reset();
        state_.strokeStart.reset();
    }
    void segment(const Point& to, std::initializer_list<Point> controls) {
        if (!state_.fillStart) state_.fillStart = state_.pen;
        if (!state_.strokeStart) state_.strokeStart = state_.pen;
        controls_[0] = state_.pen;
        degree_ = 0;
        for (const auto& p : controls) controls_[size_t(++degree_)] = p;
        controls_[size_t(++degree_)] = to;
        for (int i = 0; i <= degree_; ++i) covers_.add(controls_[size_t(i)]);
        state_.pen = to;
    }
    // A closed figure of its own, in the box x, y, width, height.
    void figure(double x, double y, double width, double height, const Point& penAfter) {
        covers_.add({x, y});
        covers_.add({x + width, y + height});
        state_.pen = penAfter;
        breakSubpaths();
    }

    PenState state_;
    const Command* current_ = nullptr;
    Box covers_;
    int degree_ = 0;
    std::array<Point, 4> controls_;
    std::vector<Piece> pieces_;
    std::vector<Box> fills_;
};

double area(const Rectangle& r) { return r.isEmpty() ? 0 : r.width * r.height; }

double addedArea(const Rectangle& a, const Rectangle& b) { return area(a.united(b)) - area(a) - area(b); }

// Joins areas in their order (neighbouring pieces of a path lie near each
// other): first where a join adds little, then the pair that adds least,
// until at most `most` remain.
std::vector<Rectangle> joined(const std::vector<Rectangle>& areas, size_t most) {
    std::vector<Rectangle> out;
    for (const auto& a : areas) {
        if (!out.empty()) {
            Rectangle& last = out.back();
            double covered = area(last) + area(a) - area(last.intersection(a));
            if (area(last.united(a)) * 10 <= covered * 11) {
                last = last.united(a);
                continue;
            }
        }
        out.push_back(a);
    }
    while (out.size() > most) {
        size_t best = 0;
        for (size_t i = 1; i + 1 < out.size(); ++i)
            if (addedArea(out[i], out[i + 1]) < addedArea(out[best], out[best + 1])) best = i;
        out[best] = out[best].united(out[best + 1]);
        out.erase(out.begin() + long(best) + 1);
    }
    return out;
}

}  // namespace

std::optional<std::vector<Rectangle>> DrawingDifference::areas(const Graphics::Commands& before,
                                                               const Graphics::Commands& after) {
    if (before.size() > kMaxCommands || after.size() > kMaxCommands) return std::nullopt;
    const PieceList lists[2] = {PieceList(before), PieceList(after)};
    std::vector<Rectangle> strokes;
    std::set<int> fills[2];
    const size_t count = std::max(before.size(), after.size());
    for (size_t i = 0; i < count; ++i) {
        const Piece* pieces[2] = {nullptr, nullptr};
        for (int side = 0; side < 2; ++side)
            if (i < lists[side].pieces().size()) pieces[side] = &lists[side].pieces()[i];
        if (pieces[0] && pieces[1] && pieces[0]->state == pieces[1]->state &&
            *pieces[0]->command == *pieces[1]->command)
            continue;
        for (int side = 0; side < 2; ++side) {
            const Piece* piece = pieces[side];
            if (!piece || piece->covers.empty()) continue;
            if (piece->reach >= 0) addStroke(*piece, strokes);
            if (piece->fill >= 0) fills[side].insert(piece->fill);
        }
    }
    std::vector<Rectangle> areas = joined(strokes, kMaxAreas);
    for (int side = 0; side < 2; ++side)
        for (int fill : fills[side]) areas.push_back(lists[side].fillBounds(fill));
    return joined(areas, kMaxAreas);
}

}  // namespace runtime
