#pragma once

namespace runtime {

// Attack-decay-sustain-release gain of one note, in milliseconds. The
// release ends the note; when attack and release do not fit in a note they
// shrink in proportion.
struct Envelope {
    double attackMs = 5;
    double decayMs = 0;
    double sustain = 1;  // level held after the decay, 0..1
    double releaseMs = 20;

    // Gain (0..1) at `atMs` into a note of `durationMs`.
    double gainAt(double atMs, double durationMs) const;

    static Envelope percussive(double decayMs) { return {2, decayMs, 0, 10}; }
};

}  // namespace runtime
