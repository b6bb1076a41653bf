/*
 * Walks a display tree from the bottom up and collects the device rectangles that its solid
 * rectangles and bitmaps are sure to paint opaque. The walk hands each plain object's combined
 * matrix to the code that reads its drawing commands or bitmap, and the rectangles found there are
 * rounded inwards to whole pixels. Objects and commands draw on one shared budget, and when it
 * runs out the covers found so far are returned. Doubtful cases add nothing, so the result may
 * cover less than is really opaque.
 */
#include "runtime/render/OpaqueCover.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/BitmapData.h"

namespace runtime {

namespace {

// Drawn as it is, whatever lies beneath shows nowhere it paints opaque pixels.
bool plain(const DisplayObject& object) {
    // Colour multipliers are not tested, since only opacity matters here. A multiplier of 1 or
    // more and an offset of 0 or more cannot lower an alpha that is already full.
    const ColorTransform& t = object.colorTransform();
    return object.visible() && !object.maskOwner() && !object.mask() && object.alpha() >= 1 &&
           t.alphaMultiplier >= 1 && t.alphaOffset >= 0 &&
           (object.blendMode() == BlendMode::Normal || object.blendMode() == BlendMode::Layer) &&
           object.filters().empty();
}

// Mirroring (negative a or d) passes. A quarter turn fails, although it too would keep edges
// straight.
bool upright(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0; }

// A bitmap fill ends up as not opaque, because its pixels are not looked at.
bool opaqueFill(const Graphics::Command& command) {
    if (const auto* solid = std::get_if<Graphics::BeginFill>(&command)) return solid->alpha >= 1;
    if (const auto* gradient = std::get_if<Graphics::BeginGradientFill>(&command)) {
        return !gradient->colors.empty() && gradient->matrix.determinant() != 0 &&
               gradient->alphas.size() == gradient->colors.size() &&
               std::all_of(gradient->alphas.begin(), gradient->alphas.end(), [](double a) { return a >= 1; });
    }
    return false;
}

// EndFill counts as well: it closes the fill before it, and opaqueFill rejects it, so shapes after
// it add no cover.
bool startsFill(const Graphics::Command& command) {
    return std::holds_alternative<Graphics::BeginFill>(command) ||
           std::holds_alternative<Graphics::BeginBitmapFill>(command) ||
           std::holds_alternative<Graphics::BeginGradientFill>(command) ||
           std::holds_alternative<Graphics::EndFill>(command);
}

}  // namespace

std::vector<PixelRect> OpaqueCover::of(const DisplayObjectContainer& stage, const Matrix& device, size_t budget) {
    OpaqueCover cover(budget);
    for (const auto& child : stage.children()) {
        if (cover.budget_ == 0) break;
        cover.visit(*child, device);
    }
    // The move is needed because a member of a local is not moved implicitly on return.
    return std::move(cover.covers_);
}

void OpaqueCover::visit(const DisplayObject& object, const Matrix& parentMatrix) {
    if (budget_ == 0) return;
    --budget_;
    // Leaving here skips the children too, since a parent's opacity, mask or filter would change
    // how they show.
    if (!plain(object)) return;
    const Matrix m = object.matrix().concat(parentMatrix);
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
        addGraphics(shape->graphics(), m);
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        const auto& pixels = bitmap->bitmapData();
        if (pixels && !pixels->transparent() && !pixels->disposed()) addInterior(pixels->rect(), m);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        addGraphics(sprite->graphics(), m);
    }
    // Tested apart from the chain above, so an object can add its own drawing and then its
    // children's.
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) {
            if (budget_ == 0) return;
            visit(*child, m);
        }
    }
}

// A fill that holds a single rectangle and nothing else paints all of it
// (a second shape in the same fill could cut a hole, by the even-odd rule).
void OpaqueCover::addGraphics(const Graphics& graphics, const Matrix& matrix) {
    const auto& commands = graphics.commands();
    bool opaque = false;
    const Graphics::DrawRect* only = nullptr;
    int shapes = 0;
    const auto close = [&] {
        if (opaque && shapes == 1 && only) addInterior({only->x, only->y, only->width, only->height}, matrix);
        opaque = false;
        only = nullptr;
        shapes = 0;
    };
    for (const auto& command : commands) {
        // Returns without close(): a command not yet read might add a second shape to the open
        // fill.
        if (budget_ == 0) return;
        --budget_;
        if (startsFill(command)) {
            close();
            opaque = opaqueFill(command);
        } else if (const auto* rect = std::get_if<Graphics::DrawRect>(&command)) {
            only = rect;
            ++shapes;
        } else if (!std::holds_alternative<Graphics::LineStyle>(command)) {
            // Any other command counts as a shape, even one that paints nothing, which can only
            // lose a cover.
            ++shapes;
        }
    }
    // The last fill may have no EndFill after it.
    close();
}

void OpaqueCover::addInterior(const Rectangle& local, const Matrix& matrix) {
    if (!upright(matrix)) return;
    Rectangle r = local;
    // Turns a negative size around: x 10 with width -4 becomes x 6 with width 4.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    const Rectangle device = matrix.transformRect(r);
    // Pixels covered only in part are left out: edges at 0.5 and 10.5 give 1 to 10, and edges at
    // 0.2 and 0.8 give 1 to 0, which is empty.
    const PixelRect inside{static_cast<int>(std::ceil(device.x)), static_cast<int>(std::ceil(device.y)),
                           static_cast<int>(std::floor(device.right())), static_cast<int>(std::floor(device.bottom()))};
    if (!inside.empty()) covers_.push_back(inside);
}

}  // namespace runtime
