#pragma once

#include "app/view/scroller_game/particles/ParticleManager.h"

namespace app {

// The trail behind a moving character: 10 particles a second from a short
// upright segment, drifting back at 25 points a second, swelling from 1 to
// 5 times and fading over 0.6 to 1.4 s.
class ParticleTrailManager : public ParticleManager {
public:
    using ParticleManager::ParticleManager;

protected:
    void createEmitter() override;
};

}  // namespace app
