#pragma once

#include <functional>
#include <memory>

#include "cranix/manager/IDestroyable.h"
#include "runtime/events/EventDispatcher.h"

namespace cranix {

class IScene;

// Carries out the visible part of a scene change. It sends
// "TransitionEvent.BEGIN" when it starts, "TransitionEvent.COMPLETE" when it
// ends and, with a middle, "TransitionEvent.MIDPOINT" there. `onEnd` runs once
// when the change is over (already with isTransiting() false); an instant
// effector calls it before transitionScenes returns. Arguments for the end
// are bound into `onEnd`.
class ITransitionEffector : public runtime::EventDispatcher, public virtual IDestroyable {
public:
    using EndCallback = std::function<void()>;

    virtual void transitionScenes(std::shared_ptr<IScene> source, std::shared_ptr<IScene> target,
                                  EndCallback onEnd = {}) = 0;
    // Called once per displayed frame while the change runs.
    virtual void step() = 0;
    virtual bool isTransiting() const = 0;
    virtual std::shared_ptr<IScene> sourceScene() const = 0;
    virtual std::shared_ptr<IScene> targetScene() const = 0;
};

}  // namespace cranix
