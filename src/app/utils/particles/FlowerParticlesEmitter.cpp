/*
 * Layers a second, slower-fading-free preset over the one the base constructor has already
 * installed.
 */
#include "app/utils/particles/FlowerParticlesEmitter.h"

#include "app/utils/particles/BurstPreset.h"
#include "runtime/particles/Blast.h"

namespace app {

FlowerParticlesEmitter::FlowerParticlesEmitter() {
    setCounter(std::make_shared<runtime::particles::Blast>(3));
    BurstPreset{.offsetRadius = 30, .innerSpeed = 90, .outerSpeed = 150, .lifetime = 3}.addInitializers(*this);
    // With `fades` off no second fade is added; the base's stays.
    BurstPreset::Actions{.fades = false, .accelerationX = 0, .accelerationY = 130, .drag = 0.3}.addTo(*this);
}

}  // namespace app
