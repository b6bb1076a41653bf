/*
 * Sums voices into interleaved stereo and keeps track of each one's position, peaks and end. add()
 * gives a voice a slot, mix() and skip() move the running slots on by the same number of frames,
 * and takeEnded() hands over the ended voices and frees their slots. The mutex lets an audio
 * thread mix while the main thread changes voices. Helpers such as find() and advance() take no
 * lock and rely on their caller to hold it.
 */
#include "runtime/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {
// Counts frames, not samples: 6 samples in stereo are 3 frames. Missing sample data counts as
// empty. The division needs a channel count other than zero, so add() settles that first.
int64_t frameCount(const Mixer::Voice& voice) {
    return voice.samples ? static_cast<int64_t>(voice.samples->size()) / voice.channels : 0;
}
}  // namespace

Mixer::VoiceId Mixer::add(Voice voice) {
    std::lock_guard lock(mutex_);
    // Ended voices count towards the limit until takeEnded() or a removal frees their slots.
    if (slots_.size() >= maxVoices_) return 0;
    voice.channels = voice.channels == 1 ? 1 : 2;
    const int64_t frames = frameCount(voice);
    voice.startFrame = std::clamp<int64_t>(voice.startFrame, 0, frames);
    voice.repeats = std::max<int64_t>(voice.repeats, 1);
    Slot slot{++nextId_, std::move(voice), 0, {}, 0, 0, 0};
    // Each repeat starts again at startFrame, not at the beginning of the sound. With 1000 frames,
    // a start at 400 and 3 repeats, the span is 600 and the total 1800.
    slot.spanFrames = frames - slot.voice.startFrame;
    slot.state.totalFrames = slot.spanFrames * slot.voice.repeats;
    // A voice with nothing to play is born ended. mix() and skip() pass over it, which keeps them
    // from using missing samples or dividing by a span of zero.
    slot.state.ended = slot.state.totalFrames == 0;
    slot.endedAt = elapsed_;
    setGains(slot);
    slots_.push_back(std::move(slot));
    return slots_.back().id;
}

bool Mixer::remove(VoiceId id) {
    std::lock_guard lock(mutex_);
    return std::erase_if(slots_, [id](const Slot& s) { return s.id == id; }) > 0;
}

void Mixer::removeAll() {
    std::lock_guard lock(mutex_);
    slots_.clear();
}

void Mixer::setTransform(VoiceId id, SoundTransform transform) {
    std::lock_guard lock(mutex_);
    if (Slot* slot = find(id)) {
        slot->voice.transform = transform;
        setGains(*slot);
    }
}

std::optional<Mixer::State> Mixer::state(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = find(id);
    if (!slot) return std::nullopt;
    return slot->state;
}

size_t Mixer::numVoices() const {
    std::lock_guard lock(mutex_);
    return slots_.size();
}

SoundTransform Mixer::masterTransform() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void Mixer::setMasterTransform(SoundTransform transform) {
    std::lock_guard lock(mutex_);
    master_ = transform;
}

int64_t Mixer::framesElapsed() const {
    std::lock_guard lock(mutex_);
    return elapsed_;
}

std::vector<Mixer::VoiceId> Mixer::takeEnded() {
    std::lock_guard lock(mutex_);
    std::vector<const Slot*> ended;
    for (const Slot& slot : slots_)
        if (slot.state.ended) ended.push_back(&slot);
    // Orders by the frame of the end, and by id for voices that ended on the same frame, so the
    // one added first comes first.
    std::sort(ended.begin(), ended.end(), [](const Slot* a, const Slot* b) {
        return a->endedAt != b->endedAt ? a->endedAt < b->endedAt : a->id < b->id;
    });
    std::vector<VoiceId> ids;
    for (const Slot* slot : ended) ids.push_back(slot->id);
    // Must wait until the ids are copied, since `ended` points into slots_.
    std::erase_if(slots_, [](const Slot& s) { return s.state.ended; });
    return ids;
}

void Mixer::mix(float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    const int64_t count = static_cast<int64_t>(frames);
    std::fill(out, out + 2 * frames, 0.0f);
    for (Slot& slot : slots_) {
        if (slot.state.ended) continue;
        mixSlot(slot, out, count);
        // Comes after mixSlot, which reads framesPlayed as the place to start from.
        advance(slot, count, elapsed_);
    }
    const float left = static_cast<float>(master_.leftGain());
    const float right = static_cast<float>(master_.rightGain());
    for (size_t i = 0; i < frames; ++i) {
        // Limits the sum only after the master gain. Voices at 0.8 and 0.7 add up to 1.5, which a
        // master gain of 0.5 brings to 0.75 without clipping.
        out[2 * i] = std::clamp(out[2 * i] * left, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(out[2 * i + 1] * right, -1.0f, 1.0f);
    }
    // Moved on last, because advance() takes the old value as the start of the block.
    elapsed_ += count;
}

// Moves time on without producing output. Peaks are measured afterwards from the samples just
// passed, so they can be read as if the voice had been mixed.
void Mixer::skip(int64_t frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
        if (slot.state.ended) continue;
        advance(slot, frames, elapsed_);
        if (!slot.state.ended) measurePeaks(slot);
    }
    elapsed_ += frames;
}

Mixer::Slot* Mixer::find(VoiceId id) {
    for (Slot& slot : slots_)
        if (slot.id == id) return &slot;
    return nullptr;
}

const Mixer::Slot* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

// The gains are kept in the slot, so this has to run whenever a voice's transform changes.
void Mixer::setGains(Slot& slot) {
    slot.leftGain = slot.voice.transform.leftGain();
    slot.rightGain = slot.voice.transform.rightGain();
}

void Mixer::advance(Slot& slot, int64_t frames, int64_t blockStart) {
    State& state = slot.state;
    const int64_t before = state.framesPlayed;
    state.framesPlayed = std::min(state.totalFrames, before + frames);
    if (state.framesPlayed < state.totalFrames) return;
    state.ended = true;
    state.leftPeak = state.rightPeak = 0.0;
    // Gives the exact frame of the end, not the end of the block. With a block start of 4800 and
    // 900 of 1000 frames played before, the voice ended at 4900.
    slot.endedAt = blockStart + (state.totalFrames - before);
}

// Adds the voice's next frames to `out` in runs that stop at each repeat's end.
void Mixer::mixSlot(Slot& slot, float* out, int64_t frames) {
    const float* data = slot.voice.samples->data();
    // For mono `right` is 0, so both sides read the same sample; for stereo it is 1.
    const int64_t stride = slot.voice.channels, right = stride - 1;
    const float gl = static_cast<float>(slot.leftGain), gr = static_cast<float>(slot.rightGain);
    int64_t played = slot.state.framesPlayed;
    int64_t todo = std::min(frames, slot.state.totalFrames - played);
    float peakL = 0, peakR = 0;
    float* dst = out;
    while (todo > 0) {
        // With a span of 600 and 1500 frames played, the voice is 300 into its third repeat, and
        // this run covers 300 frames at most.
        const int64_t inSpan = played % slot.spanFrames;
        const int64_t run = std::min(todo, slot.spanFrames - inSpan);
        const float* src = data + stride * (slot.voice.startFrame + inSpan);
        for (int64_t i = 0; i < run; ++i) {
            const float l = src[stride * i] * gl, r = src[stride * i + right] * gr;
            dst[2 * i] += l;
            dst[2 * i + 1] += r;
            peakL = std::max(peakL, std::fabs(l));
            peakR = std::max(peakR, std::fabs(r));
        }
        dst += 2 * run;
        played += run;
        todo -= run;
    }
    // Peaks include the voice's own gains but not the master's.
    slot.state.leftPeak = std::min(1.0f, peakL);
    slot.state.rightPeak = std::min(1.0f, peakR);
}

void Mixer::measurePeaks(Slot& slot) const {
    const float* data = slot.voice.samples->data();
    const int64_t stride = slot.voice.channels;
    const int64_t played = slot.state.framesPlayed;
    // Looks back over the last frames played, or fewer near the start of the voice. The modulo
    // below lets the window reach back into the repeat before.
    const int64_t window = std::min(played, kPeakWindowFrames);
    double peakL = 0, peakR = 0;
    for (int64_t p = played - window; p < played; ++p) {
        const float* frame = data + stride * (slot.voice.startFrame + p % slot.spanFrames);
        peakL = std::max(peakL, std::fabs(frame[0] * slot.leftGain));
        peakR = std::max(peakR, std::fabs(frame[stride - 1] * slot.rightGain));
    }
    slot.state.leftPeak = std::min(1.0, peakL);
    slot.state.rightPeak = std::min(1.0, peakR);
}

}  // namespace runtime
