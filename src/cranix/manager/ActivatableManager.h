#pragma once

#include "cranix/manager/AbstractManager.h"
#include "cranix/manager/IActivatable.h"

namespace cranix {

// Activates and deactivates what it holds on every call; it keeps no state.
class ActivatableManager : public AbstractManager<IActivatable>, public virtual IActivatable {
public:
    void activate() override;
    void deactivate() override;
};

}  // namespace cranix
