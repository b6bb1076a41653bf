/*
 * Sends transition sounds through one replaceable function that the whole process shares.
 */
#include "cranix/scene/TransitionSound.h"

#include <utility>

#include "utils/sound/SoundManager.h"

namespace cranix {

namespace {

void playOnSoundManager(const std::string& soundRef, const std::string& channel) {
    utils::SoundManager::playSoundOnChannel(soundRef, channel);
}

// A function-local static is built on first use, so callers need no set-up beforehand.
TransitionSound::Player& installed() {
    static TransitionSound::Player player = playOnSoundManager;
    return player;
}

}  // namespace

TransitionSound::Player TransitionSound::setPlayer(Player player) {
    // The exchange hands the old player back, so a caller can restore it later.
    return std::exchange(installed(), std::move(player));
}

void TransitionSound::play(const std::string& soundRef, const std::string& channel) {
    // A copy: the player may install another while it runs.
    if (const auto player = installed()) player(soundRef, channel);
}

void TransitionSound::reset() { installed() = playOnSoundManager; }

}  // namespace cranix
