/*
 * Configures the leaf burst entirely in its constructor; the images are installed separately
 * through setParticleSkins.
 */
#include "app/view/flower_grab/FlowerGrabLeafEmitter.h"

#include "app/utils/particles/BurstPreset.h"
#include "runtime/particles/Blast.h"

namespace app {

FlowerGrabLeafEmitter::FlowerGrabLeafEmitter() {
    setCounter(std::make_shared<runtime::particles::Blast>(10));
    // By start speed alone the fastest leaf would cover 300 * 3.5 = 1050 points; the drag shortens
    // that.
    BurstPreset{.offsetRadius = 5, .innerSpeed = 130, .outerSpeed = 300, .lifetime = 3.5}.addInitializers(*this);
    BurstPreset::Actions{.fades = false, .accelerationX = 0, .accelerationY = 130, .drag = 1.8}.addTo(*this);
}

void FlowerGrabLeafEmitter::setParticleSkins(const std::vector<ImageClass>& classes) {
    installImagesOfRandomClasses(classes);
}

}  // namespace app
