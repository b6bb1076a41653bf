/*
 * Fires a fixed-size burst whose images are chosen anew at each emission. The constructor sets the
 * count, the motion and the fading; emit() then swaps the image initializer for the kind's own and
 * starts the emitter.
 */
#include "app/view/common/particles/FlyingSquirrelCollectableParticleEmitter.h"

#include "app/utils/particles/BurstPreset.h"
#include "runtime/particles/Blast.h"
#include "runtime/particles/SharedImages.h"
#include "utils/log/Debug.h"

namespace app {

FlyingSquirrelCollectableParticleEmitter::FlyingSquirrelCollectableParticleEmitter(
    std::shared_ptr<const KindTable> kinds)
    : kinds_(std::move(kinds)) {
    setCounter(std::make_shared<runtime::particles::Blast>(7));
    BurstPreset{.offsetRadius = 10, .innerSpeed = 10, .outerSpeed = 70, .lifetime = 1}.addInitializers(*this);
    BurstPreset::Actions{.fades = true, .accelerationX = 20, .accelerationY = 200, .drag = 0.5}.addTo(*this);
}

void FlyingSquirrelCollectableParticleEmitter::setParticleSkins(const std::vector<ImageClass>& classes) {
    std::vector<std::shared_ptr<runtime::DisplayObject>> images;
    for (const auto& imageClass : classes)
        if (imageClass) images.push_back(imageClass());
    // The old image initializer is taken out before the new one goes in, so the emitter holds one
    // at a time. A new SharedImages object is made instead of changing the old one, which earlier
    // particles may still use.
    if (images_) removeInitializer(images_.get());
    images_ = std::make_shared<runtime::particles::SharedImages>(std::move(images));
    addInitializer(images_);
}

void FlyingSquirrelCollectableParticleEmitter::emit(double, double, const std::string& kind) {
    // With no table the iterator is only a placeholder; the test below stops at !kinds_ and never
    // compares it.
    const auto found = kinds_ ? kinds_->find(kind) : KindTable::const_iterator{};
    if (!kinds_ || found == kinds_->end()) {
        utils::Debug::warning("No particle images for the pickup kind \"" + kind + "\"");
        return;
    }
    setParticleSkins(found->second);
    start();
}

}  // namespace app
