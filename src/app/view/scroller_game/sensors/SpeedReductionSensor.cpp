/*
 * Announces the contact first and throws leaves second, so listeners have already run when the
 * emitter gets the body's position and the contact.
 */
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"

#include "app/view/scroller_game/particles/EjectLeafParticleManager.h"
#include "runtime/physics/PhysicsSpace.h"

namespace app {

void SpeedReductionSensor::handleSensorContact(const runtime::PhysicsContact& contact) {
    auto keep = shared_from_this();  // a listener may take the level down
    announce(*this);
    if (!leafEmitter) return;
    const runtime::Point at = physicsBody.position();
    leafEmitter->emit(at.x, at.y, &contact);
}

}  // namespace app
