/*
 * Runs a particle system off frame events. Starting makes the counter's first batch and puts a
 * listener on a private display object; each frame then turns elapsed clock time into seconds and
 * calls update, which makes new particles, runs the actions over them all and drops the dead. The
 * listener goes once no particle is left and the counter will give no more, and start puts it
 * back. Renderers follow along through particlesChanged.
 */
#include "runtime/particles/Emitter.h"

#include <algorithm>

#include "runtime/core/Context.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/Event.h"

namespace runtime::particles {

Emitter::Emitter() : ticker_(std::make_shared<DisplayObject>()) {}

Emitter::~Emitter() { ticker_->removeAllEventListeners(); }

void Emitter::addInitializer(std::shared_ptr<Initializer> initializer) {
    if (initializer) initializers_.push_back(std::move(initializer));
}

bool Emitter::removeInitializer(const Initializer* initializer) {
    return std::erase_if(initializers_, [initializer](const auto& i) { return i.get() == initializer; }) > 0;
}

bool Emitter::hasInitializer(const Initializer* initializer) const {
    return std::any_of(initializers_.begin(), initializers_.end(),
                       [initializer](const auto& i) { return i.get() == initializer; });
}

void Emitter::addAction(std::shared_ptr<Action> action) {
    if (!action) return;
    const int priority = action->priority();
    // Inserting before the first lower priority keeps equal ones in the order given: with 10, 0
    // and -10 held, another 0 lands just before -10.
    auto at = std::find_if(actions_.begin(), actions_.end(),
                           [priority](const auto& a) { return a->priority() < priority; });
    actions_.insert(at, std::move(action));
}

bool Emitter::removeAction(const Action* action) {
    return std::erase_if(actions_, [action](const auto& a) { return a.get() == action; }) > 0;
}

void Emitter::start() {
    running_ = true;
    stopped_ = false;
    lastUpdateMs_ = Context::current().clock().nowMs();
    if (counter_) {
        counter_->resume();
        createParticles(counter_->startEmitter());
    }
    listenToFrames(true);
    particlesChanged.dispatch();
}

void Emitter::stop() {
    stopped_ = true;
    if (counter_) counter_->stop();
}

void Emitter::killAllParticles() {
    const bool had = !particles_.empty();
    particles_.clear();
    if (had) particlesChanged.dispatch();
}

void Emitter::pause() { paused_ = true; }

void Emitter::resume() {
    if (!paused_) return;
    paused_ = false;
    // Frames during the pause leave lastUpdateMs_ alone, so without this the next step would cover
    // the whole pause.
    lastUpdateMs_ = Context::current().clock().nowMs();
}

void Emitter::update(double seconds) {
    auto self = weak_from_this().lock();  // listeners may let the emitter go
    if (counter_) {
        const bool wasComplete = counter_->complete();
        createParticles(counter_->updateEmitter(seconds));
        if (!wasComplete && counter_->complete()) counterComplete.dispatch();
    }
    // Particles made just above are included, so they get the full step in the update that made
    // them.
    for (auto& particle : particles_)
        for (const auto& action : actions_) action->update(particle, seconds);
    std::erase_if(particles_, [](const Particle& p) { return p.isDead; });
    particlesChanged.dispatch();
    updated.dispatch();
}

void Emitter::createParticles(int count) {
    IRandom& random = Context::current().random();
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.x = x_;
        particle.y = y_;
        for (const auto& initializer : initializers_) initializer->initialize(particle, random);
        particles_.push_back(std::move(particle));
    }
}

void Emitter::listenToFrames(bool on) {
    // Keeps start on a running emitter from adding a second listener, which would run onFrame
    // twice a frame.
    if (on == listening_) return;
    listening_ = on;
    if (!on) {
        ticker_->removeAllEventListeners();
        return;
    }
    // A strong pointer here would close a cycle from emitter to ticker to listener and back, and
    // the emitter would never be freed.
    std::weak_ptr<Emitter> weak = weak_from_this();
    ticker_->addEventListener(Event::ENTER_FRAME, [weak](Event&) {
        if (auto self = weak.lock()) self->onFrame();
    });
}

// Quiet once nothing more can happen, so an idle emitter costs no frame work.
void Emitter::onFrame() {
    const int64_t now = Context::current().clock().nowMs();
    if (paused_) return;
    const double seconds = static_cast<double>(now - lastUpdateMs_) / 1000.0;
    lastUpdateMs_ = now;
    update(seconds);
    // A Blast is always complete, so its emitter goes quiet in the frame whose update removes the
    // last particle.
    const bool mayEmit = counter_ && !counter_->complete() && !stopped_;
    if (!mayEmit && particles_.empty()) {
        running_ = false;
        listenToFrames(false);
    }
}

}  // namespace runtime::particles
