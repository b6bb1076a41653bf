#include "app/view/scroller_game/camera/PixelSnap.h"

#include <cmath>

#include "runtime/display/DisplayObject.h"

namespace app {

namespace {

// The coordinate nearest to `at` that `scale * at + offset` maps onto a whole number.
double snapped(double at, double scale, double offset) {
    return (std::round(scale * at + offset) - offset) / scale;
}

}  // namespace

runtime::Point PixelSnap::placed(const runtime::DisplayObject& parent, runtime::Point at) {
    if (!parent.stage()) return at;
    const runtime::Matrix m = parent.concatenatedMatrix();
    if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return at;
    return {snapped(at.x, m.a, m.tx), snapped(at.y, m.d, m.ty)};
}

}  // namespace app
