/*
 * Makes the dragged copy of a shelf bottle and hides the bottle while that copy is in use.
 * factoryDraggable() hands the copy this spawner and both colours, onSpawn() hides the skin, and
 * the copy calls show() when it is dropped. After a pour of 2.5 s and a shrink of 0.2 s the bottle
 * takes another 0.2 s to reach full size.
 */
#include "app/view/teatime_table/components/drag_drop/SauceDraggableObjectSpawner.h"

#include "app/view/teatime_table/components/drag_drop/SauceDraggable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tweener.h"

namespace app {

SauceDraggableObjectSpawner::SauceDraggableObjectSpawner(std::shared_ptr<runtime::MovieClip> clip,
                                                         runtime::ChildFactory draggedClass, std::string labelRef,
                                                         runtime::ChildFactory layerClass,
                                                         const std::string& neighbourIDs, int orderID,
                                                         uint32_t sploogeColour, uint32_t sploogeHighlightColour)
    : TeatimeDraggableObjectSpawner(std::move(clip), std::move(draggedClass), std::move(labelRef), neighbourIDs,
                                    orderID),
      layerClass_(std::move(layerClass)),
      sploogeColour_(sploogeColour),
      sploogeHighlightColour_(sploogeHighlightColour) {
    setClassName("SauceDraggableObjectSpawner");
}

std::shared_ptr<DeviceDraggable> SauceDraggableObjectSpawner::factoryDraggable(int touchPointID) {
    // The copy stores the spawner as a weak pointer, so a pour does not keep a removed shelf item
    // alive.
    auto item = std::make_shared<SauceDraggable>(
        spawnClass, touchPointID, labelRef(), layerClass_,
        std::static_pointer_cast<SauceDraggableObjectSpawner>(shared_from_this()), sploogeColour_,
        sploogeHighlightColour_);
    applyChildAccessibility(*item);
    return item;
}

void SauceDraggableObjectSpawner::onSpawn() {
    // Hidden before the base sends onSpawnSignal, so its listeners find the bottle already gone.
    if (skin()) skin()->setVisible(false);
    TeatimeDraggableObjectSpawner::onSpawn();
}

void SauceDraggableObjectSpawner::show(double seconds) {
    const auto& bottle = skin();
    if (!bottle) return;
    bottle->setVisible(true);
    bottle->setScaleX(0);
    bottle->setScaleY(0);
    runtime::Tweener::current().to(bottle, seconds, {{runtime::tweenScaleX, 1.0}, {runtime::tweenScaleY, 1.0}});
}

}  // namespace app
