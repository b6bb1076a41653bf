/*
 * Works out where a child stands at a frame. placementAt() finds the keyframe in force and blends
 * it with the next one; states() calls it frame by frame and adds the child's fixed visibility and
 * colour transform. The keyframes must be sorted by frame.
 */
#include "runtime/assets/KeyframeInterpolator.h"

#include <algorithm>

namespace runtime {

namespace {

// A share above 1 runs past the target, so an ease may overshoot: 0 to 10 at 1.2 gives 12.
double mix(double from, double to, double share) { return from + (to - from) * share; }

// Rotation is mixed as a plain number, not by the shorter way round: 350 to 10 passes through 180.
Placement between(const Placement& a, const Placement& b, double share) {
    return {mix(a.x, b.x, share),           mix(a.y, b.y, share),
            mix(a.scaleX, b.scaleX, share), mix(a.scaleY, b.scaleY, share),
            mix(a.rotation, b.rotation, share), mix(a.alpha, b.alpha, share)};
}

}  // namespace

Placement KeyframeInterpolator::placementAt(const ChildData& child, int frame) {
    const auto& keys = child.keys;
    if (keys.empty()) return {};
    // Backwards to the latest keyframe at or before the frame; the test comes before the decrement
    // takes effect, so the unsigned index ends cleanly at 0.
    for (size_t i = keys.size(); i-- > 0;) {
        if (keys[i].frame > frame) continue;
        if (i + 1 == keys.size() || !keys[i].ease) return keys[i].placement;
        const KeyframeData& from = keys[i];
        const KeyframeData& to = keys[i + 1];
        // Never divides by zero: the next keyframe was passed over for lying after the frame. Keys
        // at 10 and 20 give 0.5 at frame 15.
        double progress = static_cast<double>(frame - from.frame) / (to.frame - from.frame);
        return between(from.placement, to.placement, from.ease(progress));
    }
    // Before the first keyframe its placement already applies.
    return keys.front().placement;
}

std::vector<ChildFrameState> KeyframeInterpolator::states(const ChildData& child) {
    std::vector<ChildFrameState> out;
    // Keyframes past the span are cut off: a span of 5 to 10 with its last key at 12 gives six
    // states. Without keys there is one state, and a last key before the span gives none.
    int last = child.keys.empty() ? child.firstFrame : std::min(child.keys.back().frame, child.lastFrame);
    for (int frame = child.firstFrame; frame <= last; ++frame) {
        Placement p = placementAt(child, frame);
        out.push_back({p.matrix(), p.alpha, child.visible, child.colorTransform});
    }
    return out;
}

}  // namespace runtime
