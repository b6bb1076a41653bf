/*
 * Turns the feeding game's signals into sound. init() subscribes to the manager, and each handler
 * stores the character or reaction it was given before asking the playback manager for a sound.
 * updateVoxFilter() then copies both stored values into the shared filter, so the choice of sound
 * depends on the latest signals. destroy() lets go of the manager before the base class cleans up.
 */
#include "app/view/teatime_table/components/TeatimeTableFeedingAudioController.h"

#include "app/view/teatime_table/components/FeedingGameManager.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/TimeoutManager.h"

namespace app {

using Self = TeatimeTableFeedingAudioController;

TeatimeTableFeedingAudioController::TeatimeTableFeedingAudioController(Key key, AssetsPtr assets,
                                                                       ContainerPtr viewContainer,
                                                                       std::string subChannelID,
                                                                       std::shared_ptr<FeedingGameManager> manager)
    : SceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID)),
      manager_(std::move(manager)) {}

// Subscribing happens here rather than in the constructor because shared_from_this() needs an
// object that a shared_ptr already owns. Without a manager the scene still gets its idle delay.
void TeatimeTableFeedingAudioController::init() {
    SceneAudioController::init();
    if (manager_) {
        const auto self = std::static_pointer_cast<Self>(shared_from_this());
        manager_->eatingStartedSignal->add(self, &Self::handleEatingStarted);
        manager_->eatingEndedSignal->add(self, &Self::handleEatingEnded);
        manager_->characterReactingSignal->add(self, &Self::handleReacting);
        manager_->monkeyNoiseSignal->add(self, &Self::handleNoise);
        manager_->plateSignal->add(self, &Self::handlePlate);
    }
    timeoutManager->setDelay(IDLE_DELAY_MS);
}

void TeatimeTableFeedingAudioController::activate() {
    if (isDestroyed()) return;
    SceneAudioController::activate();
    _playbackManager->playMusic(cranix::AudioPlaybackManager::MUSIC);
    // The intro is skipped only if a manager exists and reports a character eating; with no
    // manager it plays.
    if (!manager_ || !manager_->isCharacterEating()) _playbackManager->playIntroVox(true);
}

// Both tests are written on every call, so an eating effect is also filtered by the last reaction,
// which is an empty string until the first one arrives.
cranix::SceneAudioController::FilterPtr TeatimeTableFeedingAudioController::updateVoxFilter() {
    _voxFilter->setTest("character", activeCharacter_);
    _voxFilter->setTest("reaction", reaction_);
    return _voxFilter;
}

void TeatimeTableFeedingAudioController::handleEatingStarted(std::string character) {
    activeCharacter_ = character;
    _playbackManager->playSFX("character_eating", updateVoxFilter());
}

void TeatimeTableFeedingAudioController::handleEatingEnded(std::string character) {
    activeCharacter_ = character;
    // The stop has to come before the finishing effect is started, or it could silence that effect
    // as well.
    _playbackManager->stopSfx();
    _playbackManager->playSFX("character_finishing", updateVoxFilter());
}

void TeatimeTableFeedingAudioController::handleReacting(std::string character, std::string reaction) {
    activeCharacter_ = character;
    reaction_ = reaction;
    _playbackManager->playVox("result", true, {}, updateVoxFilter());
}

void TeatimeTableFeedingAudioController::handleNoise(std::string soundID) { _playbackManager->playSFX(soundID); }

void TeatimeTableFeedingAudioController::handlePlate() { _playbackManager->playSFX("plate"); }

void TeatimeTableFeedingAudioController::destroy() {
    manager_.reset();
    SceneAudioController::destroy();
}

}  // namespace app
