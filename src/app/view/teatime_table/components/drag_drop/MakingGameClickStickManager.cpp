/*
 * Adapts the shared drag manager to the making game, where one piece is carried at a time and a
 * dropped piece is removed. Each override adds a step around the base class's handling, and
 * dropDraggable() ends in killWhenGone(), which decides when the piece may go. Solids go at once,
 * while a sauce with a clip waits for its pour to complete.
 */
#include "app/view/teatime_table/components/drag_drop/MakingGameClickStickManager.h"

#include "app/view/teatime_table/components/drag_drop/SauceDraggable.h"
#include "runtime/core/Context.h"
#include "runtime/core/Scheduler.h"

namespace app {

void MakingGameClickStickManager::executePickUpAction(runtime::TouchEvent& event) {
    // While something is still in _dragObjects, a new pick-up is ignored rather than swapped for
    // it.
    if (!_dragObjects.empty()) return;
    DeviceBixNunaDragDropManager::executePickUpAction(event);
}

void MakingGameClickStickManager::dropDraggable(const std::shared_ptr<DeviceDraggable>& draggable) {
    // The copy keeps the piece alive through the base call, even if the caller's pointer is reset
    // meanwhile, so killWhenGone() can still use it.
    const auto keep = draggable;
    const auto sauce = std::dynamic_pointer_cast<SauceDraggable>(keep);
    if (sauce) sauce->onDropOver(nullptr);
    DeviceBixNunaDragDropManager::dropDraggable(keep);
    killWhenGone(keep);
}

void MakingGameClickStickManager::manageDropOverActiveTarget(const std::shared_ptr<DeviceDropTarget>& target,
                                                             const std::shared_ptr<DeviceDraggable>& draggable) {
    // Taken off first, so that whatever the drop sets off no longer finds the piece on the held
    // list.
    takeOffHeldList(draggable.get());
    DeviceBixNunaDragDropManager::manageDropOverActiveTarget(target, draggable);
}

void MakingGameClickStickManager::manageDropOverNull(const std::shared_ptr<DeviceDraggable>& draggable) {
    takeOffHeldList(draggable.get());
    DeviceBixNunaDragDropManager::manageDropOverNull(draggable);
}

// A sauce still pouring is let go once it is done; the kill waits for the
// end of the notification that says so.
void MakingGameClickStickManager::killWhenGone(const std::shared_ptr<DeviceDraggable>& draggable) {
    const auto sauce = std::dynamic_pointer_cast<SauceDraggable>(draggable);
    const auto item = std::dynamic_pointer_cast<TeatimeDraggable>(draggable);
    if (!item) return;
    // Solids, and sauces without a clip, have no pour to wait for. A draggable that is not a
    // TeatimeDraggable was already left alone above.
    if (!sauce || !item->hasClip()) {
        killDraggable(draggable);
        return;
    }
    const std::weak_ptr<DeviceDragDropManager> weak =
        std::static_pointer_cast<DeviceDragDropManager>(shared_from_this());
    sauce->sploogeCompleteSignal.addOnce([weak](std::shared_ptr<SauceDraggable> done) {
        // Both captures are weak, so the scheduled call extends neither lifetime and does nothing
        // if the manager or the sauce has gone. The signal being dispatched belongs to the sauce,
        // which is why the kill is not made directly here.
        const std::weak_ptr<SauceDraggable> gone = done;
        runtime::Context::current().scheduler().callLater(0, [weak, gone] {
            const auto manager = weak.lock();
            const auto item = gone.lock();
            if (manager && item) manager->killDraggable(item);
        });
    });
}

}  // namespace app
