/*
 * Writes a navigation request as one line of text; SceneManager::gotoScene passes requests to its
 * log.
 */
#include "cranix/scene/NavigationParams.h"

#include "cranix/scene/ITransitionEffector.h"
#include "utils/log/TextForm.h"

namespace cranix {

std::string NavigationParams::toString() const {
    return "sceneID " + sceneID + " overrideTransitionEffector " + utils::TextForm::of(overrideTransitionEffector) +
           " autoActivate " + (autoActivate ? "true" : "false");
}

}  // namespace cranix
