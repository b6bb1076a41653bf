/*
 * Disconnects a scene's navigation listeners; repeated destroy() calls return at once.
 */
#include "cranix/scene/SceneSignals.h"

namespace cranix {

void SceneSignals::destroy() {
    if (!sceneNavigationSignal) return;
    sceneNavigationSignal->removeAll();
    sceneNavigationSignal.reset();
}

}  // namespace cranix
