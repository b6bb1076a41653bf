/*
 * Adds the common parts of a particle burst to an emitter: addInitializers() covers how particles
 * begin, Actions::addTo() what happens to them afterwards. The two are independent, so an emitter
 * can take the actions and supply its own initializers. Each call creates new parts, so calling
 * twice adds them twice.
 */
#include "app/utils/particles/BurstPreset.h"

#include "runtime/particles/Accelerate.h"
#include "runtime/particles/Age.h"
#include "runtime/particles/DiscZone.h"
#include "runtime/particles/Fade.h"
#include "runtime/particles/Lifetime.h"
#include "runtime/particles/LinearDrag.h"
#include "runtime/particles/Move.h"
#include "runtime/particles/Position.h"
#include "runtime/particles/RotateToDirection.h"
#include "runtime/particles/Velocity.h"

namespace app {

using namespace runtime::particles;

void BurstPreset::addInitializers(Emitter& emitter) const {
    emitter.addInitializer(std::make_shared<Position>(std::make_shared<DiscZone>(runtime::Point{}, offsetRadius)));
    // The zone takes the outer radius before the inner one, the reverse of the field order in the
    // struct.
    emitter.addInitializer(
        std::make_shared<Velocity>(std::make_shared<DiscZone>(runtime::Point{}, outerSpeed, innerSpeed)));
    emitter.addInitializer(std::make_shared<Lifetime>(lifetime));
}

void BurstPreset::Actions::addTo(Emitter& emitter) const {
    emitter.addAction(std::make_shared<Age>(runtime::Easing::quadIn));
    emitter.addAction(std::make_shared<Move>());
    if (fades) emitter.addAction(std::make_shared<Fade>());
    emitter.addAction(std::make_shared<Accelerate>(accelerationX, accelerationY));
    if (drag > 0) emitter.addAction(std::make_shared<LinearDrag>(drag));
    emitter.addAction(std::make_shared<RotateToDirection>());
}

}  // namespace app
