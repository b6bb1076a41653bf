#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/view/common/particles/FlyingSquirrelCollectableParticleEmitter.h"
#include "app/view/scroller_game/particles/ParticleManager.h"

namespace app {

// The pickup bursts: a manager whose emitter is a
// FlyingSquirrelCollectableParticleEmitter over the manager's kind table
// (kind -> image classes); it has no images of its own.
class DynamicTypedParticleManager : public ParticleManager {
public:
    using KindTable = FlyingSquirrelCollectableParticleEmitter::KindTable;

    DynamicTypedParticleManager(std::vector<ImageClass> imageClasses,
                                std::shared_ptr<runtime::particles::DisplayObjectRenderer> renderer);

    // Adds the kind's list or replaces it.
    void registerParticleArrayClasses(const std::string& kind, std::vector<ImageClass> classes);
    using ParticleManager::emit;
    // One burst of the kind's images at (x, y).
    void emit(double x, double y, const std::string& kind);

protected:
    void createEmitter() override;

private:
    std::shared_ptr<KindTable> kinds_ = std::make_shared<KindTable>();
};

}  // namespace app
