/*
 * Passes each call on to the held objects in registration order, repeated calls included.
 */
#include "cranix/manager/ActivatableManager.h"

namespace cranix {

void ActivatableManager::activate() {
    fanOut([](IActivatable& obj) { obj.activate(); });
}

void ActivatableManager::deactivate() {
    fanOut([](IActivatable& obj) { obj.deactivate(); });
}

}  // namespace cranix
