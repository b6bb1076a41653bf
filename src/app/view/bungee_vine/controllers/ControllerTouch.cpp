/*
 * Starts a hold when a touch begins on either character clip. create() builds the controller and
 * then registers handleTouchDown() on both clips; from there the base class follows the touch on
 * the stage until it ends.
 */
#include "app/view/bungee_vine/controllers/ControllerTouch.h"

#include "runtime/display/MovieClip.h"
#include "runtime/events/Multitouch.h"
#include "runtime/events/TouchEvent.h"

namespace app {

std::shared_ptr<ControllerTouch> ControllerTouch::create(std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin,
                                                         std::shared_ptr<runtime::Stage> stage,
                                                         std::shared_ptr<IBungeeManager> bix,
                                                         std::shared_ptr<IBungeeManager> nuna) {
    auto controller = std::make_shared<ControllerTouch>(std::move(sceneSkin), std::move(stage), std::move(bix),
                                                        std::move(nuna));
    // A separate step after make_shared, because shared_from_this() throws while the constructor
    // is still running.
    controller->listen();
    return controller;
}

void ControllerTouch::listen() {
    runtime::Multitouch::useTouchPoints();
    auto self = std::static_pointer_cast<ControllerTouch>(shared_from_this());
    bix->addEventListener(runtime::TouchEvent::TOUCH_BEGIN, self, &ControllerTouch::handleTouchDown);
    nuna->addEventListener(runtime::TouchEvent::TOUCH_BEGIN, self, &ControllerTouch::handleTouchDown);
}

void ControllerTouch::handleTouchDown(runtime::TouchEvent& event) {
    // Only two clips carry this handler, so a current target other than bix means nuna.
    hold(event.touchPointID(), event.currentTarget() == bix.get() ? bixManager : nunaManager);
}

void ControllerTouch::destroy() {
    // The begin listeners go first, so no new touch can call hold() and put back the stage
    // listeners that the base removes.
    bix->removeEventListener(runtime::TouchEvent::TOUCH_BEGIN, this, &ControllerTouch::handleTouchDown);
    nuna->removeEventListener(runtime::TouchEvent::TOUCH_BEGIN, this, &ControllerTouch::handleTouchDown);
    BungeeBaseController::destroy();
}

}  // namespace app
