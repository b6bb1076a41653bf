/*
 * Turns a body shape into a contact sensor: creation lets BodyShape build the body, then the
 * shared set-up adjusts it and tags it with the subclass's sensorTag().
 */
#include "app/view/scroller_game/sensors/Sensor.h"

#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "runtime/physics/PhysicsSpace.h"
#include "utils/log/Debug.h"

namespace app {

Sensor::Sensor() {
    setClassName("Sensor");
    _type = "Dynamic";
    _friction = 0;
    _restitution = 0;
    _isSensor = true;
}

void Sensor::create() {
    BodyShape::create();
    if (hasBody()) setUpSensorBody();
}

void Sensor::setUpSensorBody() {
    setVisible(true);
    setSensor(true);
    setFriction(0);
    setRestitution(0);
    joinColliders(*this, sensorTag());
}

void Sensor::handleSensorContact(const runtime::PhysicsContact& contact) {
    utils::Debug::log("----- " + BodyUserData::tagOf(contact.first) + " " + BodyUserData::tagOf(contact.second));
    announce(*this);
}

void Sensor::destroy() {
    // The contact signal is dropped before the base class tears the shape down.
    dropContactSignal();
    BodyShape::destroy();
}

}  // namespace app
