#pragma once

#include <memory>
#include <string>

#include "runtime/core/Signal.h"

namespace runtime {
class InteractiveObject;
class MouseEvent;
}  // namespace runtime

namespace cranix {

class PauseOnBehaviour;

// The hover prompt of one button: a roll-over starts a 1000 ms wait, a
// roll-out or a click stops it, and a completed wait sends pauseOnSignal.
// A button that does not accept pointer input (a disabled clip button)
// starts no wait.
class PauseOnController {
public:
    static constexpr double HOVER_DELAY = 1000;

    explicit PauseOnController(std::shared_ptr<runtime::InteractiveObject> clip, std::string voxCollectionID = {});
    ~PauseOnController();
    PauseOnController(const PauseOnController&) = delete;
    PauseOnController& operator=(const PauseOnController&) = delete;

    // Whether the clip takes pointer input now: mouse-enabled and, for a
    // button, enabled.
    static bool acceptsPointerInput(const runtime::InteractiveObject& clip);

    const std::shared_ptr<runtime::InteractiveObject>& clip() const { return _clip; }
    const std::string& voxCollectionID() const { return _voxCollectionID; }
    void destroy();

    runtime::Signal<PauseOnController&> pauseOnSignal;

protected:
    std::unique_ptr<PauseOnBehaviour> pauseOnBehaviour;
    std::shared_ptr<runtime::InteractiveObject> _clip;
    std::string _voxCollectionID;

private:
    void onRollOver(runtime::MouseEvent& event);
    void onRollOut(runtime::MouseEvent& event);
    void onClick(runtime::MouseEvent& event);
    void onTrigger();
};

}  // namespace cranix
