#pragma once

#include <memory>
#include <vector>

#include "app/view/musical_garden/components/drag_drop/DeviceDraggableObjectSpawner.h"

namespace app {

// A seed source: a packet whose touch makes a seed of its kind. Its seed
// carries the kind's two bloom images and the family's sparkle image.
class SeedSpawner : public DeviceDraggableObjectSpawner {
public:
    using ImageClasses = std::vector<runtime::ChildFactory>;
    static constexpr double RESET_SECONDS = 0.2;

    SeedSpawner(std::shared_ptr<runtime::DisplayObject> clip, runtime::ChildFactory seedClass,
                ImageClasses growthParticleClasses, ImageClasses spawnParticleClasses);

    // True from the moment its seed is taken until the source comes back.
    bool spawned() const;
    void reset();
    void tabEnable() override;
    void tabDisable() override;
    std::shared_ptr<DeviceDraggable> factoryDraggable(int touchPointID) override;
    void destroy() override;

private:
    ImageClasses growth_;
    ImageClasses spawn_;
};

}  // namespace app
