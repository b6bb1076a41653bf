#pragma once

#include <memory>
#include <vector>

#include "app/view/musical_garden/components/drag_drop/DeviceDraggable.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Timeline.h"

namespace runtime {
class MovieClip;
class Event;
}  // namespace runtime

namespace app {

class SeedSpawner;

// A seed in a hand. Dropped over an empty hole it fills it and plays
// "plant"; told to grow it plays "grow". The clip's "animEnd" cue stops it
// (after planting or growing) and sends animCompleteSignal; its
// "trigger_particles" cue sends triggerParticlesSignal. Seeds never glow.
class SeedDraggable : public DeviceDraggable {
public:
    using ImageClasses = std::vector<runtime::ChildFactory>;
    static constexpr int STATE_DRAG = 0;
    static constexpr int STATE_PLANT = 1;
    static constexpr int STATE_GROW = 2;
    static constexpr const char* ANIM_END = "animEnd";
    static constexpr const char* TRIGGER_PARTICLES = "trigger_particles";

    SeedDraggable(std::shared_ptr<runtime::MovieClip> clip, int touchPointID, ImageClasses growthParticleClasses,
                  std::shared_ptr<SeedSpawner> spawner, ImageClasses spawnParticleClasses);

    void setOverState(bool) override {}
    void disable() override;
    void onDropOver(const std::shared_ptr<DeviceDropTarget>& target) override;
    void grow();
    void destroy() override;

    int state() const { return state_; }
    const ImageClasses& growthParticleClasses() const { return growth_; }
    const ImageClasses& spawnParticleClasses() const { return spawn_; }
    std::shared_ptr<SeedSpawner> spawner() const { return spawner_.lock(); }
    const std::shared_ptr<runtime::MovieClip>& seedClip() const { return movie_; }

    std::shared_ptr<runtime::DisplayObject> particleMarker;
    runtime::Signal<std::shared_ptr<SeedDraggable>> animCompleteSignal;
    runtime::Signal<std::shared_ptr<SeedDraggable>> triggerParticlesSignal;

private:
    void setState(int state);
    void onAnimEnd(runtime::Event&);
    void onTriggerParticles(runtime::Event&);
    std::shared_ptr<SeedDraggable> self();

    std::shared_ptr<runtime::MovieClip> movie_;
    ImageClasses growth_;
    ImageClasses spawn_;
    std::weak_ptr<SeedSpawner> spawner_;
    int state_ = STATE_DRAG;
};

}  // namespace app
