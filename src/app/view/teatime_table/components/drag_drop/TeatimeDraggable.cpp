/*
 * Builds the dragged clip from a factory and takes it away again on a drop, whether or not there
 * is a target.
 */
#include "app/view/teatime_table/components/drag_drop/TeatimeDraggable.h"

namespace app {

// The base calls the factory parameter first; only then is it moved into the member of the same
// name.
TeatimeDraggable::TeatimeDraggable(runtime::ChildFactory draggedClass, int touchPointID, std::string ingredientLabel)
    : DeviceDraggable(draggedClass ? draggedClass() : nullptr, touchPointID),
      draggedClass(std::move(draggedClass)),
      ingredientLabel_(std::move(ingredientLabel)) {
    setClassName("TeatimeDraggable");
}

std::shared_ptr<runtime::DisplayObject> TeatimeDraggable::ingredientSkin() const {
    return draggedClass ? draggedClass() : nullptr;
}

void TeatimeDraggable::onDrop() {
    // Runs while the clip is still set, because an override may need it, as the sauce does to kill
    // its tweens.
    destroy();
    if (clip) {
        clip->setVisible(false);
        removeChild(clip.get());
        clip.reset();
    }
    _isDragging = false;
}

// The qualified call bypasses an onDrop() override in a subclass.
void TeatimeDraggable::onDropOver(const std::shared_ptr<DeviceDropTarget>&) { TeatimeDraggable::onDrop(); }

}  // namespace app
