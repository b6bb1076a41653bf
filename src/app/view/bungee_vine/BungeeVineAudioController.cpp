/*
 * Turns the game's notifiers into effects and voice-over, and runs the chain from intro to
 * instructions to idle prompt. activate() sets the player test on the filter, starts the intro and
 * the music, and subscribes to the view's notifier bundle; deactivate() unsubscribes again. The
 * voice-over calls for intro, instructions, prompts and swings share one filter object, so a test
 * set for one of them is also there for the next. The bundle pointer is taken at construction, so
 * the controller can still unsubscribe after the view has let go of its own pointer.
 */
#include "app/view/bungee_vine/BungeeVineAudioController.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/bungee_vine/BungeeVineGameView.h"
#include "app/view/bungee_vine/interfaces/BungeeSignalsBundle.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/TimeoutManager.h"

namespace app {

BungeeVineAudioController::BungeeVineAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer,
                                                     std::string subChannelID, const BungeeVineGameView& view,
                                                     std::shared_ptr<BixNunaConfig> config)
    : SceneAudioController(key, std::move(assets), std::move(viewContainer), std::move(subChannelID)),
      config_(std::move(config)),
      signals_(view.signalsBundle) {}

void BungeeVineAudioController::activate() {
    if (isDestroyed()) return;
    SceneAudioController::activate();
    // A missing configuration or player model counts as a single player.
    bool single = !config_ || !config_->playerModel() || config_->playerModel()->isSinglePlayer();
    _voxFilter->setTest("singlePlayer", single);
    // The callback holds the controller weakly, so an intro that ends after its release does
    // nothing and a running intro doesn't keep it alive.
    std::weak_ptr<SceneAudioController> weak = weak_from_this();
    _playbackManager->playIntroVox(
        true,
        [weak] {
            if (auto self = std::static_pointer_cast<BungeeVineAudioController>(weak.lock())) self->onIntroComplete();
        },
        _voxFilter);
    _playbackManager->playMusic(cranix::AudioPlaybackManager::MUSIC);
    listen();
}

void BungeeVineAudioController::onIntroComplete() {
    if (isDestroyed()) return;
    _playbackManager->playInstructionVox(true, {}, _voxFilter);
    // The idle timer restarts as the instructions are started, not when they end, as no completion
    // callback is passed above.
    timeoutManager->restartTimer();
}

void BungeeVineAudioController::listen() {
    // The flag keeps a second activation without a deactivation from adding the handlers twice,
    // which would play each effect twice and count each release twice.
    if (listening_ || !signals_) return;
    listening_ = true;
    auto self = std::static_pointer_cast<BungeeVineAudioController>(shared_from_this());
    signals_->paintMarker.add(self, &BungeeVineAudioController::handlePaintMarkerSignal);
    signals_->paintDipSignal.add(self, &BungeeVineAudioController::handlePaintDipSignal);
    signals_->releaseSignal.add(self, &BungeeVineAudioController::handleRelease);
    signals_->directionSwitch.add(self, &BungeeVineAudioController::handleDirectionSwitch);
    signals_->slothWarning.add(self, &BungeeVineAudioController::handleSlothWarningSignal);
}

void BungeeVineAudioController::stopListening() {
    if (!listening_ || !signals_) return;
    listening_ = false;
    signals_->paintMarker.removeAllOf(this);
    signals_->paintDipSignal.removeAllOf(this);
    signals_->releaseSignal.removeAllOf(this);
    signals_->directionSwitch.removeAllOf(this);
    signals_->slothWarning.removeAllOf(this);
}

void BungeeVineAudioController::deactivate() {
    SceneAudioController::deactivate();
    stopListening();
}

cranix::SceneAudioController::FilterPtr BungeeVineAudioController::updateVoxFilter() {
    // Refreshed just before use, because drawCounter_ grows between prompts and the filter keeps
    // the number it was last given.
    _voxFilter->setTest("releaseCount", drawCounter_);
    return _voxFilter;
}

void BungeeVineAudioController::onTimeout(runtime::Event&) {
    if (isDestroyed()) return;
    _playbackManager->playTimeoutVox(false, {}, updateVoxFilter());
}

void BungeeVineAudioController::handlePaintMarkerSignal() { _playbackManager->playSFX(PAINTING); }

void BungeeVineAudioController::handlePaintDipSignal(uint32_t, runtime::Point) {
    _playbackManager->playSFX(PAINT_BUCKET);
}

void BungeeVineAudioController::handleRelease(const std::shared_ptr<BungeePaletteZone>& pot) {
    // A release without a pot still bounces but doesn't count; the counter isn't reset on
    // activation, so it runs on for the controller's lifetime.
    if (pot) ++drawCounter_;
    _playbackManager->playSFX(BOUNCE);
}

void BungeeVineAudioController::handleDirectionSwitch(bool up, const std::string& name) {
    _voxFilter->setTest("char", name);
    _voxFilter->setTest("up", up);
    _playbackManager->playVox(SWINGING, false, {}, updateVoxFilter());
}

void BungeeVineAudioController::handleSlothWarningSignal() {
    // Whatever voice is speaking is stopped first, so that the warning takes its place.
    _playbackManager->stopVox(0);
    _playbackManager->playVox(WARNING, true);
}

}  // namespace app
