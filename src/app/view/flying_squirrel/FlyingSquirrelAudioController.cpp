#include "app/view/flying_squirrel/FlyingSquirrelAudioController.h"

#include "app/view/flying_squirrel/FlyingSquirrelGameController.h"
#include "cranix/audio/AudioPlaybackManager.h"

namespace app {

FlyingSquirrelAudioController::FlyingSquirrelAudioController(
    Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
    std::shared_ptr<FlyingSquirrelGameController> gameController, std::shared_ptr<BixNunaConfig> config)
    : ScrollerGameSceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID),
                                       std::move(gameController), std::move(config)) {}

void FlyingSquirrelAudioController::init() {
    ScrollerGameSceneAudioController::init();
    const auto game = std::dynamic_pointer_cast<FlyingSquirrelGameController>(gameController);
    if (!game) return;
    const std::weak_ptr<FlyingSquirrelAudioController> weak =
        std::static_pointer_cast<FlyingSquirrelAudioController>(shared_from_this());
    if (game->collectableCaughtSignal)
        game->collectableCaughtSignal->add([weak] { if (auto me = weak.lock()) me->onCollectableCaught(); });
    if (game->collectableMissedSignal)
        game->collectableMissedSignal->add([weak] { if (auto me = weak.lock()) me->onCollectableMissed(); });
    if (game->nunaPantingSignal) game->nunaPantingSignal->add([weak] { if (auto me = weak.lock()) me->onNunaPanting(); });
}

void FlyingSquirrelAudioController::onCollectableCollected() {
    if (isDestroyed()) return;
    playEffect("collectable_collected", updateVoxFilter());
    restartIdle();
    if (chance(PICKUP_PRAISE_CHANCE)) _playbackManager->playCorrectVox(false, {}, _voxFilter);
}

void FlyingSquirrelAudioController::onObstacleHit(const std::string& name) {
    ScrollerGameSceneAudioController::onObstacleHit(name);
    if (isDestroyed() || !silent("obstacle_hit")) return;
    playEffect("obstacle_hit", _voxFilter);
    if (chance(BUSH_NOISE_CHANCE)) playEffect("FS_Bix_Fly_bush_hit", _voxFilter);
}

void FlyingSquirrelAudioController::onBoostHit() {
    ScrollerGameSceneAudioController::onBoostHit();
    playEffect("FS_MonkeyNoiseVoxBoost");
}

void FlyingSquirrelAudioController::onCollectableCaught() {
    if (isDestroyed()) return;
    playEffect("collectable_caught", updateVoxFilter());
    if (chance(CATCH_PRAISE_CHANCE)) _playbackManager->playVox("caught", false);
}

void FlyingSquirrelAudioController::onCollectableMissed() { playEffect("collectable_missed", updateVoxFilter()); }

void FlyingSquirrelAudioController::onNunaPanting() { playEffect("panting", _voxFilter); }

}  // namespace app
