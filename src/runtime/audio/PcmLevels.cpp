/*
 * Finds the largest absolute sample and the root mean square of each side in a single pass over
 * the chosen frames.
 */
#include "runtime/audio/PcmLevels.h"

#include <algorithm>
#include <cmath>

namespace runtime {

PcmLevels PcmLevels::measure(const std::vector<float>& interleaved, size_t fromFrame, size_t toFrame) {
    PcmLevels levels;
    toFrame = std::min(toFrame, interleaved.size() / 2);
    // An empty or reversed span answers all zeros, so n below is at least 1 when it divides.
    if (fromFrame >= toFrame) return levels;
    double sumL = 0, sumR = 0;
    for (size_t i = fromFrame; i < toFrame; ++i) {
        const double l = interleaved[2 * i], r = interleaved[2 * i + 1];
        levels.leftPeak = std::max(levels.leftPeak, std::fabs(l));
        levels.rightPeak = std::max(levels.rightPeak, std::fabs(r));
        sumL += l * l;
        sumR += r * r;
    }
    const double n = static_cast<double>(toFrame - fromFrame);
    levels.leftRms = std::sqrt(sumL / n);
    levels.rightRms = std::sqrt(sumR / n);
    return levels;
}

}  // namespace runtime
