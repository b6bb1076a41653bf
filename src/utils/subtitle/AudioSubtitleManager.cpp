/*
 * Polls one playing sound and sends the cue for its current position. Setting a sound starts the
 * polling timer; completion, stop, replacement or destruction goes through forget, which ends it.
 * A cue is sent again on each tick for as long as it applies.
 */
#include "utils/subtitle/AudioSubtitleManager.h"

#include <cmath>

namespace utils {

AudioSubtitleManager::AudioSubtitleManager(int mainClock, int /*flushClock*/) : mainTimer_(mainClock) {
    mainTimer_.tick.add(this, &AudioSubtitleManager::update);
}

AudioSubtitleManager::~AudioSubtitleManager() { forget(); }

void AudioSubtitleManager::setSubtitledSound(const SoundInstancePtr& tSoundInst,
                                             std::shared_ptr<AudioSubtitleData> tSubtitleData) {
    // Must run before soundInst_ is overwritten, since forget needs the old sound to remove its
    // listener.
    forget();
    soundInst_ = tSoundInst;
    subtitleData_ = std::move(tSubtitleData);
    if (tSoundInst) {
        soundListener_ = tSoundInst->soundEvent().add([this](const SoundEvent& event) {
            if (event.is(SoundEvent::COMPLETE) || event.is(SoundEvent::STOP)) forget();
        });
    }
    update();
    mainTimer_.start();
}

void AudioSubtitleManager::update() {
    auto sound = soundInst_.lock();
    if (!sound || !subtitleData_ || sound->isPaused()) return;
    auto cue = subtitleData_->getSubtitleCueByProgress(sound->progress());
    // Cues timed by fraction win; the millisecond lookup runs only when none of them applies.
    if (!cue) cue = subtitleData_->getSubtitleCueByTime(static_cast<int>(std::floor(sound->position())));
    if (cue) dispatchSubtitleEvent(SubtitleEvent(cue));
}

void AudioSubtitleManager::forget() {
    mainTimer_.reset();
    if (auto sound = soundInst_.lock()) sound->soundEvent().remove(soundListener_);
    soundInst_.reset();
    subtitleData_.reset();
}

}  // namespace utils
