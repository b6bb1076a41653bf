/*
 * Checks how the end of a sound travels from the mixer to its listeners, and which audio system is
 * current. A voice ends in the mixer when its frames are used up, but the channel counts as
 * playing until a pump delivers the completion. With the stepped device the test drives mixing and
 * pumping separately; with a silent system the manual clock drives both.
 */
#include "runtime/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/audio/SoundSynth.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Context.h"
#include "runtime/core/Trace.h"

namespace {

// Stands in for a device with its own thread: the test moves the mixer on
// where the device thread would, and only the pump brings ends to the main
// thread.
class SteppedDevice final : public runtime::AudioDevice {
public:
    std::string name() const override { return "stepped"; }
    // A millisecond is 48 frames, so 99 ms skips 4752. Voices can end here, but no listener runs.
    void deviceThreadMixes(int64_t ms) { mixer().skip(ms * 48); }
};

TEST(AudioSystem, EndsOfAThreadedDeviceArriveWithThePumpAfterTheEnd) {
    auto device = std::make_shared<SteppedDevice>();
    runtime::AudioSystem system(device);
    auto first = system.play(runtime::SoundSynth::silence(100));
    auto second = system.play(runtime::SoundSynth::silence(60));
    std::vector<double> seen;  // the other's position as each completion runs
    first->soundComplete().add([&] { seen.push_back(second->position()); });
    second->soundComplete().add([&] {
        seen.push_back(first->position());
        throw std::runtime_error("listener failed");
    });
    runtime::TraceCapture trace;
    // 99 ms is past the end of the 60 ms sound and one short of the 100 ms one, so the pump
    // delivers just the second completion, which records 99 and then throws.
    device->deviceThreadMixes(99);
    system.pump();
    EXPECT_DOUBLE_EQ(first->position(), 99) << "read live from the mixer";
    EXPECT_EQ(seen, std::vector<double>{99}) << "only the second has ended";
    seen.clear();
    device->deviceThreadMixes(1);
    EXPECT_TRUE(first->playing()) << "ended, not yet delivered";
    system.pump();
    // An ended channel stays at its own length: 60, not the 100 ms mixed by now.
    EXPECT_EQ(seen, std::vector<double>{60});
    EXPECT_FALSE(first->playing());
    // The exception ended up in the trace and not in the pump's caller, and the next pump still
    // delivered.
    EXPECT_TRUE(trace.contains("listener failed"));
}

TEST(AudioSystem, WithNoneInstalledASilentSystemFollowsTheCurrentClock) {
    runtime::ManualContext ctx;
    auto channel = runtime::SoundSynth::silence(300).play();
    ASSERT_TRUE(channel);
    bool completed = false;
    channel->soundComplete().add([&] { completed = true; });
    ctx.advance(120);
    EXPECT_DOUBLE_EQ(channel->position(), 120);
    ctx.advance(180);
    EXPECT_TRUE(completed);
}

TEST(AudioSystem, VirtualAudioIsCurrentWhileItLives) {
    runtime::AudioSystem* before = &runtime::AudioSystem::current();
    {
        runtime::VirtualAudio audio;
        EXPECT_EQ(&runtime::AudioSystem::current(), &audio.system());
        {
            runtime::VirtualAudio inner;
            EXPECT_EQ(&runtime::AudioSystem::current(), &inner.system());
        }
        EXPECT_EQ(&runtime::AudioSystem::current(), &audio.system());
    }
    EXPECT_EQ(&runtime::AudioSystem::current(), before);
}

}  // namespace
