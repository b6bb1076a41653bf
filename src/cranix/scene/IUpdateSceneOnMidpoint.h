#pragma once

namespace cranix {

// Marks an effector that sends "TransitionEvent.MIDPOINT" at its middle: the
// scene manager then swaps the two scenes on its surface there instead of
// showing both from the start.
class IUpdateSceneOnMidpoint {
public:
    virtual ~IUpdateSceneOnMidpoint() = default;
    virtual void transitionMidPoint() = 0;
};

}  // namespace cranix
