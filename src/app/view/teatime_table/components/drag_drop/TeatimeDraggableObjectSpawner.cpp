/*
 * Gives out dragged copies of one shelf item and shows on its clip whether it has been taken.
 * factoryDraggable() makes a copy from the item's class and label, onSpawn() records the taking,
 * and setState() picks the frame from the selection and taken_ together. Nothing here clears
 * taken_, so the item keeps its used look.
 */
#include "app/view/teatime_table/components/drag_drop/TeatimeDraggableObjectSpawner.h"

#include "app/view/teatime_table/components/drag_drop/TeatimeDraggable.h"
#include "runtime/display/MovieClip.h"
#include "utils/log/Debug.h"

namespace app {

TeatimeDraggableObjectSpawner::TeatimeDraggableObjectSpawner(std::shared_ptr<runtime::MovieClip> clip,
                                                             runtime::ChildFactory draggedClass, std::string labelRef,
                                                             const std::string& neighbourIDs, int orderID)
    : BixNunaDraggableObjectSpawner(clip, std::move(draggedClass), neighbourIDs),
      labelRef_(std::move(labelRef)),
      orderID_(orderID),
      skin_(std::move(clip)) {
    setClassName("TeatimeDraggableObjectSpawner");
    // The making scene reads the item taken from the focus.
    setFocusOnTouch(true);
}

std::shared_ptr<DeviceDraggable> TeatimeDraggableObjectSpawner::factoryDraggable(int touchPointID) {
    auto item = std::make_shared<TeatimeDraggable>(spawnClass, touchPointID, labelRef_);
    applyChildAccessibility(*item);
    return item;
}

void TeatimeDraggableObjectSpawner::onSpawn() {
    utils::Debug::log("spawning...", labelRef_);
    // Sent before taken_ is set, so at the first taking a listener still reads taken() as false.
    onSpawnSignal.dispatch();
    taken_ = true;
    // Comes after taken_, so a frame chosen from here on is a used one.
    unselect();
}

void TeatimeDraggableObjectSpawner::setState(int state) {
    _state = state;
    if (!skin_) return;
    if (state == STATE_SELECTED) {
        skin_->gotoAndStop(taken_ ? "over_used" : "over");
    } else {
        skin_->gotoAndStop(taken_ ? "used" : "full");
    }
}

}  // namespace app
