/*
 * Keeps a weak link to the item on the target and mirrors that item's accessibility texts.
 * setOccupant() sets only this side of the link; Draggable::setDragDropTarget() sets the other.
 * The default texts are kept apart, so they can come back when the item leaves.
 */
#include "utils/dragdrop/DropTarget.h"

#include "utils/accessibility/AccessibilityManager.h"
#include "utils/dragdrop/Draggable.h"

namespace utils {

DropTarget::DropTarget(std::shared_ptr<runtime::DisplayObject> skin) : clip(std::move(skin)) {
    setClassName("DropTarget");
    if (clip) addChild(clip);
    setTabEnabled(false);
}

// Asks the manager's table instead of keeping a flag, so AccessibilityManager::reset() also ends
// the target's accessible state.
bool DropTarget::isAccessible() const { return AccessibilityManager::accessNameRef(*this) != nullptr; }

void DropTarget::setOccupant(const std::shared_ptr<Draggable>& occupant) {
    occupant_ = occupant;
    if (!isAccessible()) return;
    if (occupant && AccessibilityManager::accessNameRef(*occupant)) {
        // Taken once, at this moment: later changes to the item's texts do not reach the target
        // until the occupant is set again.
        const auto& texts = occupant->accessibilityProperties();
        setAccessibilityProperties({texts.name, texts.description});
    } else {
        resetAccessibilityProperties();
    }
}

void DropTarget::makeAccessible(const std::string& title, const std::string& description, int ranking) {
    // Kept here as well because setOccupant() overwrites the live properties, and the reset needs
    // the originals.
    title_ = title;
    description_ = description;
    AccessibilityManager::addAccessibilityProperties(
        std::static_pointer_cast<runtime::InteractiveObject>(shared_from_this()), title, description, ranking);
}

void DropTarget::resetAccessibilityProperties() {
    if (isAccessible()) setAccessibilityProperties({title_, description_});
}

void DropTarget::disable() {
    enabled_ = false;
    setOverState(false);
    setTabEnabled(false);
}

void DropTarget::setOverState(bool on) {
    if (on) {
        setFilters(overStateFilters);
    } else if (!filters().empty()) {
        setFilters({});
    }
    isOverState_ = on;
}

}  // namespace utils
