#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/audio/SoundTransform.h"

namespace runtime {

// The voices that are sounding and the arithmetic that mixes them. The
// device thread calls mix() or skip(); the main thread adds, stops, changes
// and reads voices. One mutex guards everything and is held only for a call.
// Voices that ended stay in the table (and count against the limit) until
// the main thread collects them with takeEnded(), so their data is never
// released on the device thread.
class Mixer {
public:
    using VoiceId = uint64_t;
    using Samples = std::vector<float>;

    struct Voice {
        std::shared_ptr<const Samples> samples;  // interleaved frames of `channels` samples
        int64_t startFrame = 0;                  // where each repeat begins
        int64_t repeats = 1;
        SoundTransform transform;
        int channels = 2;  // 2: left and right; 1: mono, the same sample on both sides
    };

    struct State {
        int64_t framesPlayed = 0;  // counts on across repeats
        int64_t totalFrames = 0;
        bool ended = false;
        double leftPeak = 0.0;
        double rightPeak = 0.0;
    };

    static constexpr size_t kDefaultMaxVoices = 32;
    // Peaks are measured over at most this many frames before the play head.
    static constexpr int64_t kPeakWindowFrames = 960;

    explicit Mixer(size_t maxVoices = kDefaultMaxVoices) : maxVoices_(maxVoices) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Answers 0 when every voice is taken. A voice with nothing to play ends
    // at once and is collected like any other.
    VoiceId add(Voice voice);
    bool remove(VoiceId id);
    void removeAll();
    void setTransform(VoiceId id, SoundTransform transform);
    std::optional<State> state(VoiceId id) const;
    size_t numVoices() const;
    size_t maxVoices() const { return maxVoices_; }

    SoundTransform masterTransform() const;
    void setMasterTransform(SoundTransform transform);

    // Ended voices in the order they ended (ties by id), removed from the table.
    std::vector<VoiceId> takeEnded();

    // Writes `frames` mixed frames to `out` (interleaved stereo), clipped to
    // -1..1, and moves every voice on.
    void mix(float* out, size_t frames);
    // Moves every voice on by `frames` without producing output.
    void skip(int64_t frames);
    // Frames mixed or skipped since construction.
    int64_t framesElapsed() const;

private:
    struct Slot {
        VoiceId id;
        Voice voice;
        int64_t spanFrames;  // frames of one repeat
        State state;
        int64_t endedAt = 0;
        double leftGain = 0, rightGain = 0;
    };

    Slot* find(VoiceId id);
    const Slot* find(VoiceId id) const;
    void advance(Slot& slot, int64_t frames, int64_t blockStart);
    void mixSlot(Slot& slot, float* out, int64_t frames);
    void measurePeaks(Slot& slot) const;
    static void setGains(Slot& slot);

    mutable std::mutex mutex_;
    size_t maxVoices_;
    std::vector<Slot> slots_;
    SoundTransform master_;
    VoiceId nextId_ = 0;
    int64_t elapsed_ = 0;
};

}  // namespace runtime
