#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundTransform.h"
#include "utils/sound/CranixSoundChannel.h"
#include "utils/sound/SoundClassLookup.h"
#include "utils/sound/SoundFactory.h"
#include "utils/sound/SoundRef.h"

namespace runtime {
class DisplayObject;
class MovieClip;
class Stage;
}  // namespace runtime

namespace utils {

class AudioSubtitleData;
class AudioSubtitleManager;
class SoundAnimController;
class SoundFadeManager;

// The application's one sound service, all static: sounds registered by
// id, channels by id (the four global ones made at first use, others made
// explicitly, as a rule under a global one), the global playing list,
// channel locks, fades on one shared clock, the global mute and master
// volume, and the one subtitle source.
//
// Its state is made at first use on the current runtime context and audio
// system; reset() drops it (tests call it before their context goes).
class SoundManager {
public:
    using Callback = std::function<void()>;
    using SoundList = CranixSoundChannel::SoundList;
    using ChannelPtr = std::shared_ptr<CranixSoundChannel>;

    static constexpr int DEFAULT_VOL = 1;
    static inline int DEFAULT_PAN = 0;
    static inline int DEFAULT_OFFSET = 0;
    static constexpr int MAX_CHANNS = 32;
    static inline const std::string CHANNEL_DEFAULT = "SoundManager.CHANNEL_DEFAULT";
    static inline const std::string CHANNEL_MUSIC = "SoundManager.CHANNEL_MUSIC";
    static inline const std::string CHANNEL_SFX = "SoundManager.CHANNEL_SFX";
    static inline const std::string CHANNEL_VOX = "SoundManager.CHANNEL_VOX";

    SoundManager() = delete;

    // Playing. Answers the started instance, or null for an unregistered
    // id, a locked channel or a start the platform refused.
    static SoundInstancePtr playSound(const std::string& label, double vol = 1, double pan = 0, double offset = 0,
                                      int loop = 0, Callback oncomplete = {});
    static SoundInstancePtr playSoundOnChannel(const SoundRef& soundref, const std::string& channelid, double vol = 1,
                                               double pan = 0, double offset = 0, int loop = 0,
                                               Callback oncomplete = {});
    // Note the order: loop comes before pan and offset. Throws
    // "Sound not found :: <label>" for an unregistered label.
    static SoundInstancePtr queueSoundOnChannel(const std::string& label, const std::string& channelid,
                                                double vol = 1, int loop = 0, double pan = 0, double offset = 0,
                                                Callback onstart = {}, Callback oncomplete = {});
    // Plays with a pan taken from where the emitter's bounds lie across the stage.
    static void stageRelativeNoiseOnChannel(const std::string& label, const std::string& channelid,
                                            const runtime::DisplayObject& emitter, const runtime::Stage& tstage,
                                            double vol = 1, double offset = 0, int loop = 0, Callback oncomplete = {});
    // Plays the sound and steps `subjectclip` in time with it (SoundAnimController);
    // the controller is kept until it sends complete.
    static SoundInstancePtr playSyncAnimSound(std::shared_ptr<runtime::MovieClip> subjectclip,
                                              const std::string& label, const std::string& channelid, int fps = 25,
                                              double vol = 1, double pan = 0, double offset = 0, int loop = 0,
                                              Callback oncomplete = {});

    // Stopping and queries.
    static bool stopSound(const std::string& soundref, double fade = 0, Callback onstopcallback = {});
    static bool stopSound(const SoundInstancePtr& soundref, double fade = 0, Callback onstopcallback = {});
    static bool stopChannel(const std::string& channelid, double fade = 0, Callback onstopcallback = {});
    static int countSoundsPlayingWithRef(const std::string& ref, const std::optional<std::string>& channel = {});
    static bool isChannelBusy(const std::string& channelid);
    static bool isChannelLocked(const std::string& channelid);
    static bool channelIsLocked(const std::string& channelid) { return isChannelLocked(channelid); }
    static bool isChannelAvailable(const std::string& channelid);
    static int getChannelActiveSoundCount(const std::string& channelid);
    static bool channelIsPaused(const std::string& channelid);

    // Pause, locks and channels.
    static void pauseChannel(const std::string& channelid);
    static void resumeChannel(const std::string& channelid);
    static void pauseAllChannels();
    static void resumeAllChannels();
    static void lockChannel(const std::string& channelID);
    static void unlockChannel(const std::string& channelID);
    // An id already registered replaces its channel, which is destroyed first.
    static ChannelPtr createChannel(const std::string& channelid, const std::string& parentid = {});
    // Sub-channels of the destroyed channel stay registered.
    static void destroyChannel(const std::string& channelid);

    // Registration.
    static SoundFactoryPtr registerSound(SoundFactoryPtr regsound);
    static SoundFactoryPtr quickRegisterSound(const std::string& label, const SoundAsset& sound, double volmult = 1,
                                              std::shared_ptr<AudioSubtitleData> subtitleData = {});
    static SoundFactoryPtr quickRegisterCollection(const std::string& strref, std::vector<runtime::Sound> soundarray,
                                                   unsigned selectmode = 1,
                                                   std::vector<std::shared_ptr<AudioSubtitleData>> subtitleData = {});
    static bool soundIsRegistered(const std::string& id);
    static void destroySound(const std::string& soundid);
    static void flush();

    // Volume and mute.
    static void setChannelVolume(const std::string& channelid, double vol);
    static double getChannelVolume(const std::string& channelid);
    static void mute();
    static void mute(const std::string& channelid);
    static void unmute();
    static void unmute(const std::string& channelid);
    static bool isMuted();
    static bool isMuted(const std::string& channelid);
    // The master volume; reads 0 while the global mute is on.
    static double volume();
    static void setVolume(double v);
    static const std::shared_ptr<AudioSubtitleManager>& audioSubtitleManager();

    // Within the sound layer: a global id makes its channel on demand, an
    // unregistered id falls back to the default channel.
    static ChannelPtr getChannelFromID(const std::string& channelid);
    // The channel registered under the id, or null; nothing is made.
    static ChannelPtr registeredChannel(const std::string& channelid);
    static const SoundList& globalSoundBuffer();
    static const std::vector<std::string>& lockedChannelRefs();
    static const std::vector<std::shared_ptr<SoundAnimController>>& animControllers();
    static runtime::SoundTransform masterSoundTransform();
    static SoundFadeManager& fadeManager();

    // Stops every sound and drops all state; the next use starts afresh.
    static void reset();

private:
    struct State;
    static State& state();
    static std::unique_ptr<State>& slot();
    static bool isGlobalId(const std::string& id);
    static bool stopTaken(const SoundList& taken, double fade, Callback callback);
    static ChannelPtr makeChannel(const std::string& id, ChannelPtr parent);
    static void applyMaster();
};

}  // namespace utils
