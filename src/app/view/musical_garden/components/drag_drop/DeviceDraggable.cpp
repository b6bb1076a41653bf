/*
 * Keeps one held item's drag flag, position and glow, and its weak link to the target it occupies.
 * A pick-up sets the flag and both kinds of drop clear it; neither touches the link, which is set
 * separately and lets destroy() free the target.
 */
#include "app/view/musical_garden/components/drag_drop/DeviceDraggable.h"

#include "app/view/musical_garden/components/drag_drop/DeviceDropTarget.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/dragdrop/OverStateGlow.h"

namespace app {

DeviceDraggable::DeviceDraggable(std::shared_ptr<runtime::DisplayObject> skin, int touchPointID)
    : clip(std::move(skin)), touchPointID_(touchPointID) {
    setClassName("DeviceDraggable");
    if (clip) addChild(clip);
}

void DeviceDraggable::onPickUp() { _isDragging = true; }

void DeviceDraggable::onDropOver(const std::shared_ptr<DeviceDropTarget>& target) {
    // The target's coordinates are copied unconverted, so the two line up only when their parents
    // share a coordinate space.
    setX(target->x());
    setY(target->y());
    _isDragging = false;
}

void DeviceDraggable::onDrop() { _isDragging = false; }

void DeviceDraggable::setOverState(bool on) {
    setFilters(on ? runtime::FilterList{utils::OverStateGlow::item()} : runtime::FilterList{});
}

void DeviceDraggable::setPos(double x, double y) {
    setX(x);
    setY(y);
}

void DeviceDraggable::enable() { isEnabled_ = true; }

void DeviceDraggable::disable() {
    setOverState(false);
    isEnabled_ = false;
}

void DeviceDraggable::destroy() {
    auto target = dragDropTarget();
    // A target that has since taken another item keeps it.
    if (target && target->occupant().get() == this) target->setOccupant(nullptr);
}

void DeviceDraggable::makeAccessible(const std::string& title, const std::string& description, int ranking) {
    utils::AccessibilityManager::addAccessibilityProperties(
        std::static_pointer_cast<runtime::InteractiveObject>(shared_from_this()), title, description, ranking);
}

}  // namespace app
