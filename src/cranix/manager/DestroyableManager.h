#pragma once

#include "cranix/manager/AbstractManager.h"

namespace cranix {

// Destroys what it holds, in registration order, then unregisters it all.
class DestroyableManager : public AbstractManager<IDestroyable> {
public:
    void destroy() override;
};

}  // namespace cranix
