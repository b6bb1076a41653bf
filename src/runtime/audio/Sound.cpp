#include "runtime/audio/Sound.h"

#include "runtime/audio/AudioFormat.h"
#include "runtime/audio/AudioSystem.h"

namespace runtime {

Sound::Sound(Samples interleaved) {
    if (interleaved.size() % 2) interleaved.pop_back();
    samples_ = std::make_shared<const Samples>(std::move(interleaved));
}

Sound Sound::fromMono(const std::vector<float>& mono) {
    Samples stereo;
    stereo.reserve(mono.size() * 2);
    for (float s : mono) {
        stereo.push_back(s);
        stereo.push_back(s);
    }
    return Sound(std::move(stereo));
}

double Sound::lengthMs() const { return AudioFormat::framesToMs(static_cast<int64_t>(numFrames())); }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) const {
    return AudioSystem::current().play(*this, startMs, loops, transform);
}

}  // namespace runtime
