#pragma once

#include "app/view/scroller_game/sensors/Sensor.h"

namespace app {

// A boost pad: announces its first contact, then its body leaves the space,
// so it fires once. Tagged "boostSensor".
class BoostSensor : public Sensor {
public:
    BoostSensor() { setClassName("BoostSensor"); }

    void handleSensorContact(const runtime::PhysicsContact& contact) override;

protected:
    std::string sensorTag() const override { return "boostSensor"; }
};

}  // namespace app
