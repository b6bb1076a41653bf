/*
 * Turns one skin clip into a source that hands out seed items, with the clip's visibility as the
 * only record of whether its seed is out. factoryDraggable builds an item that carries both image
 * lists and a link back to this source; reset later shows the clip again and grows it from
 * nothing. Tab access follows the same record, so a taken source cannot be tabbed to.
 */
#include "app/view/musical_garden/components/SeedSpawner.h"

#include "app/view/musical_garden/components/drag_drop/SeedDraggable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Easing.h"
#include "runtime/tween/Tweener.h"

namespace app {

SeedSpawner::SeedSpawner(std::shared_ptr<runtime::DisplayObject> clip, runtime::ChildFactory seedClass,
                         ImageClasses growthParticleClasses, ImageClasses spawnParticleClasses)
    : DeviceDraggableObjectSpawner(std::move(clip), std::move(seedClass)),
      growth_(std::move(growthParticleClasses)),
      spawn_(std::move(spawnParticleClasses)) {
    setClassName("SeedSpawner");
    tabDisable();
}

bool SeedSpawner::spawned() const { return clip && !clip->visible(); }

void SeedSpawner::reset() {
    if (!clip) return;
    auto& tweener = runtime::Tweener::current();
    tweener.killTweensOf(clip);
    clip->setVisible(true);
    clip->setScaleX(0);
    clip->setScaleY(0);
    tweener.to(clip, RESET_SECONDS, {{runtime::tweenScaleX, 1.0}, {runtime::tweenScaleY, 1.0}},
               {.ease = runtime::Easing::elasticOut});
    // Must come after setVisible(true): tabEnable does nothing while a hidden clip still counts as
    // spawned.
    tabEnable();
}

void SeedSpawner::tabEnable() {
    if (!spawned()) setTabEnabled(true);
}

void SeedSpawner::tabDisable() {
    setTabEnabled(false);
    setTabIndex(-1);
}

std::shared_ptr<DeviceDraggable> SeedSpawner::factoryDraggable(int touchPointID) {
    auto seed = std::dynamic_pointer_cast<runtime::MovieClip>(spawnClass ? spawnClass() : nullptr);
    // A missing factory, or a product that is not a MovieClip, gives null; the drag manager then
    // stops before it calls onSpawn.
    if (!seed) return nullptr;
    auto item = std::make_shared<SeedDraggable>(seed, touchPointID, growth_,
                                                std::static_pointer_cast<SeedSpawner>(shared_from_this()), spawn_);
    applyChildAccessibility(*item);
    return item;
}

void SeedSpawner::destroy() {
    // Stops a growth tween that may still be running before the base class tears down.
    if (clip) runtime::Tweener::current().killTweensOf(clip);
    DeviceDraggableObjectSpawner::destroy();
}

}  // namespace app
