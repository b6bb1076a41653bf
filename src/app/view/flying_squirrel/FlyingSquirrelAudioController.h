#pragma once

#include <memory>
#include <string>

#include "app/audio/ScrollerGameSceneAudioController.h"

namespace app {

class FlyingSquirrelGameController;

// The flying squirrel's sounds, over those both side-scrollers share: each
// pickup contact (knocked loose, caught) sounds and restarts the idle
// prompt, with praise now and then; a catch and a miss have their effects;
// an obstacle's effect (by its "type") and, on a bush, Bix's noise play
// only while no obstacle effect still sounds; boosts add Bix's cry, and
// Nuna's panting is heard as she runs.
class FlyingSquirrelAudioController : public ScrollerGameSceneAudioController {
public:
    static constexpr double PICKUP_PRAISE_CHANCE = 0.1;
    static constexpr double CATCH_PRAISE_CHANCE = 0.1;
    static constexpr double BUSH_NOISE_CHANCE = 0.5;

    FlyingSquirrelAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
                                  std::shared_ptr<FlyingSquirrelGameController> gameController,
                                  std::shared_ptr<BixNunaConfig> config);

protected:
    void init() override;
    // Replaces the shared reaction: the instructions stay due.
    void onCollectableCollected() override;
    void onObstacleHit(const std::string& name) override;
    void onBoostHit() override;

private:
    void onCollectableCaught();
    void onCollectableMissed();
    void onNunaPanting();
};

}  // namespace app
