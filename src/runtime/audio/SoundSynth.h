#pragma once

#include <cstdint>
#include <vector>

#include "runtime/audio/Envelope.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundRecipe.h"

namespace runtime {

// Synthesised stand-in sounds. Every one is exactly the requested length
// (rounded to the nearest 1/48 ms) and, for the seeded kinds, the same for
// the same seed on every run. Amplitudes are peak levels, 0..1.
class SoundSynth {
public:
    static Sound make(const SoundRecipe& recipe);

    static Sound silence(double ms);
    static Sound tone(double ms, double hz, double amplitude = 0.5, Waveform waveform = Waveform::Sine,
                      Envelope envelope = {});
    // The notes share the amplitude.
    static Sound chord(double ms, const std::vector<double>& hz, double amplitude = 0.5,
                       Waveform waveform = Waveform::Sine, Envelope envelope = {});
    // Exponential sweep from `fromHz` to `toHz`.
    static Sound chirp(double ms, double fromHz, double toHz, double amplitude = 0.5,
                       Waveform waveform = Waveform::Sine, Envelope envelope = {});
    static Sound noise(double ms, uint64_t seed, double amplitude = 0.5, Envelope envelope = {});
    // The notes one after another in equal parts, each with `envelope`; a
    // frequency of 0 is a rest.
    static Sound melody(double ms, const std::vector<double>& hz, double amplitude = 0.5,
                        Waveform waveform = Waveform::Sine, Envelope envelope = {});
    // A speaking voice: syllables with vowel colour and pitch glides around
    // `pitchHz` (held within 50..2000 Hz), separated by short pauses.
    static Sound babble(double ms, uint64_t seed, double pitchHz = 220, double amplitude = 0.5);

    static Sound concat(const std::vector<Sound>& parts);
};

}  // namespace runtime
