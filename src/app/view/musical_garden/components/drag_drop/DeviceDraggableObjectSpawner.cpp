/*
 * Shows a skin that acts as a source and builds items on request. factoryDraggable() asks the
 * factory for a fresh clip, ties it to the touch point and passes on the accessibility data stored
 * beforehand. onSpawn() is a separate call that hides the skin and tells listeners, so a subclass
 * can change how an item is made without changing what a spawn does to the source.
 */
#include "app/view/musical_garden/components/drag_drop/DeviceDraggableObjectSpawner.h"

#include "app/view/musical_garden/components/drag_drop/DeviceDraggable.h"
#include "runtime/display/MovieClip.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/log/Debug.h"

namespace app {

DeviceDraggableObjectSpawner::DeviceDraggableObjectSpawner(std::shared_ptr<runtime::DisplayObject> skin,
                                                           runtime::ChildFactory spawnClass)
    : spawnClass(std::move(spawnClass)), clip(std::move(skin)) {
    setClassName("DeviceDraggableObjectSpawner");
    if (auto movie = std::dynamic_pointer_cast<runtime::MovieClip>(clip)) movie->gotoAndStop(1);
    if (clip) addChild(clip);
    setMouseChildren(false);
    // A virtual call made during construction, so this class's version runs even when a subclass
    // overrides it.
    enable();
    setTabEnabled(false);
}

std::shared_ptr<DeviceDraggable> DeviceDraggableObjectSpawner::factoryDraggable(int touchPointID) {
    // An empty factory gives an item without a skin, which the item's constructor accepts.
    auto item = std::make_shared<DeviceDraggable>(spawnClass ? spawnClass() : nullptr, touchPointID);
    applyChildAccessibility(*item);
    return item;
}

void DeviceDraggableObjectSpawner::applyChildAccessibility(DeviceDraggable& item) const {
    if (childrenAccessible) item.makeAccessible(childAccessTitle, childAccessDescription, childAccessRanking);
}

void DeviceDraggableObjectSpawner::onSpawn() {
    // Hidden before the signal goes out, so a listener that shows the skin again has the last
    // word.
    if (clip) clip->setVisible(false);
    onSpawnSignal.dispatch();
}

void DeviceDraggableObjectSpawner::enable() {
    isEnabled_ = true;
    setMouseEnabled(true);
}

void DeviceDraggableObjectSpawner::disable() {
    isEnabled_ = false;
    setMouseEnabled(false);
    // enable() does not turn this back on; tabEnable() does.
    setTabEnabled(false);
}

void DeviceDraggableObjectSpawner::setOverState(bool on) {
    setFilters(on ? overStateFilters : runtime::FilterList{});
    utils::Debug::log(std::string("setting over state = ") + (on ? "true" : "false"));
}

void DeviceDraggableObjectSpawner::destroy() { onSpawnSignal.removeAll(); }

void DeviceDraggableObjectSpawner::makeAccessible(const std::string& title, const std::string& description,
                                                  int ranking) {
    utils::AccessibilityManager::addAccessibilityProperties(
        std::static_pointer_cast<runtime::InteractiveObject>(shared_from_this()), title, description, ranking);
}

void DeviceDraggableObjectSpawner::makeSpawnChildrenAccessible(const std::string& title,
                                                               const std::string& description, int ranking) {
    // Read when an item is made, so items made earlier keep what they have.
    childrenAccessible = true;
    childAccessTitle = title;
    childAccessDescription = description;
    childAccessRanking = ranking;
}

}  // namespace app
