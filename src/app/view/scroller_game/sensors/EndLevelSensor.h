#pragma once

#include "app/view/scroller_game/sensors/Sensor.h"

namespace app {

// The finish: a hidden sensor tagged "endLevelSensor" that fires at every
// contact that begins.
class EndLevelSensor : public Sensor {
public:
    EndLevelSensor() { setClassName("EndLevelSensor"); }

protected:
    void setUpSensorBody() override {
        Sensor::setUpSensorBody();
        setVisible(false);
    }
    std::string sensorTag() const override { return "endLevelSensor"; }
};

}  // namespace app
