/*
 * Checks synthesised sounds by measuring their samples: length, peak, pitch by zero crossings, and
 * loudness over windows. Sounds come out mono, so `pcm` first doubles them into the interleaved
 * stereo that the level measurement reads. All frame numbers rest on 48 frames a millisecond. The
 * envelope is tested apart from any sound, as a plain function of time.
 */
#include "runtime/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/audio/PcmLevels.h"

namespace {

using runtime::SoundRecipe;
using runtime::SoundSynth;
using Kind = SoundRecipe::Kind;

// Interleaved stereo, a mono sound on both sides.
std::vector<float> pcm(const runtime::Sound& sound) {
    if (sound.channels() == 2) return *sound.samples();
    std::vector<float> stereo;
    for (float sample : *sound.samples()) stereo.insert(stereo.end(), {sample, sample});
    return stereo;
}

// Upward zero crossings of the left side in frames [from, to).
int crossings(const runtime::Sound& sound, size_t from, size_t to) {
    // A wave crosses upward once a period, so the count over one second is the frequency in Hz.
    // The step into the first frame is not looked at, and a period may be cut at either border,
    // hence the tolerances of the callers.
    const auto s = pcm(sound);
    int count = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[2 * (i - 1)] < 0 && s[2 * i] >= 0) ++count;
    return count;
}

TEST(SoundSynth, EveryRecipeGivesExactlyItsLengthWithinItsAmplitude) {
    using runtime::Waveform;
    // In a melody a frequency of 0 is a rest. The last recipe has no length and must give an empty
    // sound, not an error.
    const SoundRecipe recipes[] = {
        {.kind = Kind::Silence, .durationMs = 250},
        {.kind = Kind::Tone, .durationMs = 1000, .frequencies = {440}},
        {.kind = Kind::Tone, .durationMs = 333, .frequencies = {440}, .amplitude = 0.3, .waveform = Waveform::Square},
        {.kind = Kind::Chord, .durationMs = 700, .frequencies = {262, 330, 392}, .amplitude = 0.6,
         .waveform = Waveform::Triangle},
        {.kind = Kind::Chirp, .durationMs = 400, .frequencies = {300, 1200}, .amplitude = 0.4,
         .waveform = Waveform::Saw},
        {.kind = Kind::Noise, .durationMs = 150, .amplitude = 0.8, .seed = 7},
        {.kind = Kind::Melody, .durationMs = 2000, .frequencies = {523, 0, 659, 784, 1047}},
        {.kind = Kind::Babble, .durationMs = 1850, .frequencies = {180}, .amplitude = 0.7, .seed = 3},
        {.kind = Kind::Tone, .durationMs = 0, .frequencies = {440}},
    };
    for (const auto& recipe : recipes) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(recipe.kind) << ", " << recipe.durationMs
                                        << " ms");
        const auto sound = SoundSynth::make(recipe);
        // For example, 333 ms give 15984 frames.
        EXPECT_EQ(sound.numFrames(), static_cast<size_t>(recipe.durationMs * 48));
        EXPECT_DOUBLE_EQ(sound.lengthMs(), recipe.durationMs);
        EXPECT_EQ(sound.channels(), 1) << "one sample a frame";
        const auto levels = runtime::PcmLevels::measure(pcm(sound));
        EXPECT_LE(levels.leftPeak, recipe.amplitude + 1e-6);
        EXPECT_EQ(levels.leftPeak, levels.rightPeak);
        const bool audible = recipe.kind != Kind::Silence && recipe.durationMs > 0;
        // Compares two booleans, so it checks both ways: audible recipes must rise above half
        // their amplitude, while silence and the empty tone must not.
        EXPECT_EQ(levels.leftPeak > recipe.amplitude / 2, audible);
    }
}

TEST(SoundSynth, SeededSoundsRepeatExactlyAndDifferBySeed) {
    EXPECT_EQ(pcm(SoundSynth::noise(100, 5)), pcm(SoundSynth::noise(100, 5)));
    EXPECT_NE(pcm(SoundSynth::noise(100, 5)), pcm(SoundSynth::noise(100, 6)));
    EXPECT_EQ(pcm(SoundSynth::babble(800, 9)), pcm(SoundSynth::babble(800, 9)));
    EXPECT_NE(pcm(SoundSynth::babble(800, 9)), pcm(SoundSynth::babble(800, 10)));
}

TEST(SoundSynth, PitchesAreWhereTheyWereAsked) {
    EXPECT_NEAR(crossings(SoundSynth::tone(1000, 440), 0, 48000), 440, 1);
    const auto chirp = SoundSynth::chirp(1000, 200, 800);
    // The first tenth of a second climbs from 200 to about 230 Hz, which makes some 21 periods;
    // the last tenth, from about 696 to 800 Hz, makes some 75. A linear sweep would give about 23
    // and 77.
    EXPECT_NEAR(crossings(chirp, 0, 4800), 21, 2);  // exponential: 200 * 4^t
    EXPECT_NEAR(crossings(chirp, 43200, 48000), 75, 2);
    // Three entries share 900 ms, so each lasts 300 ms or 14400 frames: 440 Hz makes 132 periods
    // in that time and 660 Hz makes 198.
    const auto melody = SoundSynth::melody(900, {440, 0, 660});
    EXPECT_NEAR(crossings(melody, 0, 14400), 132, 1);
    EXPECT_EQ(runtime::PcmLevels::measure(pcm(melody), 14400, 28800).leftPeak, 0.0) << "a rest";
    EXPECT_NEAR(crossings(melody, 28800, 43200), 198, 1);
}

TEST(SoundSynth, BabbleHasSyllablesAndPauses) {
    const auto voice = SoundSynth::babble(2000, 1, 200, 0.5);
    int pauses = 0, syllables = 0;
    bool inSyllable = false;
    for (size_t at = 0; at + 480 <= voice.numFrames(); at += 480) {  // 10 ms windows
        // A window counts as loud by its RMS. Only changes are counted: quiet to loud begins a
        // syllable, loud to quiet a pause, so silence at the start adds nothing.
        const bool loud = runtime::PcmLevels::measure(pcm(voice), at, at + 480).leftRms > 0.02;
        if (loud && !inSyllable) ++syllables;
        if (!loud && inSyllable) ++pauses;
        inSyllable = loud;
    }
    EXPECT_GE(syllables, 6);
    EXPECT_LE(syllables, 16);
    // The last syllable may run up to the end of the sound and then has no pause after it.
    EXPECT_GE(pauses, syllables - 1);
}

struct EnvelopeCase {
    runtime::Envelope envelope;
    double atMs, durationMs, gain;
};

TEST(Envelope, GainFollowsAttackDecaySustainRelease) {
    // The fields are attack, decay, sustain level and release. With {10, 20, 0.5, 40} over 200 ms,
    // 20 ms is halfway down from 1 to 0.5, and 180 ms is halfway through a release that starts at
    // 160. Attack and release of 30 ms each do not fit into 30 ms, so they shrink to 15 each and
    // the gain just touches 1 in the middle.
    const EnvelopeCase cases[] = {
        {{10, 20, 0.5, 40}, 0, 200, 0.0},    {{10, 20, 0.5, 40}, 5, 200, 0.5},
        {{10, 20, 0.5, 40}, 20, 200, 0.75},  {{10, 20, 0.5, 40}, 100, 200, 0.5},
        {{10, 20, 0.5, 40}, 180, 200, 0.25}, {{10, 20, 0.5, 40}, 200, 200, 0.0},
        {{0, 0, 1, 0}, 0, 10, 1.0},          {{30, 0, 1, 30}, 15, 30, 1.0},  // shrunk to fit
        {runtime::Envelope::percussive(50), 100, 200, 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.envelope.gainAt(c.atMs, c.durationMs), c.gain) << c.atMs;
}

}  // namespace
