/*
 * Computes the gain of a note at one moment from its attack, decay, sustain and release.
 */
#include "runtime/audio/Envelope.h"

#include <algorithm>

namespace runtime {

double Envelope::gainAt(double atMs, double durationMs) const {
    if (atMs < 0 || atMs >= durationMs) return 0.0;
    double attack = std::max(0.0, attackMs), release = std::max(0.0, releaseMs);
    // An attack of 60 and a release of 40 in a note of 50 are scaled by 0.5 to 30 and 20.
    if (attack + release > durationMs) {
        const double scale = durationMs / (attack + release);
        attack *= scale;
        release *= scale;
    }
    const double level = std::clamp(sustain, 0.0, 1.0);
    double gain;
    if (atMs < attack) {
        gain = atMs / attack;
    } else if (atMs < attack + decayMs) {
        gain = 1.0 - (1.0 - level) * (atMs - attack) / decayMs;
    } else {
        gain = level;
    }
    const double untilEnd = durationMs - atMs;
    // The release multiplies the gain, so it fades from whatever level the note has, even in
    // mid-decay.
    if (release > 0 && untilEnd < release) gain *= untilEnd / release;
    return gain;
}

}  // namespace runtime
