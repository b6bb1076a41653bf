#pragma once

#include <memory>
#include <string>

#include "app/view/common/dragdrop/BixNunaDraggableObjectSpawner.h"

namespace runtime {
class MovieClip;
}

namespace app {

// A shelf item: a touch on it makes a dragged ingredient of its class, any
// number of times. Its clip shows "full" until it is first taken and "used"
// after, "over" and "over_used" while selected. Taking it leaves it visible,
// enabled and tab-focusable.
class TeatimeDraggableObjectSpawner : public BixNunaDraggableObjectSpawner {
public:
    TeatimeDraggableObjectSpawner(std::shared_ptr<runtime::MovieClip> clip, runtime::ChildFactory draggedClass,
                                  std::string labelRef, const std::string& neighbourIDs, int orderID);

    const std::string& labelRef() const { return labelRef_; }
    int orderID() const { return orderID_; }
    bool taken() const { return taken_; }
    const std::shared_ptr<runtime::MovieClip>& skin() const { return skin_; }

    std::shared_ptr<DeviceDraggable> factoryDraggable(int touchPointID) override;
    // Logs, sends onSpawnSignal, marks the item taken and unselects it.
    void onSpawn() override;

protected:
    void setState(int state) override;

private:
    std::string labelRef_;
    int orderID_;
    bool taken_ = false;
    std::shared_ptr<runtime::MovieClip> skin_;
};

}  // namespace app
