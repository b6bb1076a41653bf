/*
 * Adds the trolley's own effects after the shared handling of a pickup, a crash or a push; a
 * pickup refreshes the voice filter, while a crash uses the stored one.
 */
#include "app/view/trolley_run/TrolleyRunAudioController.h"

namespace app {

void TrolleyRunAudioController::onCollectableCollected() {
    ScrollerGameSceneAudioController::onCollectableCollected();
    playEffect("pickup", updateVoxFilter());
}

void TrolleyRunAudioController::onObstacleHit(const std::string& name) {
    ScrollerGameSceneAudioController::onObstacleHit(name);
    // A crash that still sounds blocks the cries as well as the new crash.
    if (isDestroyed() || !silent("collide")) return;
    playEffect("collide", _voxFilter);
    if (name == "bush") {
        playEffect("monkeySFXBush", _voxFilter);
    } else {
        playEffect("monkeySFXObstacleNuna", _voxFilter);
        playEffect("monkeySFXObstacleBix", _voxFilter);
    }
}

void TrolleyRunAudioController::onBoostHit() {
    ScrollerGameSceneAudioController::onBoostHit();
    playEffect("trolleySFXPush");
    playEffect("monkeySFXPush");
}

}  // namespace app
