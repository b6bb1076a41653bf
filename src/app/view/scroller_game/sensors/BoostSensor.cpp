#include "app/view/scroller_game/sensors/BoostSensor.h"

namespace app {

void BoostSensor::handleSensorContact(const runtime::PhysicsContact&) {
    auto keep = shared_from_this();  // a listener may take the level down
    announce(*this);
    physicsBody.remove();
}

}  // namespace app
