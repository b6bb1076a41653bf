#pragma once

#include <memory>

#include "app/view/musical_garden/components/drag_drop/DeviceDraggableObjectSpawner.h"
#include "runtime/events/Event.h"

namespace runtime {
class MovieClip;
}

namespace app {

// The trowel's source over the skin's "trowelClip" ("attract", "static").
// Taking the trowel hides and disables it without a notification; reset
// grows it back. highlight plays the attract wiggle once, one frame per
// displayed frame, whether or not the clip is showing.
class TrowelSpawner : public DeviceDraggableObjectSpawner {
public:
    static constexpr const char* ATTRACT = "attract";
    static constexpr const char* STATIC = "static";
    static constexpr double RESET_SECONDS = 0.4;

    TrowelSpawner(std::shared_ptr<runtime::MovieClip> clip, runtime::ChildFactory trowelClass);
    ~TrowelSpawner() override;

    void onSpawn() override;
    void highlight();
    std::shared_ptr<DeviceDraggable> factoryDraggable(int touchPointID) override;
    // Stops the clip's own tweens (a seed source growing back keeps growing).
    void reset();
    void destroy() override;

    bool attracting() const { return attracting_; }

private:
    void stepAttract(runtime::Event&);
    void stopAttract();

    std::shared_ptr<runtime::MovieClip> movie_;
    bool attracting_ = false;
};

}  // namespace app
