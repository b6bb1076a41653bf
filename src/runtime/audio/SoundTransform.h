#pragma once

namespace runtime {

// Volume (0 silent .. 1 full) and pan (-1 left .. 1 right) of a playing sound
// or of the whole mix. Values outside the ranges are kept as given and
// clamped only where gains are computed.
struct SoundTransform {
    double volume = 1.0;
    double pan = 0.0;

    // Balance law without a centre boost: pan 0 leaves both sides at the
    // volume, pan -1 silences the right side, pan 1 the left side.
    double leftGain() const;
    double rightGain() const;

    bool operator==(const SoundTransform&) const = default;
};

}  // namespace runtime
