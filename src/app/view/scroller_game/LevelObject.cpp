/*
 * Gives level objects their common contact plumbing: joinColliders marks the body so that a
 * contact leads back to its object, and announce then tells the listeners which object was met and
 * in which holder.
 */
#include "app/view/scroller_game/LevelObject.h"

#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/physics_utils/BodyShape.h"
#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/physics_utils/World.h"

namespace app {

std::shared_ptr<ContainerClip> LevelObject::holderOf(const BodyShape& object) {
    // A null parent also gives a null holder, since dynamic_cast passes null through.
    auto* holder = dynamic_cast<ContainerClip*>(object.parent());
    return holder ? std::static_pointer_cast<ContainerClip>(holder->shared_from_this()) : nullptr;
}

void LevelObject::announce(const BodyShape& object) {
    auto signal = contactSignal;  // a listener may drop it
    if (signal) signal->dispatch(object.name(), holderOf(object));
}

void LevelObject::dropContactSignal() {
    if (!contactSignal) return;
    // Emptied before it is let go, because others may still hold the signal, as announce does
    // while dispatching.
    contactSignal->removeAll();
    contactSignal.reset();
}

void LevelObject::joinColliders(BodyShape& object, const std::string& tag) {
    auto self = std::static_pointer_cast<BodyShape>(object.shared_from_this());
    object.physicsBody.setUserData(BodyUserData{self, tag});
    if (object.world) object.physicsBody.setCallbackType(object.world->CB_COLLIDER);
}

}  // namespace app
