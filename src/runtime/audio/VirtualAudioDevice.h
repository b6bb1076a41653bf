#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/audio/AudioDevice.h"

namespace runtime {

class Context;

// A device driven by the clock of a runtime context: whenever the mixer is
// read or changed it first moves on by exactly the milliseconds the clock
// moved (48 frames each), and ends wake the audio system through the
// context's scheduler at their due time. Nothing is heard. Used by tests and
// the headless runner on the manual clock, and by the application on the
// steady clock when no sound device can be opened.
class VirtualAudioDevice final : public AudioDevice {
public:
    enum class Refusal { NoChannel, Error };

    // A null context follows whichever context is current at each call.
    explicit VirtualAudioDevice(Context* context = nullptr, size_t maxVoices = Mixer::kDefaultMaxVoices);

    std::string name() const override { return "virtual"; }
    void catchUp() override;
    bool admitPlay() override;
    void wakeAfter(int64_t frames, std::function<void()> wake) override;

    // The next `count` plays fail: with no channel, or by throwing AudioError.
    void refuseNextPlays(int count = 1, Refusal how = Refusal::NoChannel);
    // Every play fails with no channel while set.
    void setRefusing(bool refusing) { refusing_ = refusing; }
    bool refusing() const { return refusing_; }

    // While capturing, the time the clock moves is mixed into a buffer
    // instead of skipped: the offline render that tests measure levels on.
    void setCapturing(bool capturing);
    bool capturing() const { return capturing_; }
    // Interleaved stereo frames mixed since capturing started or since the
    // last take (brought up to the present first).
    std::vector<float> takeCaptured();

private:
    Context& context() const;

    Context* context_;
    int64_t lastMs_;
    bool refusing_ = false;
    int refuseCount_ = 0;
    Refusal refuseHow_ = Refusal::NoChannel;
    bool capturing_ = false;
    std::vector<float> captured_;
};

}  // namespace runtime
