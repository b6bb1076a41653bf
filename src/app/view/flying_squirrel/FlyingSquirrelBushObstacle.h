#pragma once

#include <memory>

#include "app/view/scroller_game/obstacles/StaticObstacle.h"

namespace app {

class EjectLeafParticleManager;

// A solid bush of the flying squirrel game: a static obstacle that
// announces its contacts as any other. Its leaf emitter is a slot that
// nothing fills, so it throws no leaves; the level's bushes are
// speed-reduction sensors instead.
class FlyingSquirrelBushObstacle : public StaticObstacle {
public:
    FlyingSquirrelBushObstacle() { setClassName("FlyingSquirrelBushObstacle"); }

    std::shared_ptr<EjectLeafParticleManager> leafEmitter;
};

}  // namespace app
