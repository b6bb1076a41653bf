/*
 * Picks the results voice-over by score. The score goes into the voice filter during init and
 * activation plays through that filter, so a score that changes in between has no effect on the
 * choice.
 */
#include "app/audio/ResultsAudioController.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/audio/AudioPlaybackManager.h"

namespace app {

ResultsAudioController::ResultsAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer,
                                               std::string subChannelID, std::shared_ptr<BixNunaConfig> config)
    : cranix::SceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID)),
      config(std::move(config)) {}

void ResultsAudioController::init() {
    cranix::SceneAudioController::init();
    const auto player = config ? config->playerModel() : nullptr;
    // Without a configuration or a player model the result counts as 0.
    _voxFilter->setTest(RESULT, static_cast<int>(player ? player->score() : 0));
}

void ResultsAudioController::activate() {
    cranix::SceneAudioController::activate();
    if (_playbackManager) _playbackManager->playOutroVox(true, {}, _voxFilter);
}

void ResultsAudioController::destroy() {
    config.reset();
    cranix::SceneAudioController::destroy();
}

}  // namespace app
