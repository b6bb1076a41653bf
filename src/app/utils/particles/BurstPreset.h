#pragma once

#include "runtime/particles/Emitter.h"

namespace app {

// The parts the burst presets share: a start offset from a disc, a velocity
// from a ring, a lifetime, and the per-frame actions (quadratic ease-in
// ageing, moving, optional fading, an acceleration, an optional linear drag,
// turning to the direction of travel).
struct BurstPreset {
    double offsetRadius = 0;
    double innerSpeed = 0;
    double outerSpeed = 0;
    double lifetime = 0;

    struct Actions {
        bool fades = false;
        double accelerationX = 0;
        double accelerationY = 0;
        double drag = 0;  // 0: no drag action
        void addTo(runtime::particles::Emitter& emitter) const;
    };

    void addInitializers(runtime::particles::Emitter& emitter) const;
};

}  // namespace app
