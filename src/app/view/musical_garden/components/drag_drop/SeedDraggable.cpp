/*
 * Takes a seed's clip through being held, planted and grown. A drop leads to the plant state and
 * grow() to the last; each plays its labelled part of the clip until the end cue stops it and
 * tells listeners. Both animations end with the same signal, so a listener can read state() to
 * tell them apart.
 */
#include "app/view/musical_garden/components/drag_drop/SeedDraggable.h"

#include "app/view/musical_garden/components/HoleDropTarget.h"
#include "app/view/musical_garden/components/SeedSpawner.h"
#include "runtime/display/MovieClip.h"

namespace app {

// The base is built first, so it copies clip before movie_ moves it away. The clip must not be
// null, since the body uses it unchecked.
SeedDraggable::SeedDraggable(std::shared_ptr<runtime::MovieClip> clip, int touchPointID,
                             ImageClasses growthParticleClasses, std::shared_ptr<SeedSpawner> spawner,
                             ImageClasses spawnParticleClasses)
    : DeviceDraggable(clip, touchPointID),
      movie_(std::move(clip)),
      growth_(std::move(growthParticleClasses)),
      spawn_(std::move(spawnParticleClasses)),
      spawner_(spawner) {
    setClassName("SeedDraggable");
    movie_->addEventListener(ANIM_END, this, &SeedDraggable::onAnimEnd);
    movie_->addEventListener(TRIGGER_PARTICLES, this, &SeedDraggable::onTriggerParticles);
    setState(STATE_DRAG);
    particleMarker = movie_->getChildByName("particleMarker");
    if (particleMarker) particleMarker->setVisible(false);
}

std::shared_ptr<SeedDraggable> SeedDraggable::self() {
    return std::static_pointer_cast<SeedDraggable>(shared_from_this());
}

void SeedDraggable::disable() {
    DeviceDraggable::disable();
    setMouseEnabled(false);
    setMouseChildren(false);
}

void SeedDraggable::onDropOver(const std::shared_ptr<DeviceDropTarget>& target) {
    auto hole = std::dynamic_pointer_cast<HoleDropTarget>(target);
    // Over a target that is not a hole the seed stays where it lies, yet it still enters the plant
    // state.
    if (hole) {
        hole->fillHole();
        setX(hole->location.x);
        setY(hole->location.y);
    }
    _isDragging = false;
    setState(STATE_PLANT);
}

void SeedDraggable::grow() { setState(STATE_GROW); }

void SeedDraggable::setState(int state) {
    state_ = state;
    switch (state) {
        case STATE_DRAG: movie_->gotoAndStop("dragging"); break;
        case STATE_PLANT:
            // Once planted the seed takes no more touches; growing does not enable it again.
            disable();
            movie_->gotoAndPlay("plant");
            break;
        case STATE_GROW: movie_->gotoAndPlay("grow"); break;
        default: break;
    }
}

void SeedDraggable::onAnimEnd(runtime::Event&) {
    // An end cue reached while the seed is held neither stops the clip nor reports anything.
    if (state_ == STATE_DRAG) return;
    movie_->stop();
    animCompleteSignal.dispatch(self());
}

void SeedDraggable::onTriggerParticles(runtime::Event&) { triggerParticlesSignal.dispatch(self()); }

void SeedDraggable::destroy() {
    animCompleteSignal.removeAll();
    triggerParticlesSignal.removeAll();
    movie_->removeEventListener(ANIM_END, this, &SeedDraggable::onAnimEnd);
    movie_->removeEventListener(TRIGGER_PARTICLES, this, &SeedDraggable::onTriggerParticles);
    DeviceDraggable::destroy();
}

}  // namespace app
