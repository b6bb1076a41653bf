#pragma once

namespace runtime::particles {

struct Particle;

// Changes each live particle at every update, `seconds` being the frame
// time. Every action given to an emitter applies, each on its own: two
// ageing actions age a particle twice as fast, two moving actions move it
// twice as far. Actions run by priority, highest first, and in the order
// given at equal priority: ageing (10) before the rest (0), moving (-10)
// after what changes velocity, turning and kill zones (-20) last.
class Action {
public:
    virtual ~Action() = default;
    virtual void update(Particle& particle, double seconds) = 0;
    virtual int priority() const { return 0; }
};

}  // namespace runtime::particles
