#pragma once

#include <cstdint>
#include <vector>

#include "runtime/audio/Envelope.h"

namespace runtime {

enum class Waveform { Sine, Square, Triangle, Saw };

// A description of a synthesised stand-in sound; SoundSynth::make turns it
// into a Sound of exactly `durationMs`.
struct SoundRecipe {
    enum class Kind {
        Silence,
        Tone,    // frequencies[0]
        Chord,   // every frequency at once
        Chirp,   // sweeps from frequencies[0] to frequencies[1]
        Noise,   // a seeded noise burst
        Melody,  // frequencies one after another in equal parts, 0 a rest
        Babble,  // pitched syllables around frequencies[0] (a voice), seeded
    };

    Kind kind = Kind::Tone;
    double durationMs = 0;
    std::vector<double> frequencies{};
    double amplitude = 0.5;
    Waveform waveform = Waveform::Sine;
    Envelope envelope{};  // over the whole sound; per note for Melody
    uint64_t seed = 0;
};

}  // namespace runtime
