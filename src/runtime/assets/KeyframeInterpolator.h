#pragma once

#include <vector>

#include "runtime/assets/SymbolData.h"
#include "runtime/display/Timeline.h"

namespace runtime {

// Turns a child's keyframes into the timeline's per-frame states: one state
// per frame from the start of the span to its last keyframe (the last one
// holds for the rest of the span). Between two keyframes the placement
// follows the first one's ease; a null ease holds it until the next.
class KeyframeInterpolator {
public:
    static std::vector<ChildFrameState> states(const ChildData& child);
    static Placement placementAt(const ChildData& child, int frame);
};

}  // namespace runtime
