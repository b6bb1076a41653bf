#pragma once

namespace runtime::particles {

// Decides how many particles an emitter makes: at its start and at each
// update. A counter that has made all it will make is complete; the emitter
// reports the moment a counter becomes complete during an update.
class Counter {
public:
    virtual ~Counter() = default;
    // The number to make now that the emitter starts (again).
    virtual int startEmitter() = 0;
    // The number to make after `seconds` more of running.
    virtual int updateEmitter(double seconds) = 0;
    // No more particles until resume.
    virtual void stop() = 0;
    virtual void resume() = 0;
    virtual bool complete() const = 0;
};

}  // namespace runtime::particles
