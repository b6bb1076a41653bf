/*
 * Plays one labelled animation at a time, with setState() as the gate for each change.
 * checkAnimState() can ask for the same band again and again, because the gate drops repeats and
 * so does not restart a running animation.
 */
#include "app/view/flying_squirrel/FlyingSquirrelCharacter.h"

#include <cmath>

#include "app/utils/AnimController.h"
#include "app/view/flying_squirrel/FlyingSquirrelCharacterStates.h"
#include "runtime/display/MovieClip.h"

namespace app {

using States = FlyingSquirrelCharacterStates;

void FlyingSquirrelCharacter::assetBuilt() {
    auto animation = std::dynamic_pointer_cast<runtime::MovieClip>(getChildByName("animation"));
    if (animation) animationController = std::make_shared<AnimController>(animation, true);
}

void FlyingSquirrelCharacter::setState(const std::string& state) {
    if (!canInterruptAnimation || state == _state) return;
    if (animationController) {
        if (state == States::OBSTACLE) {
            // Lowered before playing, so that no speed band can cut the hit short.
            canInterruptAnimation = false;
            animationController->playLabel(state, false, [this] { onUninterruptableAnimationComplete(); });
        } else {
            animationController->playLabel(state, state != States::PRE_COLLISION);
        }
    }
    if (state == States::COMPLETE) canInterruptAnimation = false;
    _state = state;
}

void FlyingSquirrelCharacter::checkAnimState() {
    const double v = speed();
    const double a = std::trunc(std::abs(v));
    // A speed of -0.5 also cuts to 0 but fails the second test, so drifting back counts as slow;
    // 7.9 cuts to 7 and keeps the state.
    if (a == 0 && v >= -0.1) setState(States::IDLE);
    else if (a < 3) setState(States::SLOW);
    else if (a < 5) setState(States::FAST);
    else if (a > 7) setState(States::HYPERSPACE);
}

void FlyingSquirrelCharacter::onGameComplete() {
    Character::onGameComplete();
    setState(States::COMPLETE);
}

}  // namespace app
