/*
 * Routes sound requests from ids to objects: a label finds a factory, the factory makes an
 * instance, and a channel looked up by id plays or queues it. Stops first take instances out of
 * their channels, then end them at once or through the fade manager. All of it works on a single
 * State, built on first access by state() and dropped by reset(), so references handed out by the
 * accessors do not outlive a reset(). Global mute and volume bypass the channels and go to the
 * audio system's master transform.
 */
#include "utils/sound/SoundManager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Context.h"
#include "runtime/core/NumberFormat.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "utils/log/Debug.h"
#include "utils/sound/CollectionSoundFactory.h"
#include "utils/sound/SoundAnimController.h"
#include "utils/sound/SoundFadeManager.h"
#include "utils/sound/SoundInstance.h"
#include "utils/subtitle/AudioSubtitleManager.h"

namespace utils {

// One object holds all the settings, so dropping it clears them together. The ordered maps make
// loops over all channels or sounds run in id order.
struct SoundManager::State {
    bool isMuted = false;
    std::map<std::string, SoundFactoryPtr> registeredSounds;
    std::map<std::string, ChannelPtr> registeredChannels;
    std::vector<std::shared_ptr<SoundAnimController>> animControllers;
    runtime::SoundTransform masterSoundTransform{1, 0};
    SoundFadeManager fadeManager{30};
    std::shared_ptr<AudioSubtitleManager> audioSubtitleManager = std::make_shared<AudioSubtitleManager>(250);
    // Held by shared pointer because makeChannel() hands this same list to each channel it builds.
    std::shared_ptr<SoundList> globalSoundBuffer = std::make_shared<SoundList>();
    // Locks are kept by id, apart from the channels, so an id can be locked before its channel
    // exists and stays locked after the channel is destroyed.
    std::vector<std::string> lockedChannelRefs;
};

namespace {

std::runtime_error notDefined(const std::string& id) { return std::runtime_error("Channel " + id + " not defined"); }
std::runtime_error notFound(const std::string& id) { return std::runtime_error("Channel" + id + " not found"); }

}  // namespace

std::unique_ptr<SoundManager::State>& SoundManager::slot() {
    static std::unique_ptr<State> state;
    return state;
}

SoundManager::State& SoundManager::state() {
    // Only state() fills an empty slot; reset() looks at slot() directly, so resetting an unused
    // manager builds nothing.
    auto& s = slot();
    if (!s) s = std::make_unique<State>();
    return *s;
}

void SoundManager::reset() {
    auto& s = slot();
    if (!s) return;
    const SoundList playing = *s->globalSoundBuffer;
    for (const auto& sound : playing) sound->stop();
    // stopTaken() fades sounds that have already left their channels, so they are stopped from the
    // batches as well. The state is dropped last, since a stop may call back into this class.
    for (const auto& batch : std::vector(s->fadeManager.batches()))
        for (const auto& sound : batch->soundBatch()) sound->stop();
    s.reset();
}

// --- playing ---------------------------------------------------------------

SoundInstancePtr SoundManager::playSound(const std::string& label, double vol, double pan, double offset, int loop,
                                         Callback oncomplete) {
    return playSoundOnChannel(label, CHANNEL_DEFAULT, vol, pan, offset, loop, std::move(oncomplete));
}

SoundInstancePtr SoundManager::playSoundOnChannel(const SoundRef& soundref, const std::string& channelid, double vol,
                                                  double pan, double offset, int loop, Callback oncomplete) {
    // Checked first, so a refused play creates neither a channel nor an instance.
    if (isChannelLocked(channelid)) {
        Debug::log("-- attempt to play sound with ref", soundref, "failed because channel", channelid, "is locked");
        return nullptr;
    }
    ChannelPtr channel = getChannelFromID(channelid);
    SoundInstancePtr instance;
    // An unregistered label leaves the instance null and ends in the warning below. A sound given
    // directly has no registration, so it gets a generated id and a volume multiplier of 1.
    if (soundref.isLabel()) {
        auto found = state().registeredSounds.find(soundref.label());
        if (found != state().registeredSounds.end())
            instance = found->second->factorySoundInstance(vol, loop, pan, offset, {}, std::move(oncomplete));
    } else {
        const std::string id = "oneOffSound" + runtime::formatNumber(runtime::Context::current().random().next());
        instance = std::make_shared<SoundInstance>(id, soundref.sound(), vol, 1, loop, pan, offset, Callback{},
                                                   std::move(oncomplete));
    }
    if (!instance) {
        Debug::log("*** SOUND MANGER WARNING *** failed attempt to play sound with reference:", soundref);
        return nullptr;
    }
    // A sound the platform refused is not reported as started: the caller
    // would wait for a completion that never comes.
    if (!channel->playSound(instance)) return nullptr;
    return instance;
}

SoundInstancePtr SoundManager::queueSoundOnChannel(const std::string& label, const std::string& channelid, double vol,
                                                   int loop, double pan, double offset, Callback onstart,
                                                   Callback oncomplete) {
    auto found = state().registeredSounds.find(label);
    // Tested before the channel lookup, so an unknown label throws without creating a channel.
    if (found == state().registeredSounds.end()) throw std::runtime_error("Sound not found :: " + label);
    SoundInstancePtr instance =
        found->second->factorySoundInstance(vol, loop, pan, offset, std::move(onstart), std::move(oncomplete));
    getChannelFromID(channelid)->queueSound(instance);
    return instance;
}

void SoundManager::stageRelativeNoiseOnChannel(const std::string& label, const std::string& channelid,
                                               const runtime::DisplayObject& emitter, const runtime::Stage& tstage,
                                               double vol, double offset, int loop, Callback oncomplete) {
    const runtime::Rectangle bounds = emitter.getBounds(&tstage);
    const double centre = bounds.x + bounds.width / 2;
    const double width = tstage.stageWidth();
    // Maps the centre from 0..width to -1..1: 600 on a stage 800 wide gives (0.75 - 0.5) * 2 =
    // 0.5. An emitter beyond an edge is held at -1 or 1, and a stage without width gives the
    // middle, 0.
    const double pan = width > 0 ? std::clamp((centre / width - 0.5) * 2, -1.0, 1.0) : 0.0;
    playSoundOnChannel(label, channelid, vol, pan, offset, loop, std::move(oncomplete));
}

SoundInstancePtr SoundManager::playSyncAnimSound(std::shared_ptr<runtime::MovieClip> subjectclip,
                                                 const std::string& label, const std::string& channelid, int fps,
                                                 double vol, double pan, double offset, int loop,
                                                 Callback oncomplete) {
    auto controller = std::make_shared<SoundAnimController>(std::move(subjectclip), label, channelid, fps, vol, pan,
                                                            offset, loop, std::move(oncomplete));
    // Stored and connected before play() is called, so a completion sent during play() still finds
    // the controller in the list.
    state().animControllers.push_back(controller);
    SoundAnimController* raw = controller.get();
    // Captures a raw pointer, since a shared one would let the controller's own signal keep the
    // controller alive.
    controller->complete.add([raw] {
        auto& list = state().animControllers;
        auto it = std::find_if(list.begin(), list.end(), [raw](const auto& c) { return c.get() == raw; });
        if (it == list.end()) return;
        // The controller is dispatching: keep it until the tick ends.
        runtime::Context::current().deferRelease(*it);
        list.erase(it);
    });
    return controller->play();
}

// --- stopping and queries --------------------------------------------------

bool SoundManager::stopSound(const std::string& soundref, double fade, Callback onstopcallback) {
    SoundList taken;
    // Loops over a copy of the map, whose pointers also keep the channels alive meanwhile. Sounds
    // are only taken out here; stopTaken() ends them once the channels have all been searched.
    for (const auto& [id, channel] : std::map(state().registeredChannels)) {
        auto removed = channel->removeSound(soundref);
        taken.insert(taken.end(), removed.begin(), removed.end());
    }
    return stopTaken(taken, fade, std::move(onstopcallback));
}

bool SoundManager::stopSound(const SoundInstancePtr& soundref, double fade, Callback onstopcallback) {
    SoundList taken;
    for (const auto& [id, channel] : std::map(state().registeredChannels)) {
        auto removed = channel->removeSound(soundref);
        taken.insert(taken.end(), removed.begin(), removed.end());
    }
    return stopTaken(taken, fade, std::move(onstopcallback));
}

bool SoundManager::stopChannel(const std::string& channelid, double fade, Callback onstopcallback) {
    ChannelPtr channel = registeredChannel(channelid);
    // For an unregistered channel the answer is false and the callback is not run.
    if (!channel) return false;
    return stopTaken(channel->removeAll(), fade, std::move(onstopcallback));
}

// Expects sounds already removed from their channels. The callback runs even for an empty list: at
// once with no fade, otherwise when the batch ends. The result says whether anything was taken,
// not whether it has ended, so with a fade of 2 it returns true while the sounds are still fading.
bool SoundManager::stopTaken(const SoundList& taken, double fade, Callback callback) {
    if (fade == 0) {
        for (const auto& sound : taken) sound->stop();
        if (callback) callback();
    } else {
        state().fadeManager.pushBatch(taken, fade, std::move(callback));
    }
    return !taken.empty();
}

int SoundManager::countSoundsPlayingWithRef(const std::string& ref, const std::optional<std::string>& channel) {
    ChannelPtr registered = channel ? registeredChannel(*channel) : nullptr;
    // Without a channel id, or with one that is not registered, the count covers the global
    // buffer.
    const SoundList& list = registered ? registered->localSoundBuffer() : *state().globalSoundBuffer;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&ref](const auto& s) { return s->id() == ref; }));
}

bool SoundManager::isChannelBusy(const std::string& channelid) {
    ChannelPtr channel = registeredChannel(channelid);
    // An unregistered channel counts as not busy, so isChannelAvailable() is true for it unless
    // its id is locked.
    return channel && channel->isBusy();
}

bool SoundManager::isChannelLocked(const std::string& channelid) {
    const auto& locked = state().lockedChannelRefs;
    return std::find(locked.begin(), locked.end(), channelid) != locked.end();
}

bool SoundManager::isChannelAvailable(const std::string& channelid) {
    return !isChannelBusy(channelid) && !isChannelLocked(channelid);
}

int SoundManager::getChannelActiveSoundCount(const std::string& channelid) {
    ChannelPtr channel = registeredChannel(channelid);
    // The -1 sets an unregistered channel apart from a registered one with 0 sounds.
    return channel ? static_cast<int>(channel->localSoundBuffer().size()) : -1;
}

bool SoundManager::channelIsPaused(const std::string& channelid) {
    ChannelPtr channel = registeredChannel(channelid);
    if (!channel) throw notDefined(channelid);
    return channel->isPaused();
}

// --- pause, locks and channels ----------------------------------------------

void SoundManager::pauseChannel(const std::string& channelid) {
    ChannelPtr channel = registeredChannel(channelid);
    // This lookup creates nothing, so even a global id throws until something has made its
    // channel.
    if (!channel) throw notDefined(channelid);
    channel->pause();
}

void SoundManager::resumeChannel(const std::string& channelid) {
    ChannelPtr channel = registeredChannel(channelid);
    if (!channel) throw notDefined(channelid);
    channel->resume();
}

void SoundManager::pauseAllChannels() {
    // The copied map keeps the loop valid if pausing leads to a channel being added or destroyed.
    for (const auto& [id, channel] : std::map(state().registeredChannels)) channel->pause();
}

void SoundManager::resumeAllChannels() {
    for (const auto& [id, channel] : std::map(state().registeredChannels)) channel->resume();
}

void SoundManager::lockChannel(const std::string& channelID) {
    // Each id is stored once, so locks do not nest: after two lockChannel() calls a single
    // unlockChannel() frees the channel.
    if (!isChannelLocked(channelID)) state().lockedChannelRefs.push_back(channelID);
}

void SoundManager::unlockChannel(const std::string& channelID) { std::erase(state().lockedChannelRefs, channelID); }

SoundManager::ChannelPtr SoundManager::createChannel(const std::string& channelid, const std::string& parentid) {
    if (registeredChannel(channelid)) destroyChannel(channelid);
    // An empty parent id makes a channel without a parent; one that is neither global nor
    // registered resolves to the default channel.
    ChannelPtr parent = parentid.empty() ? nullptr : getChannelFromID(parentid);
    return makeChannel(channelid, parent);
}

void SoundManager::destroyChannel(const std::string& channelid) {
    ChannelPtr channel = registeredChannel(channelid);
    if (!channel) return;
    // stopChannel() finds the channel by id, so it must run before the erase. The local pointer
    // keeps the channel alive until this method returns.
    stopChannel(channelid, 0);
    channel->deleleChannel();
    state().registeredChannels.erase(channelid);
}

SoundManager::ChannelPtr SoundManager::makeChannel(const std::string& id, ChannelPtr parent) {
    State& s = state();
    auto channel = std::make_shared<CranixSoundChannel>(id, s.globalSoundBuffer, s.audioSubtitleManager,
                                                        std::move(parent), &SoundManager::registeredChannel);
    // An existing entry under the id would be overwritten without being stopped, so callers check
    // for one or destroy it first.
    s.registeredChannels[id] = channel;
    return channel;
}

// --- registration ----------------------------------------------------------

SoundFactoryPtr SoundManager::registerSound(SoundFactoryPtr regsound) {
    // A later factory with the same id replaces the earlier one; null is passed back without being
    // stored.
    if (regsound) state().registeredSounds[regsound->id()] = regsound;
    return regsound;
}

SoundFactoryPtr SoundManager::quickRegisterSound(const std::string& label, const SoundAsset& sound, double volmult,
                                                 std::shared_ptr<AudioSubtitleData> subtitleData) {
    // An asset without a sound is still registered, so soundIsRegistered() answers true although
    // its plays fail.
    return registerSound(std::make_shared<SoundFactory>(label, sound.sound(), volmult, std::move(subtitleData)));
}

SoundFactoryPtr SoundManager::quickRegisterCollection(const std::string& strref,
                                                      std::vector<runtime::Sound> soundarray, unsigned selectmode,
                                                      std::vector<std::shared_ptr<AudioSubtitleData>> subtitleData) {
    return registerSound(std::make_shared<CollectionSoundFactory>(strref, std::move(soundarray), DEFAULT_VOL,
                                                                  DEFAULT_VOL, selectmode, std::move(subtitleData)));
}

bool SoundManager::soundIsRegistered(const std::string& id) { return state().registeredSounds.contains(id); }

void SoundManager::destroySound(const std::string& soundid) {
    // A fade of 0 makes the stop immediate, so it comes before the factory leaves the map.
    stopSound(soundid, 0);
    state().registeredSounds.erase(soundid);
}

void SoundManager::flush() {
    // Ids are gathered first because destroySound() and destroyChannel() erase from the very maps
    // being walked. Locks, mute and master volume are left as they were.
    std::vector<std::string> sounds, channels;
    for (const auto& [id, factory] : state().registeredSounds) sounds.push_back(id);
    for (const auto& id : sounds) destroySound(id);
    for (const auto& [id, channel] : state().registeredChannels) channels.push_back(id);
    for (const auto& id : channels) destroyChannel(id);
}

// --- volume and mute -------------------------------------------------------

void SoundManager::setChannelVolume(const std::string& channelid, double vol) {
    // An unregistered id is ignored here, while getChannelVolume() throws for it.
    if (ChannelPtr channel = registeredChannel(channelid)) channel->setVolume(vol);
}

double SoundManager::getChannelVolume(const std::string& channelid) {
    ChannelPtr channel = registeredChannel(channelid);
    if (!channel) throw notFound(channelid);
    return channel->volume();
}

void SoundManager::mute() {
    // applyMaster() reads the flag, so it is set first. The stored master volume stays untouched,
    // ready for unmute().
    state().isMuted = true;
    applyMaster();
}

// A global id gets its channel made here if needed, so it can be muted before its first sound.
void SoundManager::mute(const std::string& channelid) { getChannelFromID(channelid)->mute(); }

void SoundManager::unmute() {
    state().isMuted = false;
    applyMaster();
}

void SoundManager::unmute(const std::string& channelid) { getChannelFromID(channelid)->unmute(); }

bool SoundManager::isMuted() { return state().isMuted; }

bool SoundManager::isMuted(const std::string& channelid) {
    ChannelPtr channel = registeredChannel(channelid);
    if (!channel) throw notFound(channelid);
    return channel->isMuted();
}

double SoundManager::volume() { return state().isMuted ? 0.0 : state().masterSoundTransform.volume; }

void SoundManager::setVolume(double v) {
    state().masterSoundTransform.volume = v;
    // While muted, the new value is only stored: setting 0.4 changes nothing in the audio system
    // until unmute() applies it.
    if (!state().isMuted) applyMaster();
}

void SoundManager::applyMaster() {
    const State& s = state();
    runtime::AudioSystem::current().setMasterTransform(s.isMuted ? runtime::SoundTransform{0, 0}
                                                                 : s.masterSoundTransform);
}

const std::shared_ptr<AudioSubtitleManager>& SoundManager::audioSubtitleManager() {
    return state().audioSubtitleManager;
}

// --- lookups ---------------------------------------------------------------

bool SoundManager::isGlobalId(const std::string& id) {
    return id == CHANNEL_DEFAULT || id == CHANNEL_MUSIC || id == CHANNEL_SFX || id == CHANNEL_VOX;
}

// Tries the id itself, creating the channel if the id is global, then the default channel,
// creating that as a last resort, so the result is never null. An unregistered id such as "menu"
// gives the default channel.
SoundManager::ChannelPtr SoundManager::getChannelFromID(const std::string& channelid) {
    if (isGlobalId(channelid) && !registeredChannel(channelid)) makeChannel(channelid, nullptr);
    if (ChannelPtr channel = registeredChannel(channelid)) return channel;
    if (ChannelPtr fallback = registeredChannel(CHANNEL_DEFAULT)) return fallback;
    return makeChannel(CHANNEL_DEFAULT, nullptr);
}

// Returns a shared pointer by value, so a caller can go on using the channel after it is erased
// from the map.
SoundManager::ChannelPtr SoundManager::registeredChannel(const std::string& channelid) {
    const auto& channels = state().registeredChannels;
    auto found = channels.find(channelid);
    return found == channels.end() ? nullptr : found->second;
}

const SoundManager::SoundList& SoundManager::globalSoundBuffer() { return *state().globalSoundBuffer; }

const std::vector<std::string>& SoundManager::lockedChannelRefs() { return state().lockedChannelRefs; }

const std::vector<std::shared_ptr<SoundAnimController>>& SoundManager::animControllers() {
    return state().animControllers;
}

// The stored transform ignores mute, unlike volume(): after setVolume(0.6) and mute() it still
// holds 0.6 while volume() gives 0.
runtime::SoundTransform SoundManager::masterSoundTransform() { return state().masterSoundTransform; }

SoundFadeManager& SoundManager::fadeManager() { return state().fadeManager; }

}  // namespace utils
