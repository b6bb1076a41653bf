/*
 * Runs one AnimController through the idle and hit states. assetBuilt makes the controller and
 * enters idle, setState picks the label to play, and the end of a hit leads back to idle. After
 * destroy there is no controller, and state changes and updates do nothing.
 */
#include "app/view/scroller_game/ContainerClip.h"

#include "app/utils/AnimController.h"

namespace app {

ContainerClip::ContainerClip() { setClassName("ContainerClip"); }

ContainerClip::~ContainerClip() = default;

void ContainerClip::assetBuilt() {
    auto animation = std::dynamic_pointer_cast<runtime::MovieClip>(getChildByName("animation"));
    if (!animation) {
        // The holder animates itself; the controller must not own its owner.
        animation = std::shared_ptr<runtime::MovieClip>(std::shared_ptr<void>(), this);
    }
    animationController = std::make_shared<AnimController>(animation);
    setState(STATE_IDLE);
}

void ContainerClip::setState(int state) {
    // _state starts at -1, so the first idle from assetBuilt passes. A request made before there
    // is a controller is dropped, not kept for later.
    if (state == _state || !animationController) return;
    if (state == STATE_IDLE) {
        animationController->playFrom(IDLE_LABEL, true, true);
    } else if (state == STATE_HIT) {
        animationController->playFrom(HIT_LABEL, false, false, [this] { onHitAnimationComplete(); });
    } else {
        return;
    }
    _state = state;
}

void ContainerClip::onHitAnimationComplete() {
    // _state is still STATE_HIT here, so idle is not refused as a repeat.
    if (isEnabled_) setState(STATE_IDLE);
}

void ContainerClip::update() {
    if (_updateEnabled && animationController) animationController->update();
}

void ContainerClip::enableUpdate() {
    _updateEnabled = true;
    if (animationController) animationController->enableUpdate();
}

void ContainerClip::disableUpdate() {
    _updateEnabled = false;
    if (animationController) animationController->disableUpdate();
}

void ContainerClip::destroy() {
    if (animationController) animationController->destroy();
    animationController.reset();
}

}  // namespace app
