/*
 * Draws items without repeats within a cycle. usedMatchingItems_ records what the cycle has given
 * out, while matchingItems_ holds what the latest draw left over. getItem rebuilds the leftovers
 * on each call, and playedAll reads them, so its answer refers to the last draw and is also true
 * before the first one.
 */
#include "cranix/audio/AudioCollection.h"

#include <algorithm>

#include "cranix/audio/AudioFilter.h"
#include "runtime/core/Context.h"

namespace cranix {

AudioCollection::AudioCollection(std::string id, const Ptr& parent) : parent_(parent), id_(std::move(id)) {}

void AudioCollection::addItem(Ptr item) {
    items_.push_back(std::move(item));
    // The count is kept by hand beside items_; hasChildren relies on it, so both must change
    // together.
    ++numChildren_;
}

void AudioCollection::removeAll() {
    items_.clear();
    numChildren_ = 0;
}

AudioCollection::Ptr AudioCollection::getItem(const AudioFilter* filter) {
    if (items_.empty()) return applyFilter(*this, filter) ? shared_from_this() : nullptr;
    matchingItems_ = getMatchingItems(items_, usedMatchingItems_, filter);
    if (matchingItems_.empty()) {
        if (usedMatchingItems_.empty()) return nullptr;
        // Nothing undrawn passes, so a new cycle starts and the search runs once more. With A and
        // B both passing, the third draw lands here and may repeat B at random. Items drawn under
        // other filters become available again too.
        usedMatchingItems_.clear();
        matchingItems_ = getMatchingItems(items_, usedMatchingItems_, filter);
        if (matchingItems_.empty()) return nullptr;
    }
    auto picked = matchingItems_.begin() + static_cast<std::ptrdiff_t>(drawPosition());
    // The pointer is copied before the erase, which invalidates the iterator.
    Ptr item = *picked;
    matchingItems_.erase(picked);
    usedMatchingItems_.push_back(item);
    return item;
}

size_t AudioCollection::drawPosition() const {
    // Matching items keep document order, so position 0 is the earliest undrawn one.
    if (selectionMode_ == SELECTION_MODE_LINEAR) return 0;
    const double r = runtime::Context::current().random().next();
    const auto position = static_cast<size_t>(r * static_cast<double>(matchingItems_.size()));
    // The list must not be empty here, or the subtraction would wrap. With 3 items, r = 0.5 gives
    // 1; the cap covers an r that reaches 1.
    return std::min(position, matchingItems_.size() - 1);
}

AudioCollection::Ptr AudioCollection::getItemAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
    return items_[static_cast<size_t>(index)];
}

AudioCollection::Ptr AudioCollection::getItemByID(const std::string& id) const {
    auto found = std::find_if(items_.rbegin(), items_.rend(), [&id](const Ptr& item) { return item->id() == id; });
    return found == items_.rend() ? nullptr : *found;
}

bool AudioCollection::playedAll() {
    if (matchingItems_.empty()) usedMatchingItems_.clear();
    return matchingItems_.empty() || items_.empty();
}

// An item or a request without a filter passes. An item whose filter is set but empty fails
// against a real filter, since AudioFilter::test refuses empty text.
bool AudioCollection::applyFilter(const AudioCollection& item, const AudioFilter* filter) const {
    return !item.filter() || !filter || filter->test(*item.filter());
}

std::vector<AudioCollection::Ptr> AudioCollection::getMatchingItems(const std::vector<Ptr>& items,
                                                                   const std::vector<Ptr>& drawn,
                                                                   const AudioFilter* filter) const {
    std::vector<Ptr> matching;
    for (const Ptr& item : items) {
        // Items are compared by pointer, so one object added twice is drawn once per cycle.
        if (std::find(drawn.begin(), drawn.end(), item) != drawn.end()) continue;
        if (applyFilter(*item, filter)) matching.push_back(item);
    }
    return matching;
}

}  // namespace cranix
