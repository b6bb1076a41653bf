#pragma once

#include <optional>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/geom/Geometry.h"

namespace runtime {

// Where two states of one vector drawing (a drawing cleared and drawn again,
// say) can differ in pixels, as a few areas in the drawing's own space.
//
// The command lists are compared command by command, each with the state it
// draws in (pen, where its subpaths began, line style, fill). A stroked
// piece that differs damages what it covers, old and new, grown by its
// stroke's reach (half the thickness, caps and joints); a filled piece that
// differs damages the whole of its fill, old and new, since an even-odd fill
// can change anywhere inside. Pieces that are the same in both draw the same
// pixels. Neighbouring areas are joined into at most kMaxAreas.
//
// Areas leave out antialiasing and hairlines (a device pixel wide): whoever
// maps them onto the device adds room for those.
class DrawingDifference {
public:
    static constexpr size_t kMaxAreas = 12;
    // Longer lists are not compared.
    static constexpr size_t kMaxCommands = 4096;

    // Empty when the two draw the same; none when the lists are too long to compare.
    static std::optional<std::vector<Rectangle>> areas(const Graphics::Commands& before,
                                                       const Graphics::Commands& after);
};

}  // namespace runtime
