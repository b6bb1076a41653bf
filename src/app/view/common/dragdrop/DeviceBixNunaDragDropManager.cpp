/*
 * Extends the base drag manager with a zone that makes a dragged item almost transparent. The zone
 * is looked up once, at construction; without it, touch moves get the base handling alone.
 */
#include "app/view/common/dragdrop/DeviceBixNunaDragDropManager.h"

#include "app/view/musical_garden/components/drag_drop/DeviceDraggable.h"
#include "runtime/events/TouchEvent.h"

namespace app {

DeviceBixNunaDragDropManager::DeviceBixNunaDragDropManager(
    std::shared_ptr<runtime::DisplayObject> controlSurface,
    std::shared_ptr<runtime::DisplayObjectContainer> dragContainer)
    : DeviceDragDropManager(controlSurface, std::move(dragContainer)) {
    setClassName("DeviceBixNunaDragDropManager");
    if (auto* surface = dynamic_cast<runtime::DisplayObjectContainer*>(controlSurface.get()))
        alphaZone_ = surface->getChildByName(ALPHA_ZONE_NAME);
    if (alphaZone_) alphaZone_->setAlpha(0);
}

void DeviceBixNunaDragDropManager::hideDraggables() {
    // The loop runs over a copy, so a change to _dragObjects during a call cannot invalidate the
    // iteration.
    for (const auto& draggable : std::vector(_dragObjects)) draggable->setVisible(false);
}

void DeviceBixNunaDragDropManager::handleTouchMove(runtime::TouchEvent& event) {
    DeviceDragDropManager::handleTouchMove(event);
    // The base class handles the move first; the touch id then finds the item held by this finger,
    // so several drags fade independently.
    auto draggable = getDraggableByTouchID(event.touchPointID());
    if (!draggable || !alphaZone_) return;
    if (alphaZone_->getBounds(nullptr).contains(event.stageX(), event.stageY())) {
        draggable->setAlpha(DRAGGABLE_WASHOUT_ALPHA);
    } else if (draggable->alpha() < 1) {
        draggable->setAlpha(1);
    }
}

}  // namespace app
