#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"

namespace runtime {
class Event;
class Stage;
class TouchEvent;
}  // namespace runtime

namespace app {

class DeviceDraggable;
class DeviceDraggableObjectSpawner;
class DeviceDropTarget;

// Lets several fingers drag items at once, each item following the touch
// point it was made for. A touch on a registered source makes an item and
// picks it up; each frame (while enabled) every held item's overlapped
// target is found and lit; when the finger lifts the item is dropped onto
// that target (DROP_OVER) or onto nothing (DROP). Events are sent
// synchronously from the touch or frame handler; listeners may register,
// unregister and kill items inside them.
//
// Touch begins are heard on every registered object; frames on the control
// surface. Moves and ends of held touch points are heard on the stage, so a
// finger lifted anywhere (the letterbox margin too) drops its item. While
// disabled there is no frame pass and no drop: moves still move held items,
// and an item whose finger lifts meanwhile is dropped where it lies at the
// first frame pass after the manager is enabled again.
//
// Made in two steps so overrides run: make<T>(args...) builds a T and then
// enables it through init().
class DeviceDragDropManager : public runtime::Sprite {
public:
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto manager = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<DeviceDragDropManager&>(*manager).init();
        return manager;
    }

    // The drag container is the manager itself unless one is given.
    explicit DeviceDragDropManager(std::shared_ptr<runtime::DisplayObject> controlSurface,
                                   std::shared_ptr<runtime::DisplayObjectContainer> dragContainer = nullptr);
    ~DeviceDragDropManager() override;

    // A drop target, a source or an item joins its list (in that order of
    // tests) and its touch begins are heard; anything else is ignored.
    virtual void registerObject(const std::shared_ptr<runtime::DisplayObject>& object);
    virtual void unregister(const std::shared_ptr<runtime::DisplayObject>& object);
    virtual void enable();
    virtual void disable();
    bool isEnabled() const { return _isEnabled; }
    // Unregisters, removes from its parent and destroys; none does nothing.
    virtual void killDraggable(const std::shared_ptr<DeviceDraggable>& draggable);
    // Kills the item and takes it off the held list.
    virtual void flushDragObject(const std::shared_ptr<DeviceDraggable>& draggable);
    // Flushes the item the touch point holds, if any.
    virtual void dropDragObject(int touchPointID);
    // Every occupied target loses its occupant, which is killed.
    virtual void emptyOccupiedTargets();
    int numTargets() const { return numTargets_; }
    virtual void destroy();

    const std::vector<std::shared_ptr<DeviceDraggable>>& dragObjects() const { return _dragObjects; }

protected:
    void init();

    virtual void executePickUpAction(runtime::TouchEvent& event);
    virtual void doSpawn(const std::shared_ptr<DeviceDraggableObjectSpawner>& spawner, int touchPointID,
                         double stageX, double stageY);
    virtual void pickUpDraggable(const std::shared_ptr<DeviceDraggable>& draggable, double stageX, double stageY);
    virtual std::shared_ptr<DeviceDraggable> getDraggableByTouchID(int touchPointID) const;
    virtual void handleTouchMove(runtime::TouchEvent& event);
    // The frame pass.
    virtual void updateMouseMode();
    virtual bool checkDragOverDrop(const DeviceDraggable& draggable, const DeviceDropTarget& target) const;
    virtual void dropDraggable(const std::shared_ptr<DeviceDraggable>& draggable);
    virtual void manageDropOverActiveTarget(const std::shared_ptr<DeviceDropTarget>& target,
                                            const std::shared_ptr<DeviceDraggable>& draggable);
    virtual void manageDropOverNull(const std::shared_ptr<DeviceDraggable>& draggable);
    virtual void bringToFront(runtime::DisplayObject& object);

    void takeOffHeldList(const DeviceDraggable* draggable);
    const std::shared_ptr<runtime::DisplayObject>& controlSurface() const { return controlSurface_; }

    std::vector<std::shared_ptr<DeviceDraggable>> _dragObjects;
    bool _isEnabled = false;
    bool killExistingOccupantOnDropOver = false;

private:
    void onTouchBegin(runtime::TouchEvent& event);
    void onTouchMove(runtime::TouchEvent& event);
    void onTouchEnd(runtime::TouchEvent& event);
    void onEnterFrame(runtime::Event& event);
    // Hears moves and ends on the stage the control surface is on.
    void hearStage();
    void stopHearingStage();
    void dropLiftedWhileDisabled();
    std::shared_ptr<DeviceDragDropManager> self();

    std::shared_ptr<runtime::DisplayObject> controlSurface_;
    std::shared_ptr<runtime::DisplayObjectContainer> dragContainer_;
    std::vector<std::shared_ptr<DeviceDraggableObjectSpawner>> spawners_;
    std::vector<std::shared_ptr<DeviceDraggable>> draggables_;
    std::vector<std::shared_ptr<DeviceDropTarget>> targets_;
    int numTargets_ = 0;
    std::weak_ptr<runtime::Stage> heardStage_;
    std::vector<int> liftedWhileDisabled_;
    bool destroyed_ = false;
};

}  // namespace app
