#pragma once

#include "runtime/display/Filters.h"
#include "runtime/render/Offscreen.h"

namespace runtime {

// Applies filters to a layer drawn offscreen. Distances and blur amounts are
// taken in pixels of the layer (scaled() converts a display object's filter).
// A filter may spread the image, so the result can cover a larger area than
// its input.
class FilterRenderer {
public:
    static Offscreen apply(const Offscreen& source, const FilterList& filters);
    static Offscreen apply(const Offscreen& source, const Filter& filter);
    // How far the filters can reach beyond the content on any side, in pixels:
    // content this far outside the visible area can still show through them.
    static int reach(const FilterList& filters);
    static int reach(const Filter& filter);
    // The filter as it applies to content scaled by (scaleX, scaleY) on its
    // way to the target: blur amounts scale per axis, distances by the mean scale.
    static Filter scaled(const Filter& filter, double scaleX, double scaleY);
};

}  // namespace runtime
