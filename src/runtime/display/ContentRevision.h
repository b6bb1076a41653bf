#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/geom/Geometry.h"

namespace runtime {

// Stamps for drawable content (vector drawings, bitmap pixels, text). Every
// change takes a new stamp from one counter, so two states of any contents
// never share a stamp: a renderer that remembers the stamps it drew knows
// for certain whether anything changed since.
class ContentRevision {
public:
    static uint64_t next() { return ++counter(); }
    // A stamp for "now" to compare later changes with (see
    // DisplayObject::changedSince): whatever changes after this call is
    // stamped later.
    static uint64_t observe() { return observed() = next(); }
    // The stamp the last observe() gave.
    static uint64_t lastObserved() { return observed(); }

private:
    static uint64_t& counter() {
        static uint64_t value = 0;
        return value;
    }
    static uint64_t& observed() {
        static uint64_t value = 0;
        return value;
    }
};

// A content's stamp together with where its latest changes lay, so that a
// renderer that drew it at an older stamp can redraw just those areas.
//
//   log.changed();              // changed anywhere: whoever shows it redraws all of it
//   log.changed(area);          // changed only inside `area` (the content's own space)
//   log.changedSince(stamp);    // the union of the areas changed after `stamp`,
//                               // or none when that is not known
//
// A change reported with an area must lie inside that area; a change not
// reported at all goes unseen.
class ChangeLog {
public:
    // How many area changes are remembered; older ones count as changes anywhere.
    static constexpr size_t kKept = 64;

    uint64_t revision() const { return revision_; }
    void changed();
    void changed(const Rectangle& area);
    // An empty rectangle when nothing changed after `since`.
    std::optional<Rectangle> changedSince(uint64_t since) const;

private:
    struct Change {
        uint64_t revision;
        Rectangle area;
    };

    uint64_t revision_ = 0;
    uint64_t unknownUpTo_ = 0;  // changes up to this stamp may lie anywhere
    std::vector<Change> changes_;  // after unknownUpTo_, oldest first
};

}  // namespace runtime
