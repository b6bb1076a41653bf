/*
 * Keeps the fingers that are down in a short list, which begin() adds to, find() searches and
 * end() removes from.
 */
#include "runtime/shell/TouchTracker.h"

#include <algorithm>

namespace runtime {

TouchTracker::Touch TouchTracker::begin(int64_t fingerId) {
    // A repeated begin for a finger already down returns its existing touch and uses up no id.
    if (auto known = find(fingerId)) return *known;
    Touch touch{nextId_++, active_.empty()};
    active_.push_back({fingerId, touch});
    return touch;
}

std::optional<TouchTracker::Touch> TouchTracker::find(int64_t fingerId) const {
    for (const auto& a : active_)
        if (a.fingerId == fingerId) return a.touch;
    return std::nullopt;
}

std::optional<TouchTracker::Touch> TouchTracker::end(int64_t fingerId) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [fingerId](const Active& a) { return a.fingerId == fingerId; });
    if (it == active_.end()) return std::nullopt;
    Touch touch = it->touch;
    active_.erase(it);
    return touch;
}

}  // namespace runtime
