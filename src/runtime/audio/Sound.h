#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/audio/SoundTransform.h"

namespace runtime {

class SoundChannel;

// Decoded sound data: 48 kHz float PCM, interleaved stereo or mono (one
// sample a frame, heard alike on both sides, half the memory), shared and
// never changed after construction, so copies are cheap and the mixer can
// read it from the device thread. An empty sound has length 0.
class Sound {
public:
    using Samples = std::vector<float>;

    Sound() = default;
    // `interleaved` holds left/right pairs; a trailing odd sample is dropped.
    explicit Sound(Samples interleaved);
    // Kept mono.
    static Sound fromMono(Samples mono);

    size_t numFrames() const { return samples_ ? samples_->size() / static_cast<size_t>(channels_) : 0; }
    // 2 for interleaved stereo, 1 for mono.
    int channels() const { return channels_; }
    double lengthMs() const;
    bool empty() const { return numFrames() == 0; }
    const std::shared_ptr<const Samples>& samples() const { return samples_; }

    // Plays through the current audio system from `startMs`; `loops` above 1
    // plays that many times in a row from `startMs`, anything else once.
    // Answers an empty pointer when no channel can be had.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {}) const;

private:
    std::shared_ptr<const Samples> samples_;
    int channels_ = 2;
};

}  // namespace runtime
