/*
 * Maps pickup kinds to image classes and has its emitter fire a burst for a named kind. The table
 * is shared by pointer, so kinds registered after the emitter was made still reach it.
 */
#include "app/view/common/particles/DynamicTypedParticleManager.h"

namespace app {

DynamicTypedParticleManager::DynamicTypedParticleManager(
    std::vector<ImageClass> imageClasses, std::shared_ptr<runtime::particles::DisplayObjectRenderer> renderer)
    : ParticleManager(std::move(imageClasses), std::move(renderer)) {
    setClassName("DynamicTypedParticleManager");
}

void DynamicTypedParticleManager::registerParticleArrayClasses(const std::string& kind,
                                                                std::vector<ImageClass> classes) {
    (*kinds_)[kind] = std::move(classes);
}

void DynamicTypedParticleManager::createEmitter() {
    emitter_ = std::make_shared<FlyingSquirrelCollectableParticleEmitter>(kinds_);
}

void DynamicTypedParticleManager::emit(double x, double y, const std::string& kind) {
    auto* burst = dynamic_cast<FlyingSquirrelCollectableParticleEmitter*>(emitter_.get());
    // Without an emitter of this type, as before createEmitter() has run, the call does nothing.
    if (!burst) return;
    // The position has to be set first, because the emitter's emit() ignores the x and y it is
    // given.
    updatePosition(x, y);
    burst->emit(x, y, kind);
}

}  // namespace app
