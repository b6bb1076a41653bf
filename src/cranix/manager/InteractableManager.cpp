/*
 * Fans a switch out to the held objects and flips its own flag afterwards, so during the fan-out
 * isInteractable() still reports the old state.
 */
#include "cranix/manager/InteractableManager.h"

namespace cranix {

void InteractableManager::enableInteraction() {
    if (isInteractable_) return;
    fanOut([](IInteractable& obj) { obj.enableInteraction(); });
    isInteractable_ = true;
}

void InteractableManager::disableInteraction() {
    if (!isInteractable_) return;
    fanOut([](IInteractable& obj) { obj.disableInteraction(); });
    isInteractable_ = false;
}

}  // namespace cranix
