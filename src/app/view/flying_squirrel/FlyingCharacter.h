#pragma once

#include <memory>

#include "app/view/flying_squirrel/FlyingSquirrelCharacter.h"

namespace runtime {
class MovieClip;
class PhysicsBody;
}  // namespace runtime

namespace app {

// Bix in the flying squirrel game: pushed forward by FORCE_X every step,
// steered by drags, thrown forward by BOOST_IMPULSE after a boost sensor
// (his "boostAnim" plays once from its first frame), slowed to 0.6 of his
// speed after a bush, and looking 125 points ahead for what he is about to
// hit ("pre_collision"). His speed is his body's horizontal velocity.
//
// The step's impulse is cleared at every step, so a bush right after a
// boost never throws him forward a second time, and the last drag's push
// (touch steering writes the same vector) is not given again.
class FlyingCharacter : public FlyingSquirrelCharacter {
public:
    static constexpr double RAY_LENGTH = 125;
    static constexpr double BUSH_SLOW_DOWN = 0.6;

    FlyingCharacter();

    double speed() const override;
    void fixedUpdate(runtime::Event& event) override;
    // The base's (the slow-down for "bush"), then "obstacle".
    void onObstacleHit(const std::string& kind) override;

    const std::shared_ptr<runtime::MovieClip>& boostClip() const { return boostClip_; }

protected:
    double FORCE_X() const override { return 32; }
    double FORCE_Y_TOUCH_SCALE() const override { return 10; }
    bool isUsingMouse() override { return true; }

    void create() override;
    // "pre_collision" for a body ahead that is no pickup, boost or end
    // sensor, while he moves forward.
    virtual void onRaycast(const runtime::PhysicsBody& body);

private:
    void lookAhead();

    std::shared_ptr<runtime::MovieClip> boostClip_;
};

}  // namespace app
