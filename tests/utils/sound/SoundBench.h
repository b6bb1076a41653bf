#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/SoundSynth.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Context.h"
#include "utils/log/LogCapture.h"
#include "utils/sound/SoundClassLookup.h"
#include "utils/sound/SoundManager.h"

namespace soundtest {

// A manual clock, the virtual audio device and a log capture; the sound
// manager's state is dropped before the clock goes. Sounds of a name are
// found through the sound class lookup as "tone_<ms>".
class SoundBench {
public:
    SoundBench() {
        previousResolver_ = utils::SoundClassLookup::setResolver([](const std::string& name) {
            const std::string prefix = "tone_";
            if (name.rfind(prefix, 0) != 0) return std::optional<runtime::Sound>();
            return std::optional<runtime::Sound>(sound(std::stod(name.substr(prefix.size()))));
        });
        utils::Debug::setTimeStamp(false);
    }
    ~SoundBench() {
        utils::SoundManager::reset();
        utils::SoundClassLookup::setResolver(std::move(previousResolver_));
    }

    static runtime::Sound sound(double ms) { return runtime::SoundSynth::tone(ms, 440); }
    void advance(int64_t ms) { context.advance(ms); }
    int64_t now() { return context.clock().nowMs(); }
    size_t numPlaying() { return audio.system().numPlaying(); }

    runtime::ManualContext context;
    runtime::VirtualAudio audio;
    utils::LogCapture log;

private:
    utils::SoundClassLookup::Resolver previousResolver_;
};

// Records the types of the events an instance sends, in order.
struct EventLog {
    explicit EventLog(utils::ISoundInstance& instance) {
        instance.soundEvent().add([this](const utils::SoundEvent& e) { types.push_back(e.type()); });
    }
    int count(std::string_view type) const {
        int n = 0;
        for (const auto& t : types) n += t == type ? 1 : 0;
        return n;
    }
    std::vector<std::string> types;
};

}  // namespace soundtest
