#pragma once

#include <cstdint>

#include "app/view/teatime_table/components/drag_drop/TeatimeDraggableObjectSpawner.h"

namespace app {

// A sauce bottle on the shelf: taking it hides the bottle until its dragged
// copy is done, when `show` grows it back.
class SauceDraggableObjectSpawner : public TeatimeDraggableObjectSpawner {
public:
    static constexpr double SHOW_SECONDS = 0.2;

    SauceDraggableObjectSpawner(std::shared_ptr<runtime::MovieClip> clip, runtime::ChildFactory draggedClass,
                                std::string labelRef, runtime::ChildFactory layerClass, const std::string& neighbourIDs,
                                int orderID, uint32_t sploogeColour, uint32_t sploogeHighlightColour);

    std::shared_ptr<DeviceDraggable> factoryDraggable(int touchPointID) override;
    void onSpawn() override;
    // The bottle is visible from scale 0 and grows to 1 over the duration.
    void show(double seconds = SHOW_SECONDS);

private:
    runtime::ChildFactory layerClass_;
    uint32_t sploogeColour_;
    uint32_t sploogeHighlightColour_;
};

}  // namespace app
