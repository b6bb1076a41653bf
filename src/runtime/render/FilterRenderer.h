#pragma once

#include "runtime/render/Filters.h"
#include "runtime/render/Offscreen.h"

namespace runtime {

// Applies filters to a layer drawn offscreen. A filter may spread the image,
// so the result can cover a larger area than its input.
class FilterRenderer {
public:
    static Offscreen apply(const Offscreen& source, const FilterList& filters);
    static Offscreen apply(const Offscreen& source, const FilterParams& filter);
    // How far the filters can reach beyond the content on any side, in pixels:
    // content this far outside the visible area can still show through them.
    static int reach(const FilterList& filters);
    static int reach(const FilterParams& filter);
    // The filter as it applies to content scaled by (scaleX, scaleY) on its
    // way to the target: blur amounts scale per axis, distances by the mean scale.
    static FilterParams scaled(const FilterParams& filter, double scaleX, double scaleY);
};

}  // namespace runtime
