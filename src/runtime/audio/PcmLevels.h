#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace runtime {

// Peak and RMS levels of a span of interleaved stereo frames.
struct PcmLevels {
    double leftPeak = 0, rightPeak = 0;
    double leftRms = 0, rightRms = 0;

    // Frames [fromFrame, toFrame) of `interleaved`, clipped to its length.
    static PcmLevels measure(const std::vector<float>& interleaved, size_t fromFrame = 0,
                             size_t toFrame = std::numeric_limits<size_t>::max());
};

}  // namespace runtime
