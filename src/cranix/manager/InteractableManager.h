#pragma once

#include "cranix/manager/AbstractManager.h"
#include "cranix/manager/IInteractable.h"

namespace cranix {

// Switches interaction on and off for what it holds, only when its own state
// changes. It starts enabled and leaves a newcomer in the state it has.
class InteractableManager : public AbstractManager<IInteractable>, public virtual IInteractable {
public:
    void enableInteraction() override;
    void disableInteraction() override;
    bool isInteractable() const override { return isInteractable_; }

protected:
    bool isInteractable_ = true;
};

}  // namespace cranix
