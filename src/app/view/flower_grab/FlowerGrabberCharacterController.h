#pragma once

#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"

namespace app {

// The base of the flower grabber's two characters: an update flag (off at
// first) and an update and a destroy that do nothing.
class FlowerGrabberCharacterController : public cranix::IUpdatable, public cranix::IDestroyable {
public:
    FlowerGrabberCharacterController() = default;
    FlowerGrabberCharacterController(const FlowerGrabberCharacterController&) = delete;
    FlowerGrabberCharacterController& operator=(const FlowerGrabberCharacterController&) = delete;

    void update() override {}
    void enableUpdate() override { _updateEnabled = true; }
    void disableUpdate() override { _updateEnabled = false; }
    bool updateEnabled() const override { return _updateEnabled; }
    void destroy() override {}

protected:
    bool _updateEnabled = false;
};

}  // namespace app
