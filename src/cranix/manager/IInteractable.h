#pragma once

namespace cranix {

// Something that takes or refuses touch, pointer and keyboard input.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void enableInteraction() = 0;
    virtual void disableInteraction() = 0;
    virtual bool isInteractable() const = 0;
};

}  // namespace cranix
