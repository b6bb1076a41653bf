/*
 * Wraps a skin as one draggable item and keeps its enabled, dragging and focus flags. Pointer
 * events light the item through setOverState(), while focus events only update a flag. The pick-up
 * and drop hooks change the dragging flag, and destroy() undoes the link from the target and the
 * listening.
 */
#include "utils/dragdrop/Draggable.h"

#include "utils/accessibility/AccessibilityManager.h"
#include "utils/dragdrop/DropTarget.h"
#include "utils/dragdrop/OverStateGlow.h"

namespace utils {

Draggable::Draggable(std::shared_ptr<runtime::DisplayObject> skin) : clip(std::move(skin)) {
    setClassName("Draggable");
    if (clip) addChild(clip);
    setMouseChildren(false);
    setButtonMode(true);
    setUseHandCursor(true);
    listener_.attach(*this, [this](bool on) { setOverState(on); }, [this](bool on) { hasFocus_ = on; });
    // Called during construction, so this runs Draggable's own enable() even when a subclass
    // overrides it.
    enable();
    setTabEnabled(false);
}


void Draggable::setOverState(bool on) {
    setFilters(on ? runtime::FilterList{OverStateGlow::item()} : runtime::FilterList{});
}

void Draggable::enable() {
    isEnabled_ = true;
    setMouseEnabled(true);
}

void Draggable::disable() {
    setOverState(false);
    isEnabled_ = false;
    setMouseEnabled(false);
    setTabEnabled(false);
}

void Draggable::onDropOver(const std::shared_ptr<DropTarget>& target) {
    // Copies the target's coordinates unconverted, so the two line up only when their parents
    // share a coordinate space.
    setX(target->x());
    setY(target->y());
    isDragging_ = false;
}

void Draggable::destroy() {
    auto target = dragDropTarget();
    // The target may hold another item by now; only this item's own occupancy is cleared.
    if (target && target->occupant().get() == this) target->setOccupant(nullptr);
    listener_.detach();
    setUseHandCursor(false);
}

void Draggable::makeAccessible(const std::string& title, const std::string& description, int ranking) {
    // shared_from_this() needs an owning shared_ptr, so this cannot be called from a constructor.
    AccessibilityManager::addAccessibilityProperties(
        std::static_pointer_cast<runtime::InteractiveObject>(shared_from_this()), title, description, ranking);
}

}  // namespace utils
