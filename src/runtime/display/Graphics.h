#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/display/GraphicsStyles.h"
#include "runtime/geom/Geometry.h"

namespace runtime {

class BitmapData;
class DisplayObject;

// The vector drawing of a Shape or Sprite: a list of commands that the
// renderer replays, and the same commands' geometry for bounds and hit tests.
//
// Semantics the renderer follows:
// - beginFill/beginBitmapFill/beginGradientFill start a fill; the moveTo/lineTo/curveTo path
//   that follows, and every draw* shape, belongs to it until endFill or the
//   next begin*Fill. An open fill subpath is closed back to its start.
//   Fills use the even-odd rule over all subpaths of one fill.
// - lineStyle sets the stroke of what follows; thickness nullopt means no
//   stroke, 0 a hairline (one device pixel). Strokes are not closed
//   implicitly; draw* shapes are closed.
// - moveTo starts a new subpath; curves start at the current pen position
//   (the origin when nothing was drawn).
// - drawRect etc. leave the pen at their start point (x, y), the circle's
//   start is (x + radius, y).
class Graphics {
public:
    struct LineStyle {
        std::optional<double> thickness;
        uint32_t color = 0;
        double alpha = 1;
        LineCaps caps = LineCaps::Round;
        LineJoints joints = LineJoints::Round;
        double miterLimit = 3;
        bool operator==(const LineStyle&) const = default;
    };
    struct BeginFill {
        uint32_t color = 0;
        double alpha = 1;
        bool operator==(const BeginFill&) const = default;
    };
    struct BeginBitmapFill {
        std::shared_ptr<BitmapData> bitmap;
        std::optional<Matrix> matrix;
        bool repeat = true;
        bool smooth = false;
        bool operator==(const BeginBitmapFill&) const = default;
    };
    // See createGradientBox for the matrix.
    using BeginGradientFill = GradientFill;
    struct EndFill {
        bool operator==(const EndFill&) const = default;
    };
    struct MoveTo {
        double x, y;
        bool operator==(const MoveTo&) const = default;
    };
    struct LineTo {
        double x, y;
        bool operator==(const LineTo&) const = default;
    };
    struct CurveTo {  // quadratic Bezier
        double controlX, controlY, anchorX, anchorY;
        bool operator==(const CurveTo&) const = default;
    };
    struct CubicCurveTo {
        double control1X, control1Y, control2X, control2Y, anchorX, anchorY;
        bool operator==(const CubicCurveTo&) const = default;
    };
    struct DrawRect {
        double x, y, width, height;
        bool operator==(const DrawRect&) const = default;
    };
    struct DrawRoundRect {  // corner ellipse of ellipseWidth x ellipseHeight
        double x, y, width, height, ellipseWidth, ellipseHeight;
        bool operator==(const DrawRoundRect&) const = default;
    };
    struct DrawCircle {
        double x, y, radius;
        bool operator==(const DrawCircle&) const = default;
    };
    struct DrawEllipse {  // inside the box x, y, width, height
        double x, y, width, height;
        bool operator==(const DrawEllipse&) const = default;
    };
    using Command = std::variant<LineStyle, BeginFill, BeginBitmapFill, BeginGradientFill, EndFill, MoveTo,
                                 LineTo, CurveTo, CubicCurveTo, DrawRect, DrawRoundRect, DrawCircle, DrawEllipse>;

    Graphics() = default;
    // The drawing of `owner`, which every change marks changed.
    explicit Graphics(const DisplayObject* owner) : owner_(owner) {}
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The matrix that maps the gradient box onto a box of the given size at
    // (tx, ty), rotated by `rotation` radians about its centre.
    static Matrix createGradientBox(double width, double height, double rotation = 0, double tx = 0,
                                    double ty = 0);

    void clear();
    void lineStyle(std::optional<double> thickness = std::nullopt, uint32_t color = 0, double alpha = 1,
                   LineCaps caps = LineCaps::Round, LineJoints joints = LineJoints::Round, double miterLimit = 3);
    void beginFill(uint32_t color, double alpha = 1);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, std::optional<Matrix> matrix = std::nullopt,
                         bool repeat = true, bool smooth = false);
    void beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix& matrix = {},
                           SpreadMethod spread = SpreadMethod::Pad, double focalPointRatio = 0);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double control1X, double control1Y, double control2X, double control2Y, double anchorX,
                      double anchorY);
    void drawRect(double x, double y, double width, double height);
    // A missing ellipseHeight equals ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       std::optional<double> ellipseHeight = std::nullopt);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    using Commands = std::vector<Command>;
    const Commands& commands() const { return *commands_; }
    bool empty() const { return commands_->empty(); }
    // The command list as it is now, kept unchanged however this drawing is
    // changed later: the list is shared until then, not copied.
    std::shared_ptr<const Commands> snapshot() const { return commands_; }
    // Changes with every command added and every clear (see ContentRevision).
    uint64_t revision() const { return revision_; }

    // How far square caps and miter joints can reach beyond half a stroke's
    // thickness (bounds() leaves that out).
    double strokeOverhang() const;
    // Bounds in the owner's space, with or without half of each stroke.
    Rectangle bounds(bool includeStrokes = true) const;
    // Inside a fill (even-odd) or within half a stroke's thickness of it.
    bool hitTest(const Point& p) const;

    // Flattened rings and stroke polylines, built on demand (internal).
    struct Geometry;

private:
    void add(Command command);
    void changed();
    void releaseFills();
    const Geometry& geometry() const;

    std::shared_ptr<Commands> commands_ = std::make_shared<Commands>();  // copied before a shared list changes
    mutable std::shared_ptr<const Geometry> geometry_;
    uint64_t revision_ = 0;
    const DisplayObject* owner_ = nullptr;
};

}  // namespace runtime
