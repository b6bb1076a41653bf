/*
 * Records stamped changes and answers which area changed after a given stamp, as far back as its
 * history reaches.
 */
#include "runtime/display/ContentRevision.h"

namespace runtime {

void ChangeLog::changed() {
    revision_ = ContentRevision::next();
    unknownUpTo_ = revision_;
    changes_.clear();
}

void ChangeLog::changed(const Rectangle& area) {
    revision_ = ContentRevision::next();
    if (changes_.size() == kKept) {
        // If the dropped entry has stamp 5, changedSince(4) now gives none, while changedSince(5)
        // is still exact.
        unknownUpTo_ = changes_.front().revision;
        changes_.erase(changes_.begin());
    }
    changes_.push_back({revision_, area});
}

std::optional<Rectangle> ChangeLog::changedSince(uint64_t since) const {
    if (since >= revision_) return Rectangle{};
    if (since < unknownUpTo_) return std::nullopt;
    Rectangle area;
    for (const auto& change : changes_) {
        if (change.revision > since) area = area.united(change.area);
    }
    return area;
}

}  // namespace runtime
