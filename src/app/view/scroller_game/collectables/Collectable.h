#pragma once

#include <memory>
#include <string>

#include "app/view/scroller_game/sensors/Sensor.h"

namespace app {

class DynamicTypedParticleManager;

// A pickup: a kinematic sensor box ("Animated") tagged "collectable_" and
// the class name of its holder. At its first contact the holder shrinks
// away (1.5 s, elastic) and the pickup is disabled; then the contact is
// logged and announced, and only then does its body leave the space, so
// the announcement's listeners still find it.
class Collectable : public Sensor {
public:
    Collectable() { setClassName("Collectable"); }

    // The pickup-burst manager; the plain pickup does not burst.
    void setParticleManager(std::shared_ptr<DynamicTypedParticleManager> manager) {
        _particleManager = std::move(manager);
    }
    // The part of the tag after the first "_": the holder's class name.
    std::string kind() const;

    void handleSensorContact(const runtime::PhysicsContact& contact) override;

protected:
    void setUpSensorBody() override;
    std::string sensorTag() const override;
    virtual void onItemCollected();

    std::shared_ptr<DynamicTypedParticleManager> _particleManager;
};

}  // namespace app
