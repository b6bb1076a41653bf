#pragma once

#include <string>

#include "app/view/scroller_game/LevelObject.h"
#include "app/view/scroller_game/physics_utils/BodyShape.h"

namespace runtime {
struct PhysicsContact;
}

namespace app {

// A region of the level that notices the player passing: a dynamic sensor
// box of the clip's own bounds without friction or bounce, made visible
// when its body is built and tagged sensorTag(). Each contact that begins
// is logged ("----- " and the two bodies' tags) and announced; the body
// stays, so every new contact fires it again.
class Sensor : public BodyShape, public LevelObject {
public:
    Sensor();

    virtual void handleSensorContact(const runtime::PhysicsContact& contact);

protected:
    void create() override;
    void destroy() override;
    void shapes() override { box(); }

    // The body is built: the set-up every sensor shares, then the tag.
    virtual void setUpSensorBody();
    virtual std::string sensorTag() const { return "sensor"; }
};

}  // namespace app
