#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/InteractiveObject.h"
#include "utils/accessibility/AccessibilityTexts.h"

namespace runtime {
class FocusEvent;
}

namespace utils {

// Gives interactive objects a tab index and accessibility texts, drawing the
// index from one run-wide table of taken indices. Indices are never given
// back: an object registered again, or a new one from the same start, takes
// the next free index. Neither table keeps an object alive.
class AccessibilityManager {
public:
    using ObjectPtr = std::shared_ptr<runtime::InteractiveObject>;
    using WeakObject = std::weak_ptr<runtime::InteractiveObject>;

    AccessibilityManager() = delete;

    // Sets the object's tab index to the lowest free one at or above `start`
    // and its accessibility properties to the texts; logs "TABBED TO ::"
    // whenever it later takes the focus.
    static void addAccessibilityProperties(const ObjectPtr& object, const std::string& name = "",
                                           const std::string& description = "", int startTabIndex = -1);
    // The lowest index at or above `start` that no object holds.
    static int getNextHighestTabIndex(int start = 0);
    // Registers a copy of the list sorted by x + yInfluence * y, with empty
    // texts, from `startTabIndex`.
    static void assignTabbingByPosition(const std::vector<ObjectPtr>& objects, int startTabIndex,
                                        int yInfluence = 10);

    // The indices taken so far.
    static const std::map<int, WeakObject>& tabAccess();
    // The texts of a registered object, or null.
    static const AccessibilityTexts* accessNameRef(const runtime::InteractiveObject& object);

    // Forgets every index and text; for tests.
    static void reset();

private:
    struct TabLogger {
        void onFocusIn(runtime::FocusEvent& event);
    };
    struct State;
    static State& state();
};

}  // namespace utils
