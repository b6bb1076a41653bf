#pragma once

#include "runtime/display/GraphicsStyles.h"
#include "runtime/geom/Geometry.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

// A neutral list of vector drawing commands, read in order like a pen:
// fills cover the geometry drawn between a fill command and the next fill
// command or EndFillCmd (each figure closed, even-odd rule); strokes follow
// the geometry drawn while a line style is set. The pen starts at (0, 0).
namespace runtime {

class BitmapData;

struct MoveToCmd {
    double x = 0, y = 0;
};
struct LineToCmd {
    double x = 0, y = 0;
};
// A quadratic curve through the control point (cx, cy).
struct CurveToCmd {
    double cx = 0, cy = 0, x = 0, y = 0;
};
struct CubicCurveToCmd {
    double c1x = 0, c1y = 0, c2x = 0, c2y = 0, x = 0, y = 0;
};
struct RectCmd {
    double x = 0, y = 0, width = 0, height = 0;
};
// Corners are quarter ellipses of the given full width and height.
struct RoundRectCmd {
    double x = 0, y = 0, width = 0, height = 0, ellipseWidth = 0, ellipseHeight = 0;
};
// (x, y) is the centre.
struct CircleCmd {
    double x = 0, y = 0, radius = 0;
};
// (x, y, width, height) is the bounding box.
struct EllipseCmd {
    double x = 0, y = 0, width = 0, height = 0;
};
struct BeginFillCmd {
    uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
};
// `matrix` maps bitmap pixels into the path's space. Without repeat the
// edge pixels extend outwards.
struct BeginBitmapFillCmd {
    std::shared_ptr<const BitmapData> bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
};

using BeginGradientFillCmd = GradientFill;
struct EndFillCmd {};


// Thickness 0 is a hairline of one device pixel.
struct LineStyleCmd {
    double thickness = 0;
    uint32_t color = 0;
    double alpha = 1;
    LineCaps caps = LineCaps::Round;
    LineJoints joints = LineJoints::Round;
    double miterLimit = 3;
};
// Geometry from here on is not stroked.
struct NoLineStyleCmd {};

using PathCommand = std::variant<MoveToCmd, LineToCmd, CurveToCmd, CubicCurveToCmd, RectCmd, RoundRectCmd,
                                 CircleCmd, EllipseCmd, BeginFillCmd, BeginBitmapFillCmd,
                                 BeginGradientFillCmd, EndFillCmd, LineStyleCmd, NoLineStyleCmd>;
using PathList = std::vector<PathCommand>;

}  // namespace runtime
