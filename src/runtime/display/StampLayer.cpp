/*
 * Stores stamps and a clip and derives the layer's bounds from them; a setter that accepts new
 * content takes a fresh revision and marks the layer changed.
 */
#include "runtime/display/StampLayer.h"

#include "runtime/display/ContentRevision.h"

namespace runtime {

void StampLayer::setStamps(std::vector<Stamp> stamps) {
    if (stamps.empty() && stamps_.empty()) return;
    stamps_ = std::move(stamps);
    revision_ = ContentRevision::next();
    markChanged();
}

void StampLayer::setClip(std::optional<Rectangle> clip) {
    if (clip == clip_) return;
    clip_ = clip;
    revision_ = ContentRevision::next();
    markChanged();
}

Rectangle StampLayer::contentBounds(bool includeStrokes) const {
    Rectangle bounds;
    for (const auto& stamp : stamps_) {
        // Stamps with no image or no opacity add nothing to the bounds.
        if (stamp.image && stamp.alpha > 0)
            bounds = bounds.united(stamp.image->subtreeBounds(stamp.matrix, includeStrokes));
    }
    return clip_ ? bounds.intersection(*clip_) : bounds;
}

}  // namespace runtime
