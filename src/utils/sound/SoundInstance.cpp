/*
 * Drives one runtime sound channel through play, pause, resume and stop, calling the base class as
 * part of each change. play() and resume() both get their channel from startPlayback(), which
 * turns a failure into null, while play() and stop() release the old one through dropPlayback().
 * An endless sound is a chain of plays, each started when the one before completes.
 */
#include "utils/sound/SoundInstance.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "utils/log/Debug.h"

namespace utils {

SoundInstance::SoundInstance(std::string id, std::optional<runtime::Sound> sound, double vol, double volmult,
                             int loop, double pan, double offset, Callback onstart, Callback oncomplete,
                             std::shared_ptr<AudioSubtitleData> subtitleData)
    : BaseSoundInstance(std::move(id), vol, volmult, loop, pan, offset, std::move(onstart), std::move(oncomplete),
                        std::move(subtitleData)),
      soundObj_(std::move(sound)) {}

bool SoundInstance::play() {
    dropPlayback();
    infinitePlayBack_ = loop_ < 0;
    // A loop of -1 asks for 0 repeats here; handleSoundComplete() calls play() again to go on from
    // offset_.
    soundChannel_ = startPlayback(offset_, infinitePlayBack_ ? 0 : loop_);
    if (!soundChannel_) return false;
    addChannelListeners();
    return BaseSoundInstance::play();
}

void SoundInstance::pause() {
    if (isPaused_) return;
    if (soundChannel_) {
        // A position of 1234.7 is stored as 1234. The stopped channel is kept, since resume()
        // restarts the sound only if there is one.
        playbackProgress_ = static_cast<int64_t>(std::max(0.0, std::floor(soundChannel_->position())));
        soundChannel_->stop();
    }
    BaseSoundInstance::pause();
}

void SoundInstance::resume() {
    if (!isPaused_) return;
    if (soundChannel_) {
        // A repeating sound starts over with its whole loop count; an endless
        // one plays once from here and then repeats from its offset.
        if (loop_ > 1) playbackProgress_ = 0;
        removeChannelListeners();
        soundChannel_ = startPlayback(static_cast<double>(playbackProgress_), loop_);
        addChannelListeners();
    }
    BaseSoundInstance::resume();
}

void SoundInstance::stop() {
    // Cleared by hand, because progress() returns the last stored value once the channel is gone.
    progress_ = 0;
    dropPlayback();
    BaseSoundInstance::stop();
}

void SoundInstance::updateTransform() {
    BaseSoundInstance::updateTransform();
    if (soundChannel_) soundChannel_->setSoundTransform(soundTransform_);
}

double SoundInstance::progress() {
    if (soundChannel_) {
        const double len = length();
        // Position 1500 in a sound of length 6000 gives 0.25; a zero length gives 0 instead of a
        // division.
        progress_ = len > 0 ? std::clamp(position() / len, 0.0, 1.0) : 0.0;
    }
    return progress_;
}

double SoundInstance::position() const {
    const double len = length();
    if (!soundChannel_ || len <= 0) return 0;
    // Folds the channel's position into one pass: 7500 in a sound of length 3000 reads as 1500.
    return std::fmod(soundChannel_->position(), len);
}

double SoundInstance::length() const {
    return soundChannel_ && soundObj_ ? soundObj_->lengthMs() : 0;
}

void SoundInstance::handleSoundComplete() {
    if (infinitePlayBack_) {
        play();
        return;
    }
    BaseSoundInstance::handleSoundComplete();
}

std::shared_ptr<runtime::SoundChannel> SoundInstance::startPlayback(double fromMs, int repeats) {
    try {
        if (!soundObj_) throw std::runtime_error("no sound object");
        return soundObj_->play(fromMs, repeats, soundTransform_);
    } catch (const std::exception&) {
        Debug::log("Warning: Sound failed to play (", id_, ")");
        return nullptr;
    }
}

void SoundInstance::dropPlayback() {
    if (!soundChannel_) return;
    // Listeners go first, so stopping the old channel cannot be taken for the sound's own end.
    removeChannelListeners();
    soundChannel_->stop();
    soundChannel_.reset();
}

}  // namespace utils
