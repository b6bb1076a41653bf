/*
 * Lets a sensor be picked up: a contact runs the collection step, then the base sensor's handling,
 * and the body is removed last.
 */
#include "app/view/scroller_game/collectables/Collectable.h"

#include "app/view/common/particles/DynamicTypedParticleManager.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "runtime/tween/TweenProperty.h"
#include "runtime/tween/Tweener.h"

namespace app {

std::string Collectable::sensorTag() const {
    return std::string("collectable_") + (parent() ? parent()->className() : std::string());
}

std::string Collectable::kind() const {
    const std::string tag = sensorTag();
    // "collectable_Gold_Coin" has its first "_" at 11 and the next at 16, which yields "Gold".
    // With no second "_" the count is huge and substr stops at the end of the tag.
    const auto first = tag.find('_');
    return tag.substr(first + 1, tag.find('_', first + 1) - first - 1);
}

void Collectable::setUpSensorBody() {
    Sensor::setUpSensorBody();
    setSensor(true);
    setType("Animated");
    joinColliders(*this, sensorTag());
}

void Collectable::onItemCollected() {
    if (auto holder = holderOf(*this)) {
        runtime::Tweener::current().to(holder, 1.5, {{runtime::tweenScaleX, 0.0}, {runtime::tweenScaleY, 0.0}},
                                       {.ease = runtime::Easing::elasticOut});
    }
    disabled = true;
}

void Collectable::handleSensorContact(const runtime::PhysicsContact& contact) {
    // The reference keeps this object alive until physicsBody is used on the last line.
    auto keep = shared_from_this();  // a listener may take the level down
    onItemCollected();
    Sensor::handleSensorContact(contact);
    physicsBody.remove();
}

}  // namespace app
