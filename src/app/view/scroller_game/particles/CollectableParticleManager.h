#pragma once

#include "app/view/scroller_game/particles/ParticleManager.h"

namespace app {

// A blast of 75 small pieces thrown out at 50 to 100 points a second,
// drifting and fading over 0.8 to 1.3 s. Neither game makes one.
class CollectableParticleManager : public ParticleManager {
public:
    using ParticleManager::ParticleManager;

protected:
    void createEmitter() override;
};

}  // namespace app
