/*
 * Runs the audio system on real SDL drivers and on ones that fail to open. With the dummy driver a
 * device thread consumes the sound in real time and the test pumps until the completion arrives.
 * When opening fails, `openDefault` still returns a working system on a virtual device that
 * follows the clock, and leaves one trace line. Environment variables and stderr are redirected by
 * scoped objects, which must be built before the device is opened.
 */
#include "runtime/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/SoundSynth.h"
#include "runtime/core/Context.h"
#include "runtime/core/Trace.h"

namespace {

// Sets an SDL environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setting the variable may invalidate the pointer. `had_`
        // tells a variable that was set but empty from one that was not set.
        if (const char* old = SDL_getenv(name)) old_ = old, had_ = true;
        SDL_setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) SDL_setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; string literals do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(SdlAudioDevice, PlaysThroughTheDummyDriverAndCompletes) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto device = runtime::SdlAudioDevice::open(&error, 256);
    if (!device) GTEST_SKIP() << "the dummy audio driver does not open: " << error;
    EXPECT_EQ(device->name(), "sdl:dummy");
    runtime::AudioSystem system(device);
    auto channel = system.play(runtime::SoundSynth::tone(30, 440));
    ASSERT_TRUE(channel);
    bool completed = false;
    channel->soundComplete().add([&] { completed = true; });
    // The device thread runs in real time: poll a bounded number of ticks.
    for (int tick = 0; tick < 2000 && !completed; ++tick) {
        // 2000 rounds with a 2 ms delay wait about four seconds at least for a 30 ms sound, so a
        // stalled driver fails the test instead of hanging it.
        system.pump();
        if (!completed) SDL_Delay(2);
    }
    EXPECT_TRUE(completed);
    EXPECT_DOUBLE_EQ(channel->position(), 30);
}

TEST(SdlAudioDevice, WithoutADeviceTheSystemRunsSilentlyOnTheClock) {
    // SDL knows no driver of this name, so opening fails on any machine.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    runtime::ManualContext ctx;
    runtime::TraceCapture trace;
    auto system = runtime::AudioSystem::openDefault();
    EXPECT_EQ(system->device().name(), "virtual");
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_TRUE(trace.contains("running silently"));
    auto channel = system->play(runtime::SoundSynth::silence(500));
    bool completed = false;
    channel->soundComplete().add([&] { completed = true; });
    ctx.advance(200);
    EXPECT_DOUBLE_EQ(channel->position(), 200);
    ctx.advance(300);
    EXPECT_TRUE(completed);
}

// What the process writes to stderr while it lives.
class StderrCapture {
public:
    // Works on descriptor 2 itself, so text that a C library writes past the C++ streams is caught
    // too. The flush comes before the switch, or text buffered earlier would land in the file.
    StderrCapture() : file_(std::tmpfile()), saved_(dup(2)) {
        std::fflush(stderr);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() {
        restore();
        std::fclose(file_);
    }
    std::string text() {
        restore();
        std::string out;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) out += char(c);
        return out;
    }

private:
    // Runs from `text()` and again from the destructor; -1 marks that stderr is already back.
    // Flushing before the switch puts pending output into the file, where `text()` reads it.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_;
};

// A sound device ALSA cannot open, on any machine: ALSA's own complaints
// stay quiet, the one line of the audio system says what happened.
TEST(SdlAudioDevice, AFailedAlsaOpenLeavesOnlyTheAudioSystemsLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    // SDL takes the name of the device to open from this variable.
    ScopedEnv device("AUDIODEV", "no-such-device");
    runtime::TraceCapture trace;
    StderrCapture stderrText;
    auto system = runtime::AudioSystem::openDefault();
    EXPECT_EQ(stderrText.text(), "");
    EXPECT_EQ(system->device().name(), "virtual");
    EXPECT_EQ(trace.lines().size(), 1u);
}

}  // namespace
