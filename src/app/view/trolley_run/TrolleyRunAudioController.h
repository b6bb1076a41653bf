#pragma once

#include <memory>
#include <string>

#include "app/audio/ScrollerGameSceneAudioController.h"

namespace app {

// The trolley run's sounds, over those both side-scrollers share: a pickup
// sound (a pickup during the intro cancels the instructions); an obstacle's
// crash by its "type" with the friends' cries (a rustle for a bush), only
// while no crash still sounds; each push of the trolley rolls and grunts.
class TrolleyRunAudioController : public ScrollerGameSceneAudioController {
public:
    using ScrollerGameSceneAudioController::ScrollerGameSceneAudioController;

protected:
    void onCollectableCollected() override;
    void onObstacleHit(const std::string& name) override;
    void onBoostHit() override;
};

}  // namespace app
