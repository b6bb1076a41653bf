/*
 * Layers a second preset over the one the base constructor has already installed.
 */
#include "app/utils/particles/SeedParticleEmitter.h"

#include "app/utils/particles/BurstPreset.h"
#include "runtime/particles/Blast.h"

namespace app {

SeedParticleEmitter::SeedParticleEmitter() {
    setCounter(std::make_shared<runtime::particles::Blast>(10));
    BurstPreset{.offsetRadius = 10, .innerSpeed = 20, .outerSpeed = 150, .lifetime = 1.5}.addInitializers(*this);
    // The zero drag adds nothing; the base's drag of 0.5 stays.
    BurstPreset::Actions{.fades = true, .accelerationX = 0, .accelerationY = 200, .drag = 0}.addTo(*this);
}

}  // namespace app
