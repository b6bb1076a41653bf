/*
 * Carries items from touch to drop for several touches at once. A touch on a registered object
 * spawns or picks up an item, which joins the held list; stage moves then find it by touch id, and
 * the end of the touch drops it. Overlap with targets is worked out once per frame and stored on
 * the item, so a drop uses the latest stored target instead of testing again. Disabling stops the
 * frame work but not the stage listeners, so that touches lifted meanwhile can be completed after
 * enabling.
 */
#include "app/view/musical_garden/components/drag_drop/DeviceDragDropManager.h"

#include <algorithm>

#include "app/view/musical_garden/components/drag_drop/DeviceDraggable.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggableDropEvent.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggableObjectSpawner.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggablePickUpEvent.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDropTarget.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Multitouch.h"
#include "runtime/events/TouchEvent.h"

namespace app {

using runtime::Event;
using runtime::TouchEvent;

namespace {

// Removes the first entry with this address and tells whether there was one, which lets unregister
// try the lists in turn.
template <class T>
bool eraseOne(std::vector<std::shared_ptr<T>>& list, const runtime::DisplayObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& o) { return o.get() == object; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Gives null when the target is not a T. Otherwise the object must already be owned by a
// shared_ptr, as shared_from_this requires.
template <class T>
std::shared_ptr<T> sharedOf(runtime::EventDispatcher* target) {
    auto* object = dynamic_cast<T*>(target);
    if (!object) return nullptr;
    return std::static_pointer_cast<T>(object->shared_from_this());
}

}  // namespace

DeviceDragDropManager::DeviceDragDropManager(std::shared_ptr<runtime::DisplayObject> controlSurface,
                                             std::shared_ptr<runtime::DisplayObjectContainer> dragContainer)
    : controlSurface_(std::move(controlSurface)), dragContainer_(std::move(dragContainer)) {
    setClassName("DeviceDragDropManager");
    runtime::Multitouch::useTouchPoints();
}

DeviceDragDropManager::~DeviceDragDropManager() {
    stopHearingStage();
    if (controlSurface_)
        controlSurface_->removeEventListener(Event::ENTER_FRAME, this, &DeviceDragDropManager::onEnterFrame);
}

// Separate from the constructor because enable calls self(), which needs a shared_ptr that already
// owns the manager.
void DeviceDragDropManager::init() { enable(); }

std::shared_ptr<DeviceDragDropManager> DeviceDragDropManager::self() {
    return std::static_pointer_cast<DeviceDragDropManager>(shared_from_this());
}

void DeviceDragDropManager::registerObject(const std::shared_ptr<runtime::DisplayObject>& object) {
    // The first matching type decides the list, and an object of none of the three types gets no
    // listener. Registering does not enable the object; enable does that for those listed when it
    // runs.
    if (auto target = std::dynamic_pointer_cast<DeviceDropTarget>(object)) {
        targets_.push_back(target);
        ++numTargets_;
    } else if (auto spawner = std::dynamic_pointer_cast<DeviceDraggableObjectSpawner>(object)) {
        spawners_.push_back(spawner);
    } else if (auto draggable = std::dynamic_pointer_cast<DeviceDraggable>(object)) {
        draggables_.push_back(draggable);
    } else {
        return;
    }
    object->addEventListener(TouchEvent::TOUCH_BEGIN, self(), &DeviceDragDropManager::onTouchBegin);
}

void DeviceDragDropManager::unregister(const std::shared_ptr<runtime::DisplayObject>& object) {
    if (!object) return;
    bool found = false;
    if (eraseOne(targets_, object.get())) {
        --numTargets_;
        found = true;
    } else if (eraseOne(spawners_, object.get())) {
        found = true;
    } else if (eraseOne(draggables_, object.get())) {
        found = true;
        auto* draggable = static_cast<DeviceDraggable*>(object.get());
        // A draggable that answers false here stays held after leaving the register, so its touch
        // can still move and drop it.
        if (draggable->leavesHeldListWhenUnregistered()) takeOffHeldList(draggable);
    }
    if (found) object->removeEventListener(TouchEvent::TOUCH_BEGIN, this, &DeviceDragDropManager::onTouchBegin);
}

void DeviceDragDropManager::enable() {
    // After destroy this stays without effect, so the manager cannot be brought back.
    if (_isEnabled || destroyed_) return;
    _isEnabled = true;
    if (controlSurface_)
        controlSurface_->addEventListener(Event::ENTER_FRAME, self(), &DeviceDragDropManager::onEnterFrame);
    hearStage();
    // These loops run over copies, so an object may register or unregister others from within its
    // enable.
    for (auto target : std::vector(targets_)) target->enable();
    for (auto draggable : std::vector(draggables_)) draggable->enable();
    for (auto spawner : std::vector(spawners_)) spawner->enable();
}

// Held items stay on the held list and the stage listeners stay in place; onTouchEnd relies on
// both to note touches that end while disabled.
void DeviceDragDropManager::disable() {
    if (!_isEnabled) return;
    _isEnabled = false;
    if (controlSurface_)
        controlSurface_->removeEventListener(Event::ENTER_FRAME, this, &DeviceDragDropManager::onEnterFrame);
    for (auto target : std::vector(targets_)) target->disable();
    for (auto draggable : std::vector(draggables_)) draggable->disable();
    for (auto spawner : std::vector(spawners_)) spawner->disable();
}

void DeviceDragDropManager::killDraggable(const std::shared_ptr<DeviceDraggable>& draggable) {
    if (!draggable) return;
    // The argument may refer to a pointer that the steps below clear, so a local copy keeps the
    // item alive until its destroy has returned.
    auto keep = draggable;
    unregister(keep);
    if (auto* parent = keep->parent()) parent->removeChild(keep.get());
    keep->destroy();
}

void DeviceDragDropManager::flushDragObject(const std::shared_ptr<DeviceDraggable>& draggable) {
    if (!draggable) return;
    auto keep = draggable;
    killDraggable(keep);
    // Needed after killDraggable, which takes only some items off the held list.
    takeOffHeldList(keep.get());
}

void DeviceDragDropManager::dropDragObject(int touchPointID) { flushDragObject(getDraggableByTouchID(touchPointID)); }

void DeviceDragDropManager::emptyOccupiedTargets() {
    for (auto target : std::vector(targets_)) {
        auto occupant = target->occupant();
        if (!occupant) continue;
        // The link is cut before the kill, so the target does not point at a destroyed item.
        target->setOccupant(nullptr);
        killDraggable(occupant);
    }
}

// Lets go of the registered objects without destroying them. Later calls return at once.
void DeviceDragDropManager::destroy() {
    if (destroyed_) return;
    auto keep = keepAlive();
    destroyed_ = true;
    _isEnabled = false;
    for (auto spawner : std::vector(spawners_)) unregister(spawner);
    for (auto draggable : std::vector(draggables_)) unregister(draggable);
    for (auto target : std::vector(targets_)) unregister(target);
    stopHearingStage();
    if (controlSurface_)
        controlSurface_->removeEventListener(Event::ENTER_FRAME, this, &DeviceDragDropManager::onEnterFrame);
    controlSurface_.reset();
    dragContainer_.reset();
    // Unregistering can leave items on this list, so it is cleared separately.
    _dragObjects.clear();
    liftedWhileDisabled_.clear();
}

void DeviceDragDropManager::onTouchBegin(TouchEvent& event) {
    auto keep = keepAlive();
    executePickUpAction(event);
}

// A touch on a target counts as a touch on its occupant, and an empty target ignores it.
void DeviceDragDropManager::executePickUpAction(TouchEvent& event) {
    if (auto spawner = sharedOf<DeviceDraggableObjectSpawner>(event.target())) {
        doSpawn(spawner, event.touchPointID(), event.stageX(), event.stageY());
    } else if (auto draggable = sharedOf<DeviceDraggable>(event.target())) {
        pickUpDraggable(draggable, event.stageX(), event.stageY());
    } else if (auto target = sharedOf<DeviceDropTarget>(event.target())) {
        if (auto occupant = target->occupant()) pickUpDraggable(occupant, event.stageX(), event.stageY());
    }
}

void DeviceDragDropManager::doSpawn(const std::shared_ptr<DeviceDraggableObjectSpawner>& spawner, int touchPointID,
                                    double stageX, double stageY) {
    // A disabled source, or one that makes no item, is left as it was: onSpawn runs only once an
    // item exists and has been added to the display.
    if (!spawner->isEnabled()) return;
    auto item = spawner->factoryDraggable(touchPointID);
    if (!item) return;
    item->setX(spawner->x());
    item->setY(spawner->y());
    (dragContainer_ ? *dragContainer_ : *this).addChild(item);
    spawner->onSpawn();
    registerObject(item);
    // The item first stands at the source's position and is moved to the touch here. If it refuses
    // the pick-up, it stays at the source, registered but not held.
    pickUpDraggable(item, stageX, stageY);
}

void DeviceDragDropManager::pickUpDraggable(const std::shared_ptr<DeviceDraggable>& draggable, double stageX,
                                            double stageY) {
    if (!draggable || !draggable->canPickUp()) return;
    _dragObjects.push_back(draggable);
    // The old target is remembered before both links are cut, because the pick-up event still has
    // to report where the item came from.
    auto from = draggable->dragDropTarget();
    if (from) {
        from->setOccupant(nullptr);
        draggable->setDragDropTarget(nullptr);
    }
    draggable->onPickUp();
    if (auto* parent = draggable->parent()) {
        // The touch point is converted with the item's present parent, before addChild may change
        // it. An item without a parent is neither moved nor added.
        runtime::Point local = parent->globalToLocal({stageX, stageY});
        draggable->setX(local.x);
        draggable->setY(local.y);
        (dragContainer_ ? *dragContainer_ : *this).addChild(draggable);
    }
    if (draggable->parent() == this) bringToFront(*draggable);
    DeviceDraggablePickUpEvent pickedUp(draggable, from);
    dispatchEvent(pickedUp);
    // The control surface may have had no stage, or a different one, when enable ran, so the
    // listeners are checked again here.
    hearStage();
}

std::shared_ptr<DeviceDraggable> DeviceDragDropManager::getDraggableByTouchID(int touchPointID) const {
    // Searches from the newest entry: with held touch ids 0, 1, 0 a search for 0 finds the third
    // item. An unknown id gives null.
    for (auto it = _dragObjects.rbegin(); it != _dragObjects.rend(); ++it)
        if ((*it)->touchPointID() == touchPointID) return *it;
    return nullptr;
}

void DeviceDragDropManager::onTouchMove(TouchEvent& event) {
    auto keep = keepAlive();
    handleTouchMove(event);
}

void DeviceDragDropManager::handleTouchMove(TouchEvent& event) {
    auto draggable = getDraggableByTouchID(event.touchPointID());
    if (!draggable) return;
    runtime::Point at{event.stageX(), event.stageY()};
    // An item without a parent gets the stage coordinates unchanged.
    if (auto* parent = draggable->parent()) at = parent->globalToLocal(at);
    draggable->setPos(at.x, at.y);
}

void DeviceDragDropManager::onTouchEnd(TouchEvent& event) {
    auto keep = keepAlive();
    if (_dragObjects.empty()) return;
    auto draggable = getDraggableByTouchID(event.touchPointID());
    if (!draggable) return;
    if (!_isEnabled) {
        // The item stays held, and the id waits for the first frame after enabling.
        liftedWhileDisabled_.push_back(event.touchPointID());
        return;
    }
    dropDraggable(draggable);
}

void DeviceDragDropManager::onEnterFrame(Event&) {
    auto keep = keepAlive();
    // Runs before the delayed drops so that they use targets found in this frame, not those stored
    // before the manager was disabled.
    updateMouseMode();
    dropLiftedWhileDisabled();
}

// When an item overlaps several enabled targets, the one registered last becomes its drop target:
// over the first and third of three, it gets the third. Disabled targets are passed over and keep
// their over state.
void DeviceDragDropManager::updateMouseMode() {
    for (auto draggable : std::vector(_dragObjects)) {
        draggable->setProximalDragDropTarget(nullptr);
        for (auto target : std::vector(targets_)) {
            if (!target->enabled()) continue;
            if (checkDragOverDrop(*draggable, *target)) {
                target->setOverState(true);
                draggable->setProximalDragDropTarget(target);
            } else {
                target->setOverState(false);
            }
        }
    }
}

void DeviceDragDropManager::dropLiftedWhileDisabled() {
    std::vector<int> lifted;
    // Emptying the member first means each id is handled once, and ids added during the drops wait
    // for the next frame. Ids whose item is gone are ignored.
    lifted.swap(liftedWhileDisabled_);
    for (int id : lifted)
        if (auto draggable = getDraggableByTouchID(id)) dropDraggable(draggable);
}

bool DeviceDragDropManager::checkDragOverDrop(const DeviceDraggable& draggable, const DeviceDropTarget& target) const {
    // Compares bounding boxes, not shapes or the touch point. Boxes spanning 0 to 10 and 8 to 20
    // across overlap by 2, which is enough if they also overlap in height.
    return !draggable.getBounds(nullptr).intersection(target.getBounds(nullptr)).isEmpty();
}

void DeviceDragDropManager::dropDraggable(const std::shared_ptr<DeviceDraggable>& draggable) {
    auto keep = draggable;
    // An item that refuses the drop stays on the held list.
    if (!keep->canDrop()) return;
    if (auto target = keep->proximalDragDropTarget()) {
        manageDropOverActiveTarget(target, keep);
    } else {
        manageDropOverNull(keep);
    }
    // Comes after the drop handlers and the event, so during both the item still counts as held.
    takeOffHeldList(keep.get());
    // Clears the mark on all targets, including those under other held items; the next frame sets
    // it again where it applies.
    for (auto target : std::vector(targets_)) target->setOverState(false);
}

void DeviceDragDropManager::manageDropOverActiveTarget(const std::shared_ptr<DeviceDropTarget>& target,
                                                       const std::shared_ptr<DeviceDraggable>& draggable) {
    // The old occupant must go before the new one is set, or the new item would be killed instead.
    // An empty target is fine, as killDraggable ignores null.
    if (killExistingOccupantOnDropOver) killDraggable(target->occupant());
    target->setOccupant(draggable);
    draggable->setDragDropTarget(target);
    // Both links are in place by now, so the item's handler and the event's listeners see the
    // finished pairing.
    draggable->onDropOver(target);
    DeviceDraggableDropEvent dropped(DeviceDraggableDropEvent::DROP_OVER, draggable, target);
    dispatchEvent(dropped);
}

void DeviceDragDropManager::manageDropOverNull(const std::shared_ptr<DeviceDraggable>& draggable) {
    draggable->onDrop();
    DeviceDraggableDropEvent dropped(DeviceDraggableDropEvent::DROP, draggable, nullptr);
    dispatchEvent(dropped);
}

void DeviceDragDropManager::bringToFront(runtime::DisplayObject& object) {
    if (auto* parent = object.parent()) parent->setChildIndex(&object, parent->numChildren() - 1);
}

// The pointer is only compared, never followed, and an item that is not held changes nothing.
void DeviceDragDropManager::takeOffHeldList(const DeviceDraggable* draggable) {
    auto it = std::find_if(_dragObjects.begin(), _dragObjects.end(),
                           [draggable](const auto& d) { return d.get() == draggable; });
    if (it != _dragObjects.end()) _dragObjects.erase(it);
}

// Can be called repeatedly: listeners are added only for a stage not yet heard, and those on a
// former stage are removed first. With no stage at present, the old listeners stay.
void DeviceDragDropManager::hearStage() {
    runtime::Stage* stage = controlSurface_ ? controlSurface_->stage() : nullptr;
    auto current = heardStage_.lock();
    if (!stage || stage == current.get()) return;
    stopHearingStage();
    auto shared = std::static_pointer_cast<runtime::Stage>(stage->shared_from_this());
    shared->addEventListener(TouchEvent::TOUCH_MOVE, self(), &DeviceDragDropManager::onTouchMove);
    shared->addEventListener(TouchEvent::TOUCH_END, self(), &DeviceDragDropManager::onTouchEnd);
    // Held weakly, so the manager does not keep the stage alive; stopHearingStage copes with a
    // stage that is already gone.
    heardStage_ = shared;
}

void DeviceDragDropManager::stopHearingStage() {
    if (auto stage = heardStage_.lock()) {
        stage->removeEventListener(TouchEvent::TOUCH_MOVE, this, &DeviceDragDropManager::onTouchMove);
        stage->removeEventListener(TouchEvent::TOUCH_END, this, &DeviceDragDropManager::onTouchEnd);
    }
    heardStage_.reset();
}

}  // namespace app
