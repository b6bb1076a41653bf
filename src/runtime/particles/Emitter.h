#pragma once

#include <memory>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/particles/Action.h"
#include "runtime/particles/Counter.h"
#include "runtime/particles/Initializer.h"
#include "runtime/particles/Particle.h"

namespace runtime {
class DisplayObject;
}

namespace runtime::particles {

// Makes particles and moves them on. A counter says how many to make, the
// initialisers (in the order given) set each new one up, the actions change
// every live one at each update; dead particles are removed at the end of
// the update that killed them.
//
// Once started, an emitter updates itself at every frame event with the
// time the runtime clock moved since its last update (in seconds), whether
// the scene is paused or not (unless the emitter itself is paused), for as
// long as its counter may still make particles or any of them lives. Random draws come from the current
// context's random source. Hold it in a std::shared_ptr (std::make_shared):
// listeners of its notifiers may let it go while it updates.
//
//   auto emitter = std::make_shared<Emitter>();
//   emitter->setCounter(std::make_shared<Blast>(7));
//   emitter->addInitializer(std::make_shared<Lifetime>(1));
//   emitter->addAction(std::make_shared<Age>());
//   renderer->addEmitter(emitter);
//   emitter->setX(100), emitter->start();
class Emitter : public std::enable_shared_from_this<Emitter> {
public:
    Emitter();
    virtual ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    double x() const { return x_; }
    void setX(double v) { x_ = v; }
    double y() const { return y_; }
    void setY(double v) { y_ = v; }

    const std::shared_ptr<Counter>& counter() const { return counter_; }
    void setCounter(std::shared_ptr<Counter> counter) { counter_ = std::move(counter); }
    void addInitializer(std::shared_ptr<Initializer> initializer);
    // False when the emitter does not hold it.
    bool removeInitializer(const Initializer* initializer);
    bool hasInitializer(const Initializer* initializer) const;
    void addAction(std::shared_ptr<Action> action);
    bool removeAction(const Action* action);

    // Makes the counter's start number of particles and keeps updating.
    void start();
    // Stops the counter: no new particles; the live ones go on.
    void stop();
    void killAllParticles();
    // Freezes the emitter: no particles made, none moved, until resume; the
    // time in between is not made up. Start and stop still work meanwhile.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // One step of `seconds`: new particles, then the actions, then the dead
    // go. The frame event calls it; tests may too.
    void update(double seconds);

    const std::vector<Particle>& particles() const { return particles_; }
    bool running() const { return running_; }

    // After every update.
    Signal<> updated;
    // When the counter becomes complete during an update.
    Signal<> counterComplete;
    // Whenever the particles changed (made, moved, killed), for renderers.
    Signal<> particlesChanged;

private:
    void createParticles(int count);
    void listenToFrames(bool on);
    void onFrame();

    double x_ = 0, y_ = 0;
    std::shared_ptr<Counter> counter_;
    std::vector<std::shared_ptr<Initializer>> initializers_;
    std::vector<std::shared_ptr<Action>> actions_;
    std::vector<Particle> particles_;
    std::shared_ptr<DisplayObject> ticker_;
    int64_t lastUpdateMs_ = 0;
    bool running_ = false;
    bool stopped_ = false;
    bool listening_ = false;
    bool paused_ = false;
};

}  // namespace runtime::particles
