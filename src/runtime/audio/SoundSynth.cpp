/*
 * Renders each kind of sound into a zeroed mono buffer and wraps it with Sound::fromMono; only
 * concat can give stereo. The periodic kinds go through oscillate, which adds to the buffer, so
 * several notes can be layered in it. Babble strings together syllables built from weighted
 * harmonics and is scaled once at the end. The seeded kinds draw from an Rng local to the call, so
 * the number and order of draws are part of the result.
 */
#include "runtime/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/audio/AudioFormat.h"

namespace runtime {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRate = AudioFormat::kSampleRate;

// SplitMix64: a fixed generator so seeded sounds are the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, which a double holds exactly, so the result cannot round up to 1.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    uint64_t state_;
};

size_t framesFor(double ms) { return static_cast<size_t>(AudioFormat::msToFrames(ms)); }
double msAt(size_t frame) { return AudioFormat::framesToMs(static_cast<int64_t>(frame)); }

// Brings the phase back into one turn, which wave expects and which keeps the sum precise over
// long sounds. fmod keeps the sign of its argument, so a negative phase is lifted by a full turn:
// -1 becomes about 5.28.
double wrapPhase(double phase) {
    if (phase >= 0 && phase < kTwoPi) return phase;
    phase = std::fmod(phase, kTwoPi);
    return phase < 0 ? phase + kTwoPi : phase;
}

// One cycle of `waveform` at `phase` (radians, 0..2 pi).
double wave(Waveform waveform, double phase) {
    const double t = phase / kTwoPi;
    switch (waveform) {
        case Waveform::Sine: return std::sin(phase);
        case Waveform::Square: return t < 0.5 ? 1.0 : -1.0;
        // Climbs from -1 at t = 0 to 1 at t = 0.5 and falls back, so unlike the sine it starts at
        // its lowest point.
        case Waveform::Triangle: return t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
        case Waveform::Saw: return 2 * t - 1;
    }
    return 0.0;
}

// Fills `out` with a wave whose frequency follows `hzAt(frame)`.
template <class HzAt>
void oscillate(std::vector<float>& out, Waveform waveform, double amplitude, const Envelope& envelope, HzAt hzAt) {
    const double duration = msAt(out.size());
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] += static_cast<float>(amplitude * envelope.gainAt(msAt(i), duration) * wave(waveform, phase));
        // Adding up the phase frame by frame, instead of multiplying frequency by time, keeps the
        // wave unbroken when hzAt changes. At 480 Hz each frame adds a hundredth of a turn.
        phase = wrapPhase(phase + kTwoPi * hzAt(i) / kRate);
    }
}

struct Vowel {
    double f1, f2;
};
constexpr Vowel kVowels[] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}, {660, 1720}};

// Peaks at 1 on the centre and falls off evenly on both sides: 0.5 at one width away, 0.2 at two.
double resonance(double hz, double centre, double width) {
    const double d = (hz - centre) / width;
    return 1.0 / (1.0 + d * d);
}

// Harmonic weights of a voice at `hz`: a 1/sqrt(k) source shaped by two
// vowel formants, normalised to sum 1.
void formantWeights(std::vector<double>& weights, double hz, const Vowel& vowel) {
    // Harmonics reach up to about 3800 Hz, which is 17 of them at 220 Hz. The floor of one keeps
    // the sum above zero for the division below, even at higher pitches.
    const int harmonics = std::max(1, static_cast<int>(3800 / hz));
    weights.assign(static_cast<size_t>(harmonics), 0.0);
    double sum = 0;
    for (int k = 1; k <= harmonics; ++k) {
        const double f = k * hz;
        weights[k - 1] = (resonance(f, vowel.f1, 120) + 0.7 * resonance(f, vowel.f2, 180)) / std::sqrt(k);
        sum += weights[k - 1];
    }
    for (double& w : weights) w /= sum;
}

// Sum of weights[k-1] * sin(k * phase), by the angle-addition recurrence.
double harmonicSum(const std::vector<double>& weights, double phase) {
    const double s1 = std::sin(phase), c1 = std::cos(phase);
    double s = s1, c = c1, sum = 0;
    for (double w : weights) {
        sum += w * s;
        // Held in a temporary because the next line still needs the old s. After k passes s and c
        // are the sine and cosine of (k + 1) * phase.
        const double next = s * c1 + c * s1;
        c = c * c1 - s * s1;
        s = next;
    }
    return sum;
}

// One voiced syllable of `frames` into `out` from `at`, gliding in pitch,
// with an optional consonant burst at its start.
void syllable(std::vector<float>& out, size_t at, size_t frames, double pitch, Rng& rng) {
    // These draws come in a fixed order, and the burst length is drawn even without a consonant.
    // Moving, adding or dropping one changes what every later draw yields for the same seed.
    const Vowel vowel = kVowels[rng.next() % std::size(kVowels)];
    const double glide = rng.between(-0.18, 0.18);
    const bool consonant = rng.unit() < 0.6;
    const double burstMs = rng.between(8, 20);
    const Envelope shape{15, 0, 1, 45};
    const double duration = msAt(frames);
    std::vector<double> weights;
    double phase = 0;
    for (size_t i = 0; i < frames && at + i < out.size(); ++i) {
        const double ms = msAt(i);
        // The glide grows linearly over the syllable: pitch 200 with glide 0.1 starts at 200 Hz
        // and approaches 220 Hz at the end.
        const double hz = pitch * (1.0 + glide * ms / duration);
        // The weights follow the gliding pitch once a millisecond rather than at each frame, which
        // saves most of the work. Frame 0 qualifies, so they are filled before their first use.
        if (i % AudioFormat::kFramesPerMs == 0) formantWeights(weights, hz, vowel);
        double s = harmonicSum(weights, phase);
        // The noise fades linearly to nothing at burstMs while the voice is held at 0.6. It takes
        // one draw a frame, so the burst length also shifts the random sequence for the syllables
        // that follow.
        if (consonant && ms < burstMs) s = 0.6 * s + 0.5 * rng.between(-1, 1) * (1 - ms / burstMs);
        out[at + i] += static_cast<float>(s * shape.gainAt(ms, duration));
        phase = wrapPhase(phase + kTwoPi * hz / kRate);
    }
}

// Scales the buffer so that its loudest sample lands on the amplitude; a silent buffer is left
// alone, as there is no peak to divide by.
void normalise(std::vector<float>& mono, double amplitude) {
    float peak = 0;
    for (float s : mono) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    const float scale = static_cast<float>(amplitude / peak);
    for (float& s : mono) s *= scale;
}

}  // namespace

Sound SoundSynth::make(const SoundRecipe& r) {
    const auto& f = r.frequencies;
    // Tone and Chirp fall back to 440 Hz when no frequency is given, and Babble to 220 below.
    // Chord and Melody receive the empty list and come out silent at full length.
    const double first = f.empty() ? 440.0 : f[0];
    switch (r.kind) {
        case SoundRecipe::Kind::Silence: return silence(r.durationMs);
        case SoundRecipe::Kind::Tone: return tone(r.durationMs, first, r.amplitude, r.waveform, r.envelope);
        case SoundRecipe::Kind::Chord: return chord(r.durationMs, f, r.amplitude, r.waveform, r.envelope);
        case SoundRecipe::Kind::Chirp:
            return chirp(r.durationMs, first, f.size() > 1 ? f[1] : first, r.amplitude, r.waveform, r.envelope);
        case SoundRecipe::Kind::Noise: return noise(r.durationMs, r.seed, r.amplitude, r.envelope);
        case SoundRecipe::Kind::Melody: return melody(r.durationMs, f, r.amplitude, r.waveform, r.envelope);
        case SoundRecipe::Kind::Babble: return babble(r.durationMs, r.seed, f.empty() ? 220.0 : first, r.amplitude);
    }
    return silence(r.durationMs);
}

Sound SoundSynth::silence(double ms) { return Sound::fromMono(std::vector<float>(framesFor(ms), 0.0f)); }

Sound SoundSynth::tone(double ms, double hz, double amplitude, Waveform waveform, Envelope envelope) {
    std::vector<float> mono(framesFor(ms), 0.0f);
    oscillate(mono, waveform, amplitude, envelope, [hz](size_t) { return hz; });
    return Sound::fromMono(std::move(mono));
}

Sound SoundSynth::chord(double ms, const std::vector<double>& hz, double amplitude, Waveform waveform,
                        Envelope envelope) {
    std::vector<float> mono(framesFor(ms), 0.0f);
    // Three notes at amplitude 0.6 get 0.2 each, so coinciding peaks add up to no more than a
    // single note would reach.
    const double share = hz.empty() ? 0.0 : amplitude / static_cast<double>(hz.size());
    for (double note : hz) oscillate(mono, waveform, share, envelope, [note](size_t) { return note; });
    return Sound::fromMono(std::move(mono));
}

Sound SoundSynth::chirp(double ms, double fromHz, double toHz, double amplitude, Waveform waveform,
                        Envelope envelope) {
    std::vector<float> mono(framesFor(ms), 0.0f);
    const double frames = static_cast<double>(std::max<size_t>(mono.size(), 1));
    const bool exponential = fromHz > 0 && toHz > 0;
    oscillate(mono, waveform, amplitude, envelope, [&](size_t i) {
        const double t = static_cast<double>(i) / frames;
        // Equal times give equal ratios: 200 to 800 Hz passes 400 halfway, where the linear form
        // would pass 500. The linear form serves sweeps with an end at or below zero, for which
        // the ratio is of no use.
        return exponential ? fromHz * std::pow(toHz / fromHz, t) : fromHz + (toHz - fromHz) * t;
    });
    return Sound::fromMono(std::move(mono));
}

Sound SoundSynth::noise(double ms, uint64_t seed, double amplitude, Envelope envelope) {
    std::vector<float> mono(framesFor(ms), 0.0f);
    Rng rng(seed);
    const double duration = msAt(mono.size());
    // Draws once a frame whatever the envelope gives, so changing the envelope or amplitude leaves
    // the noise pattern itself alone.
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<float>(amplitude * envelope.gainAt(msAt(i), duration) * rng.between(-1, 1));
    return Sound::fromMono(std::move(mono));
}

Sound SoundSynth::melody(double ms, const std::vector<double>& hz, double amplitude, Waveform waveform,
                         Envelope envelope) {
    const size_t total = framesFor(ms);
    std::vector<float> mono(total, 0.0f);
    const size_t n = hz.size();
    for (size_t k = 0; k < n; ++k) {
        // Multiplying before dividing makes neighbouring parts share a boundary and the last one
        // end at total: 10 frames for three notes split at 3 and 6.
        const size_t from = total * k / n, to = total * (k + 1) / n;
        if (hz[k] <= 0 || from >= to) continue;
        // A buffer of its own starts each note at phase 0 and makes the envelope span the note
        // instead of the whole melody.
        std::vector<float> note(to - from, 0.0f);
        oscillate(note, waveform, amplitude, envelope, [f = hz[k]](size_t) { return f; });
        std::copy(note.begin(), note.end(), mono.begin() + static_cast<ptrdiff_t>(from));
    }
    return Sound::fromMono(std::move(mono));
}

Sound SoundSynth::babble(double ms, uint64_t seed, double pitchHz, double amplitude) {
    const size_t total = framesFor(ms);
    std::vector<float> mono(total, 0.0f);
    Rng rng(seed);
    // NaN is replaced first because clamp would let it through, and the pitch later decides the
    // number of harmonics.
    pitchHz = std::clamp(std::isnan(pitchHz) ? 220.0 : pitchHz, 50.0, 2000.0);
    size_t at = framesFor(rng.between(10, 40));
    while (at < total) {
        // The last syllable is shortened to the frames left, and its glide and envelope are then
        // fitted to that shorter length.
        const size_t length = std::min(total - at, framesFor(rng.between(90, 220)));
        syllable(mono, at, length, pitchHz * rng.between(0.85, 1.25), rng);
        at += length + framesFor(rng.between(30, 90));
    }
    normalise(mono, amplitude);
    return Sound::fromMono(std::move(mono));
}

// Mono when every part is; otherwise stereo, the mono parts on both sides.
Sound SoundSynth::concat(const std::vector<Sound>& parts) {
    // An empty list counts as mono and gives an empty sound. A default-constructed part reports
    // two channels, so it turns the result stereo although it adds no samples.
    const bool mono = std::all_of(parts.begin(), parts.end(), [](const Sound& part) { return part.channels() == 1; });
    std::vector<float> joined;
    for (const Sound& part : parts) {
        if (!part.samples()) continue;
        if (mono || part.channels() == 2) {
            joined.insert(joined.end(), part.samples()->begin(), part.samples()->end());
            continue;
        }
        for (float sample : *part.samples()) joined.insert(joined.end(), {sample, sample});
    }
    return mono ? Sound::fromMono(std::move(joined)) : Sound(std::move(joined));
}

}  // namespace runtime
