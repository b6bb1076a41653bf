#pragma once

#include <memory>
#include <vector>

#include "cranix/manager/IDestroyable.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Timeline.h"

namespace runtime {
class Event;
}
namespace runtime::particles {
class DisplayObjectRenderer;
class Emitter;
}  // namespace runtime::particles

namespace app {

// One emitter of the particle system with the renderer it draws in. The
// manager is put into the level only to learn when it reaches the stage:
// then it builds its emitter (createEmitter) and adds it to the renderer.
// Its other operations need the emitter and do nothing before.
//
// The base emitter has no counter and one initialiser: each new particle
// shows one of the image classes, picked at random, from a pool of one
// reused instance per class. Subclasses add their settings after the base's.
//
// The particles run on the particle system's own clock, so they go on under
// a pause scene unless the manager is paused.
class ParticleManager : public runtime::DisplayObjectContainer, public cranix::IDestroyable {
public:
    using ImageClass = runtime::ChildFactory;

    // The renderer is the caller's: the manager only adds its emitter to it.
    ParticleManager(std::vector<ImageClass> imageClasses,
                    std::shared_ptr<runtime::particles::DisplayObjectRenderer> renderer);
    ~ParticleManager() override;

    bool isEmitting() const { return isEmitting_; }
    bool isPaused() const { return isPaused_; }
    bool isEmissionPaused() const { return isEmissionPaused_; }

    // Moves the emitter to (x, y) (the renderer's space) and starts it.
    void emit(double x = 0, double y = 0);
    void stop();
    // Freezes, then unfreezes, the emitter and its live particles.
    void pause();
    void resume();
    // Stops, then resumes, the counter only: the live particles go on.
    void pauseEmission();
    void resumeEmission();
    // A steady counter of `rate` particles a second in place of the counter.
    void setEmissionRate(double rate);
    void updatePosition(double x, double y);
    // Stops the emitter, takes it out of the renderer, drops images,
    // renderer and emitter. A second call changes nothing.
    void destroy() override;

    // Null until the manager first reached the stage, and once destroyed.
    const std::shared_ptr<runtime::particles::Emitter>& emitter() const { return emitter_; }

protected:
    virtual void createEmitter();

    std::vector<ImageClass> imageClasses;
    std::shared_ptr<runtime::particles::DisplayObjectRenderer> renderer;
    std::shared_ptr<runtime::particles::Emitter> emitter_;

private:
    void onAddedToStage(runtime::Event&);

    bool isEmitting_ = false;
    bool isPaused_ = false;
    bool isEmissionPaused_ = false;
};

}  // namespace app
