#pragma once

#include "app/view/common/dragdrop/DeviceBixNunaDragDropManager.h"

namespace app {

// The making scene's drag manager: one drag at a time whatever the number
// of fingers; a drop first takes the item off the held list; a sauce starts
// pouring when it is let go, anywhere. A dropped ingredient leaves the
// manager once it has vanished (a solid at once, a sauce when its pour is
// over).
class MakingGameClickStickManager : public DeviceBixNunaDragDropManager {
public:
    using DeviceBixNunaDragDropManager::DeviceBixNunaDragDropManager;

    bool enabled() const { return isEnabled(); }

protected:
    void executePickUpAction(runtime::TouchEvent& event) override;
    void dropDraggable(const std::shared_ptr<DeviceDraggable>& draggable) override;
    void manageDropOverActiveTarget(const std::shared_ptr<DeviceDropTarget>& target,
                                    const std::shared_ptr<DeviceDraggable>& draggable) override;
    void manageDropOverNull(const std::shared_ptr<DeviceDraggable>& draggable) override;

private:
    void killWhenGone(const std::shared_ptr<DeviceDraggable>& draggable);
};

}  // namespace app
