/*
 * Configures the petal burst entirely in its constructor; the images are installed separately
 * through setParticleSkins.
 */
#include "app/view/flower_grab/FlowerGrabParticleEmitter.h"

#include "app/utils/particles/BurstPreset.h"
#include "runtime/particles/Blast.h"

namespace app {

FlowerGrabParticleEmitter::FlowerGrabParticleEmitter() {
    setCounter(std::make_shared<runtime::particles::Blast>(10));
    // By start speed alone the fastest petal would cover 80 * 2 = 160 points, so petals stay near
    // the flower.
    BurstPreset{.offsetRadius = 5, .innerSpeed = 30, .outerSpeed = 80, .lifetime = 2}.addInitializers(*this);
    BurstPreset::Actions{.fades = false, .accelerationX = 0, .accelerationY = 130, .drag = 0.3}.addTo(*this);
}

void FlowerGrabParticleEmitter::setParticleSkins(const std::vector<ImageClass>& classes) {
    installImagesOfRandomClasses(classes);
}

}  // namespace app
