/*
 * Turns volume and pan into a gain for each side; panning lowers the far side and never boosts the
 * near one.
 */
#include "runtime/audio/SoundTransform.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {
// The NaN test comes first because clamp would pass NaN on; a NaN volume thus mutes, a NaN pan
// centres.
double clampOrZero(double v, double lo, double hi) { return std::isnan(v) ? 0.0 : std::clamp(v, lo, hi); }
}  // namespace

double SoundTransform::leftGain() const {
    // Volume 0.8 with pan 0.5 gives 0.4 here and 0.8 on the right.
    return clampOrZero(volume, 0.0, 1.0) * std::min(1.0, 1.0 - clampOrZero(pan, -1.0, 1.0));
}

double SoundTransform::rightGain() const {
    return clampOrZero(volume, 0.0, 1.0) * std::min(1.0, 1.0 + clampOrZero(pan, -1.0, 1.0));
}

}  // namespace runtime
