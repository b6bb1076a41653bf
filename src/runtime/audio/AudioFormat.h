#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace runtime {

// The one output format of the mixer: 48 kHz interleaved stereo float, so a
// millisecond is exactly 48 frames and whole-millisecond positions are exact.
struct AudioFormat {
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int64_t kFramesPerMs = kSampleRate / 1000;

    static double framesToMs(int64_t frames) { return static_cast<double>(frames) / kFramesPerMs; }
    // Rounds to the nearest frame; negative and NaN give 0, huge values are
    // capped far beyond any sound.
    static int64_t msToFrames(double ms) {
        if (!(ms > 0)) return 0;
        return static_cast<int64_t>(std::llround(std::min(ms, 1e12) * kFramesPerMs));
    }
    // Whole milliseconds needed to cover `frames` (rounded up).
    static int64_t framesToWholeMsCeil(int64_t frames) { return (frames + kFramesPerMs - 1) / kFramesPerMs; }
};

}  // namespace runtime
