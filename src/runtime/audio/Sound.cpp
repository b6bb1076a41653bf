/*
 * Wraps sample vectors in shared constant storage and hands playback to the current audio system.
 */
#include "runtime/audio/Sound.h"

#include "runtime/audio/AudioFormat.h"
#include "runtime/audio/AudioSystem.h"

namespace runtime {

Sound::Sound(Samples interleaved) {
    // Five samples become four, two whole frames, so a reader of pairs never meets half a frame.
    if (interleaved.size() % 2) interleaved.pop_back();
    samples_ = std::make_shared<const Samples>(std::move(interleaved));
}

Sound Sound::fromMono(Samples mono) {
    Sound sound;
    sound.samples_ = std::make_shared<const Samples>(std::move(mono));
    sound.channels_ = 1;
    return sound;
}

double Sound::lengthMs() const { return AudioFormat::framesToMs(static_cast<int64_t>(numFrames())); }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) const {
    return AudioSystem::current().play(*this, startMs, loops, transform);
}

}  // namespace runtime
