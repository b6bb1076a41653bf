/*
 * Swaps an object's filter list for a highlight and keeps the old list until the highlight ends.
 * Two static tables work together, a list of the lit objects and a map of the filters they had
 * before, both keyed by weak pointers. Lighting an object fills both and unlighting it clears
 * both, so calls do not nest: one highlightOff undoes repeated highlightOn calls.
 */
#include "utils/ui/DisplayObjectHighlighter.h"

#include <algorithm>

namespace utils {

runtime::FilterList DisplayObjectHighlighter::defaultGlow() {
    runtime::GlowFilter glow;
    glow.color = 0x00FFFF;
    glow.alpha = 1;
    glow.blurX = 9;
    glow.blurY = 9;
    glow.strength = 3;
    glow.quality = 1;
    return {glow};
}

void DisplayObjectHighlighter::highlightOn(const ObjectPtr& object, const std::optional<runtime::FilterList>& filters) {
    if (!object || isHighlightingTarget(object)) return;
    dropExpired();
    if (!originalFiltersBySubject_.contains(object)) originalFiltersBySubject_[object] = object->filters();
    // A list passed in is used even when it is empty; only an absent one picks the defaults.
    object->setFilters(filters ? *filters : defaultHighlightFilters);
    highlitObjects_.push_back(object);
}

void DisplayObjectHighlighter::highlightOff(const ObjectPtr& object) {
    if (!object) return;
    auto lit = findLit(object);
    if (lit == highlitObjects_.end()) return;
    if (auto saved = originalFiltersBySubject_.find(object); saved != originalFiltersBySubject_.end()) {
        object->setFilters(saved->second);
        originalFiltersBySubject_.erase(saved);
    }
    highlitObjects_.erase(lit);
}

void DisplayObjectHighlighter::highlightOnAll(const std::vector<ObjectPtr>& objects) {
    for (const auto& object : objects) highlightOn(object);
}

void DisplayObjectHighlighter::highlightOffAll(const std::vector<ObjectPtr>& objects) {
    for (const auto& object : objects) highlightOff(object);
}

bool DisplayObjectHighlighter::isHighlightingTarget(const ObjectPtr& object) {
    return object && findLit(object) != highlitObjects_.end();
}

void DisplayObjectHighlighter::reset() {
    defaultHighlightFilters.clear();
    originalFiltersBySubject_.clear();
    highlitObjects_.clear();
}

void DisplayObjectHighlighter::dropExpired() {
    // Expired keys can still be compared and erased, because owner ordering looks at the control
    // block, which outlives the object while a weak pointer remains.
    std::erase_if(originalFiltersBySubject_, [](const auto& entry) { return entry.first.expired(); });
    std::erase_if(highlitObjects_, [](const WeakObject& o) { return o.expired(); });
}

std::vector<DisplayObjectHighlighter::WeakObject>::iterator DisplayObjectHighlighter::findLit(const ObjectPtr& object) {
    // Two pointers match when neither orders before the other, the same equivalence the map uses
    // for its keys.
    return std::find_if(highlitObjects_.begin(), highlitObjects_.end(),
                        [&object](const WeakObject& o) { return !o.owner_before(object) && !object.owner_before(o); });
}

}  // namespace utils
