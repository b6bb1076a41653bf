#pragma once

#include <memory>

#include "app/view/scroller_game/sensors/Sensor.h"

namespace app {

class EjectLeafParticleManager;

// A bush: a sensor circle tagged "speedReductionSensor" that announces
// every contact that begins and, with a leaf emitter, throws leaves from
// its body's position.
//
// The radius is half the clip's width as seen in its holder, and the circle
// builder applies the clip's own scale once more: a clip scaled inside its
// holder gets that scale twice, so bush sensors are drawn unscaled.
class SpeedReductionSensor : public Sensor {
public:
    SpeedReductionSensor() { setClassName("SpeedReductionSensor"); }

    std::shared_ptr<EjectLeafParticleManager> leafEmitter;

    void handleSensorContact(const runtime::PhysicsContact& contact) override;

protected:
    void shapes() override { circle(width() / 2); }
    std::string sensorTag() const override { return "speedReductionSensor"; }
};

}  // namespace app
