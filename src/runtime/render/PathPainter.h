#pragma once

#include "runtime/render/PathCommand.h"

#include <cairo.h>

#include <optional>
#include <vector>

namespace runtime {

// Draws a PathList onto a Cairo context in its current user space. Each fill
// is painted when it ends, followed by the strokes drawn during it, so strokes
// lie over the fill they outline.
class PathPainter {
public:
    // `opacity` scales the alpha of solid fills and strokes.
    explicit PathPainter(cairo_t* cr, double opacity = 1);

    void draw(const PathList& commands);
    // What drawing the commands would cover, strokes included, in their own
    // coordinates (hairlines counted one unit wide). Empty when nothing is drawn.
    static Rectangle bounds(const PathList& commands);

    // Command handlers, public for std::visit.
    void operator()(const MoveToCmd& c);
    void operator()(const LineToCmd& c);
    void operator()(const CurveToCmd& c);
    void operator()(const CubicCurveToCmd& c);
    void operator()(const RectCmd& c);
    void operator()(const RoundRectCmd& c);
    void operator()(const CircleCmd& c);
    void operator()(const EllipseCmd& c);
    void operator()(const BeginFillCmd& c);
    void operator()(const BeginBitmapFillCmd& c);
    void operator()(const BeginGradientFillCmd& c);
    void operator()(const EndFillCmd& c);
    void operator()(const LineStyleCmd& c);
    void operator()(const NoLineStyleCmd& c);

private:
    struct Segment {
        enum class Kind { Move, Line, Cubic, Close } kind;
        Point a, b, c;
    };
    // A run of geometry recorded for one fill or one line style.
    struct Outline {
        std::vector<Segment> segments;
        bool needsMove = true;
    };
    struct Stroke {
        Outline outline;
        LineStyleCmd style;
    };
    using FillStyle = std::variant<BeginFillCmd, BeginBitmapFillCmd, BeginGradientFillCmd>;

    void lineTo(const Point& p);
    void cubicTo(const Point& c1, const Point& c2, const Point& p);
    void ellipseFigure(double cx, double cy, double rx, double ry);
    void append(Segment segment);
    void startFigure(const Point& p);
    void closeFigure();
    std::vector<Outline*> activeOutlines();

    void endStroke();
    void finishFill();
    void flushStrokes();
    void replay(const Outline& outline) const;
    void paintFill(const FillStyle& style, const Outline& outline) const;
    // A source pattern for a non-solid fill; null when it cannot show.
    static cairo_pattern_t* createPattern(const BeginBitmapFillCmd& fill);
    static cairo_pattern_t* createPattern(const BeginGradientFillCmd& fill);
    void paintStroke(const Stroke& stroke) const;
    void measure(bool stroke) const;

    cairo_t* cr_;
    double opacity_;
    Point pen_;
    std::optional<FillStyle> fillStyle_;
    Outline fill_;
    std::optional<LineStyleCmd> lineStyle_;
    Outline line_;
    std::vector<Stroke> pendingStrokes_;
    Rectangle* measured_ = nullptr;  // set when measuring instead of painting
};

}  // namespace runtime
