/*
 * Translates a Graphics command list into the path commands the rasteriser takes, in the same
 * order, since each command depends on the pen and styles set before it. A visitor appends to one
 * shared output list, mostly one entry per command.
 */
#include "runtime/render/GraphicsPath.h"

#include "runtime/render/BitmapData.h"

namespace runtime {

namespace {

// Needs an overload for each kind of Graphics command, or std::visit does not compile. It holds
// only a reference to the list, which must outlive it.
struct Converter {
    PathList& out;

    void operator()(const Graphics::LineStyle& c) const {
        // Tests whether a thickness is present, not its value: a thickness of 0 still gives a line
        // style.
        if (!c.thickness) {
            out.push_back(NoLineStyleCmd{});
            return;
        }
        out.push_back(LineStyleCmd{*c.thickness, c.color & 0xFFFFFF, c.alpha, c.caps, c.joints, c.miterLimit});
    }
    void operator()(const Graphics::BeginFill& c) const { out.push_back(BeginFillCmd{c.color & 0xFFFFFF, c.alpha}); }
    void operator()(const Graphics::BeginBitmapFill& c) const {
        // A fill without a matrix gets a default one, so the path command always carries a matrix.
        out.push_back(BeginBitmapFillCmd{c.bitmap, c.matrix.value_or(Matrix{}), c.repeat, c.smooth});
    }
    void operator()(const Graphics::BeginGradientFill& c) const { out.push_back(c); }
    void operator()(const Graphics::EndFill&) const { out.push_back(EndFillCmd{}); }
    void operator()(const Graphics::MoveTo& c) const { out.push_back(MoveToCmd{c.x, c.y}); }
    void operator()(const Graphics::LineTo& c) const { out.push_back(LineToCmd{c.x, c.y}); }
    void operator()(const Graphics::CurveTo& c) const {
        out.push_back(CurveToCmd{c.controlX, c.controlY, c.anchorX, c.anchorY});
    }
    void operator()(const Graphics::CubicCurveTo& c) const {
        out.push_back(
            CubicCurveToCmd{c.control1X, c.control1Y, c.control2X, c.control2Y, c.anchorX, c.anchorY});
    }
    void operator()(const Graphics::DrawRect& c) const { out.push_back(RectCmd{c.x, c.y, c.width, c.height}); }
    void operator()(const Graphics::DrawRoundRect& c) const {
        out.push_back(RoundRectCmd{c.x, c.y, c.width, c.height, c.ellipseWidth, c.ellipseHeight});
        out.push_back(MoveToCmd{c.x, c.y});  // Graphics leaves the pen at the corner
    }
    void operator()(const Graphics::DrawCircle& c) const { out.push_back(CircleCmd{c.x, c.y, c.radius}); }
    void operator()(const Graphics::DrawEllipse& c) const {
        out.push_back(EllipseCmd{c.x, c.y, c.width, c.height});
    }
};

}  // namespace

PathList GraphicsPath::of(const Graphics& graphics) {
    PathList path;
    // Only a size hint: each rounded rectangle adds two entries, so a list with more than two of
    // them outgrows it.
    path.reserve(graphics.commands().size() + 2);
    Converter converter{path};
    for (const auto& command : graphics.commands()) std::visit(converter, command);
    return path;
}

}  // namespace runtime
