/*
 * Follows and controls one voice in a device's mixer, holding the device only weakly. While live_
 * is set, reads go through refresh, which copies the voice's state into the cached fields. Once
 * stop, markEnded or a vanished device clears it, the cached position no longer changes.
 */
#include "runtime/audio/SoundChannel.h"

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/AudioFormat.h"

namespace runtime {

SoundChannel::SoundChannel(std::weak_ptr<AudioDevice> device, Mixer::VoiceId voice, Sound sound, double startMs,
                           int64_t totalFrames, SoundTransform transform)
    : device_(std::move(device)),
      voice_(voice),
      sound_(std::move(sound)),
      startMs_(startMs),
      totalFrames_(totalFrames),
      transform_(transform),
      position_(startMs) {}

double SoundChannel::position() const {
    refresh();
    return position_;
}

double SoundChannel::leftPeak() const {
    refresh();
    return live_ ? leftPeak_ : 0.0;
}

double SoundChannel::rightPeak() const {
    refresh();
    return live_ ? rightPeak_ : 0.0;
}

void SoundChannel::stop() {
    if (!live_) return;
    // Must come before the voice is removed and live_ is cleared, since refresh could not read the
    // final position afterwards.
    refresh();
    live_ = false;
    if (auto device = device_.lock()) device->mixer().remove(voice_);
}

void SoundChannel::setSoundTransform(SoundTransform transform) {
    transform_ = transform;
    if (!live_) return;
    if (auto device = device_.lock()) {
        device->catchUp();
        device->mixer().setTransform(voice_, transform);
    }
}

void SoundChannel::markEnded() {
    if (!live_) return;
    // Worked out from the full length, without asking the mixer: a start at 500 ms and 48000
    // frames give 1500.
    position_ = startMs_ + AudioFormat::framesToMs(totalFrames_);
    live_ = false;
}

// Reads the voice's progress; a play whose device has gone stops where it was.
void SoundChannel::refresh() const {
    if (!live_) return;
    auto device = device_.lock();
    if (!device) {
        live_ = false;
        return;
    }
    device->catchUp();
    // When the mixer no longer knows the id, the last cached values stay.
    if (auto state = device->mixer().state(voice_)) apply(*state);
}

void SoundChannel::apply(const Mixer::State& state) const {
    position_ = startMs_ + AudioFormat::framesToMs(state.framesPlayed);
    leftPeak_ = state.leftPeak;
    rightPeak_ = state.rightPeak;
}

}  // namespace runtime
