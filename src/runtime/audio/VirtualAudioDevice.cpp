/*
 * Turns elapsed clock time into mixer frames, which are either skipped or mixed into the capture
 * buffer. Switching capture on or off and taking the buffer both catch up first, so each stretch
 * of time is handled in the mode it passed in.
 */
#include "runtime/audio/VirtualAudioDevice.h"

#include "runtime/audio/AudioError.h"
#include "runtime/audio/AudioFormat.h"
#include "runtime/core/Context.h"

namespace runtime {

VirtualAudioDevice::VirtualAudioDevice(Context* context, size_t maxVoices)
    : AudioDevice(maxVoices), context_(context), lastMs_(this->context().clock().nowMs()) {}

Context& VirtualAudioDevice::context() const { return context_ ? *context_ : Context::current(); }

void VirtualAudioDevice::catchUp() {
    const int64_t now = context().clock().nowMs();
    // A clock that went back (another context became current) restarts the count.
    const int64_t frames = now > lastMs_ ? (now - lastMs_) * AudioFormat::kFramesPerMs : 0;
    // Stored even when the clock went back; otherwise no frames would pass until it overtook the
    // old reading.
    lastMs_ = now;
    if (frames == 0) return;
    if (!capturing_) {
        mixer().skip(frames);
        return;
    }
    const size_t offset = captured_.size();
    captured_.resize(offset + static_cast<size_t>(frames) * AudioFormat::kChannels);
    mixer().mix(captured_.data() + offset, static_cast<size_t>(frames));
}

bool VirtualAudioDevice::admitPlay() {
    // Counted refusals are used up first, even while refusing_ is set.
    if (refuseCount_ > 0) {
        --refuseCount_;
        if (refuseHow_ == Refusal::Error) throw AudioError("the audio device refused to play");
        return false;
    }
    return !refusing_;
}

void VirtualAudioDevice::wakeAfter(int64_t frames, std::function<void()> wake) {
    // Rounding up keeps the wake from coming before the frames have passed: 49 frames wait 2 ms.
    context().scheduler().callLater(AudioFormat::framesToWholeMsCeil(frames), std::move(wake));
}

void VirtualAudioDevice::refuseNextPlays(int count, Refusal how) {
    refuseCount_ = count;
    refuseHow_ = how;
}

void VirtualAudioDevice::setCapturing(bool capturing) {
    catchUp();
    capturing_ = capturing;
}

std::vector<float> VirtualAudioDevice::takeCaptured() {
    catchUp();
    std::vector<float> out;
    out.swap(captured_);
    return out;
}

}  // namespace runtime
