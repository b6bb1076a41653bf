/*
 * Registers objects for tabbing in two tables that the static calls share. Registration finds a
 * free index, records the object under it, stores its texts and hooks up a focus logger. When the
 * object later takes the focus, the logger looks the texts up again by object, so it logs the
 * stored name and the tab index of that moment.
 */
#include "utils/accessibility/AccessibilityManager.h"

#include <algorithm>

#include "runtime/events/FocusEvent.h"
#include "utils/log/Debug.h"

namespace utils {

struct AccessibilityManager::State {
    // An entry whose object has died still counts as taken, because the search for a free index
    // looks only at the keys.
    std::map<int, WeakObject> tabAccess;
    // Ordered by owner, so a key keeps its place in the map even after its object has died.
    std::map<WeakObject, AccessibilityTexts, std::owner_less<>> accessNameRefs;
    TabLogger logger;
};

AccessibilityManager::State& AccessibilityManager::state() {
    static State instance;
    return instance;
}

void AccessibilityManager::addAccessibilityProperties(const ObjectPtr& object, const std::string& name,
                                                      const std::string& description, int startTabIndex) {
    State& s = state();
    AccessibilityTexts texts{name, description};
    int index = getNextHighestTabIndex(startTabIndex);
    object->setTabIndex(index);
    s.tabAccess[index] = object;
    // Dead objects lose their texts here, but their indices stay in tabAccess.
    std::erase_if(s.accessNameRefs, [](const auto& entry) { return entry.first.expired(); });
    s.accessNameRefs[object] = texts;
    // The logger lives in the static state and reset() clears only the maps, so this pointer stays
    // valid between registrations.
    object->addEventListener(runtime::FocusEvent::FOCUS_IN, &s.logger, &TabLogger::onFocusIn);
    object->setAccessibilityProperties({texts.name, texts.description});
}

int AccessibilityManager::getNextHighestTabIndex(int start) {
    const auto& taken = state().tabAccess;
    int index = start;
    // Steps along the unbroken run of taken indices: with 5, 6 and 8 taken, a start of 5 gives 7.
    for (auto it = taken.lower_bound(start); it != taken.end() && it->first == index; ++it) ++index;
    return index;
}

void AccessibilityManager::assignTabbingByPosition(const std::vector<ObjectPtr>& objects, int startTabIndex,
                                                   int yInfluence) {
    auto sorted = objects;
    auto score = [yInfluence](const ObjectPtr& o) { return o->x() + yInfluence * o->y(); };
    // Equal scores keep their list order. With yInfluence 10, an object at (50, 0) scores 50 and
    // comes before one at (0, 10), which scores 100.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&score](const ObjectPtr& a, const ObjectPtr& b) { return score(a) < score(b); });
    // Each call searches from the same start, so the sorted order becomes the index order.
    for (const auto& object : sorted) addAccessibilityProperties(object, "", "", startTabIndex);
}

const std::map<int, AccessibilityManager::WeakObject>& AccessibilityManager::tabAccess() {
    return state().tabAccess;
}

const AccessibilityTexts* AccessibilityManager::accessNameRef(const runtime::InteractiveObject& object) {
    // An object that no shared_ptr owns yields null here and counts as unregistered.
    auto self = object.weak_from_this().lock();
    if (!self) return nullptr;
    auto& refs = state().accessNameRefs;
    auto found = refs.find(self);
    return found == refs.end() ? nullptr : &found->second;
}

void AccessibilityManager::reset() {
    state().tabAccess.clear();
    state().accessNameRefs.clear();
}

void AccessibilityManager::TabLogger::onFocusIn(runtime::FocusEvent& event) {
    auto* object = event.currentTargetAs<runtime::InteractiveObject>();
    // Focus taken by a descendant can arrive here too; only the object's own focus is logged.
    if (!object || event.target() != object) return;
    if (const AccessibilityTexts* texts = accessNameRef(*object)) {
        Debug::log("TABBED TO ::", texts->name, object->tabIndex());
    }
}

}  // namespace utils
