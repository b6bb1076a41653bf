/*
 * Shows a skin as a source and makes Draggable items from it on request. Hover and focus run
 * through one handler that switches the glow. The source's own accessibility texts go straight to
 * the manager, while those for its items are kept here and applied to each item as it is made.
 * onSpawn() and factoryDraggable() are independent: the first only plays the skin, the second only
 * builds an item.
 */
#include "utils/dragdrop/DraggableObjectSpawner.h"

#include "runtime/display/MovieClip.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/dragdrop/Draggable.h"
#include "utils/log/Debug.h"

namespace utils {

DraggableObjectSpawner::DraggableObjectSpawner(std::shared_ptr<runtime::DisplayObject> skin,
                                               runtime::ChildFactory spawnClass)
    : spawnClass(std::move(spawnClass)), clip(std::move(skin)) {
    setClassName("DraggableObjectSpawner");
    // A skin that is not a MovieClip has no frames to stop and is used as it is.
    if (auto movie = std::dynamic_pointer_cast<runtime::MovieClip>(clip)) movie->gotoAndStop(1);
    if (clip) addChild(clip);
    setMouseChildren(false);
    setButtonMode(true);
    setUseHandCursor(true);
    // Unlike Draggable, which only notes its focus, the source treats focus as it treats hover.
    auto light = [this](bool on) { setOverState(on); };
    listener_.attach(*this, light, light);
    enable();
    setTabEnabled(false);
}


void DraggableObjectSpawner::setOverState(bool on) {
    // The filters are read at each call, so a changed list shows the next time the source lights.
    // The list starts empty, and until it is filled nothing visible changes.
    setFilters(on ? overStateFilters : runtime::FilterList{});
    Debug::log(std::string("setting over state = ") + (on ? "true" : "false"));
}

void DraggableObjectSpawner::onSpawn() {
    if (auto movie = std::dynamic_pointer_cast<runtime::MovieClip>(clip)) movie->gotoAndPlay(1);
}

std::shared_ptr<Draggable> DraggableObjectSpawner::factoryDraggable() {
    // Without a spawnClass the item gets a null skin, which Draggable accepts by adding no child.
    auto item = std::make_shared<Draggable>(spawnClass ? spawnClass() : nullptr);
    // This must follow make_shared, as registration needs an owning shared_ptr. Items share one
    // ranking and take successive free indices: from 100, the first gets 100 and the next 101 if
    // both are free.
    if (childrenAccessible_) item->makeAccessible(childTitle_, childDescription_, childRanking_);
    return item;
}

void DraggableObjectSpawner::enable() {
    isEnabled_ = true;
    setMouseEnabled(true);
}

void DraggableObjectSpawner::disable() {
    isEnabled_ = false;
    setMouseEnabled(false);
    setTabEnabled(false);
}

void DraggableObjectSpawner::destroy() {
    listener_.detach();
    setUseHandCursor(false);
}

void DraggableObjectSpawner::makeAccessible(const std::string& title, const std::string& description, int ranking) {
    AccessibilityManager::addAccessibilityProperties(
        std::static_pointer_cast<runtime::InteractiveObject>(shared_from_this()), title, description, ranking);
}

void DraggableObjectSpawner::makeSpawnChildrenAccessible(const std::string& title, const std::string& description,
                                                         int ranking) {
    // Takes effect for items made after this call; earlier ones keep what they have.
    childrenAccessible_ = true;
    childTitle_ = title;
    childDescription_ = description;
    childRanking_ = ranking;
}

}  // namespace utils
