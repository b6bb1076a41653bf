/*
 * Plays sounds as voices of the device's mixer and holds a SoundChannel for each play. play() adds
 * the voice, wraps it in a channel and asks the device for a wake; pump() later takes the ended
 * voices from the mixer, marks their channels and tells the listeners. Both call catchUp() before
 * they touch the mixer, so that it stands at the present.
 */
#include "runtime/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "runtime/audio/AudioFormat.h"
#include "runtime/audio/SdlAudioDevice.h"
#include "runtime/audio/VirtualAudioDevice.h"
#include "runtime/core/Guard.h"
#include "runtime/core/Trace.h"

namespace runtime {

namespace {
AudioSystem* installed = nullptr;

// Never destroyed: at exit it may outlive the context whose clock it reads.
AudioSystem& silentSystem() {
    static AudioSystem* system = new AudioSystem(std::make_shared<VirtualAudioDevice>());
    return *system;
}
}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<AudioDevice> device)
    : device_(std::move(device)), self_(std::make_shared<AudioSystem*>(this)) {}

AudioSystem::~AudioSystem() {
    stopAll();
    // A destroyed system must not stay current; current() then falls back to the silent one. If
    // another system is installed, it is left in place.
    if (installed == this) installed = nullptr;
}

AudioSystem& AudioSystem::current() { return installed ? *installed : silentSystem(); }

AudioSystem* AudioSystem::install(AudioSystem* system) {
    AudioSystem* previous = installed;
    installed = system;
    return previous;
}

std::unique_ptr<AudioSystem> AudioSystem::openDefault() {
    std::string error;
    if (auto device = SdlAudioDevice::open(&error)) return std::make_unique<AudioSystem>(std::move(device));
    Trace::write("Audio: no sound device could be opened (" + error + "); running silently");
    return std::make_unique<AudioSystem>(std::make_shared<VirtualAudioDevice>());
}

std::shared_ptr<SoundChannel> AudioSystem::play(const Sound& sound, double startMs, int loops,
                                                SoundTransform transform) {
    if (!device_->admitPlay()) return nullptr;
    device_->catchUp();
    // A start beyond the end is cut to the sound's length. Starting 2000 ms into a one-second
    // sound gives 48000 rather than 96000, which leaves no frames: the caller still gets a
    // channel, and the next pump ends it.
    const int64_t startFrame =
        std::min<int64_t>(AudioFormat::msToFrames(startMs), static_cast<int64_t>(sound.numFrames()));
    Mixer& mixer = device_->mixer();
    const Mixer::VoiceId voice =
        mixer.add({sound.samples(), startFrame, loops > 1 ? loops : 1, transform, sound.channels()});
    if (voice == 0) return nullptr;
    const int64_t totalFrames = mixer.state(voice)->totalFrames;
    auto channel = std::make_shared<SoundChannel>(device_, voice, sound, AudioFormat::framesToMs(startFrame),
                                                  totalFrames, transform);
    channels_.push_back(channel);
    // The wake may come after this system is gone. The weak pointer then no longer locks and
    // nothing is called.
    device_->wakeAfter(totalFrames, [self = std::weak_ptr<AudioSystem*>(self_)] {
        if (auto alive = self.lock()) (*alive)->pump();
    });
    return channel;
}

SoundTransform AudioSystem::masterTransform() const { return device_->mixer().masterTransform(); }

void AudioSystem::setMasterTransform(SoundTransform transform) {
    device_->catchUp();
    device_->mixer().setMasterTransform(transform);
}

void AudioSystem::stopAll() {
    std::vector<std::shared_ptr<SoundChannel>> channels;
    // The member is emptied first so that the loop runs over a list of its own.
    channels.swap(channels_);
    for (auto& channel : channels) channel->stop();
}

size_t AudioSystem::numPlaying() const {
    // A stopped channel stays in the list until the next pump, so the size of the list would be
    // too high.
    return std::count_if(channels_.begin(), channels_.end(), [](const auto& c) { return c->playing(); });
}

void AudioSystem::pump() {
    device_->catchUp();
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (Mixer::VoiceId voice : device_->mixer().takeEnded()) {
        auto it = std::find_if(channels_.begin(), channels_.end(),
                               [voice](const auto& c) { return c->voiceId() == voice && c->playing(); });
        // A channel stopped after its voice ran out but before this pump is no longer playing, so
        // it gets no soundComplete.
        if (it == channels_.end()) continue;
        (*it)->markEnded();
        ended.push_back(*it);
    }
    // Also drops channels that were stopped by hand. It runs before the listeners, which may start
    // new plays; `ended` keeps the finished channels alive for them.
    std::erase_if(channels_, [](const auto& c) { return !c->playing(); });
    // Every end is recorded before any listener runs, so listeners read
    // final positions of the others.
    for (auto& channel : ended) guarded("sound complete", [&channel] { channel->soundComplete().dispatch(); });
}

}  // namespace runtime
