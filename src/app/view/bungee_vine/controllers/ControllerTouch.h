#pragma once

#include "app/view/bungee_vine/controllers/BungeeBaseController.h"

namespace app {

// The touch controller: a touch that begins on Bix or Nuna holds that
// character. It hears touch events only, so a mouse press (which the shell
// also sends as a touch point) is handled once.
class ControllerTouch : public BungeeBaseController {
public:
    // Call listen() once the controller is held by a std::shared_ptr.
    using BungeeBaseController::BungeeBaseController;

    static std::shared_ptr<ControllerTouch> create(std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin,
                                                   std::shared_ptr<runtime::Stage> stage,
                                                   std::shared_ptr<IBungeeManager> bix,
                                                   std::shared_ptr<IBungeeManager> nuna);

    void destroy() override;

protected:
    virtual void handleTouchDown(runtime::TouchEvent& event);

private:
    void listen();
};

}  // namespace app
