#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "utils/sound/ISoundInstance.h"

namespace utils {

class AudioSubtitleManager;

// A mixing channel of the sound manager: a playing list, a queue, a volume,
// mute and pause that reach its sub-channels. Every instance in its playing
// list is also in the shared global playing list. Made only by SoundManager.
class CranixSoundChannel : public std::enable_shared_from_this<CranixSoundChannel> {
public:
    using SoundList = std::vector<SoundInstancePtr>;
    // Finds a registered channel by id for the cascades; null when none.
    using ChannelLookup = std::function<std::shared_ptr<CranixSoundChannel>(const std::string&)>;

    CranixSoundChannel(std::string channelID, std::shared_ptr<SoundList> channelbuffer,
                       std::shared_ptr<AudioSubtitleManager> audioSubtitleManager,
                       std::shared_ptr<CranixSoundChannel> parent, ChannelLookup lookup);
    CranixSoundChannel(const CranixSoundChannel&) = delete;
    CranixSoundChannel& operator=(const CranixSoundChannel&) = delete;

    const std::string& id() const { return id_; }
    const std::shared_ptr<CranixSoundChannel>& parent() const { return parent_; }
    const std::vector<std::string>& subChannels() const { return subChannels_; }

    // Takes this channel's id out of its parent's sub-channel ids.
    void deleleChannel();
    void addSubChannel(const std::string& id);
    void removeSubChannel(const std::string& id);

    void queueSound(const SoundInstancePtr& instance);
    // True when the sound started; a refused sound changes nothing.
    bool playSound(const SoundInstancePtr& instance);
    void pause();
    void resume();
    bool isBusy() const { return !localSoundBuffer_.empty(); }
    // True when no sound waits in the queue.
    bool isQueueEmpty() const { return queue_.empty(); }
    bool isPlayingQueue() const { return playingQueueSound_ != nullptr; }
    // Takes every sound out of the channel, nothing stopped: the playing
    // ones from last to first; queued ones that never started are dropped.
    SoundList removeAll();
    // Takes out the sounds of that id (queued ones too), nothing stopped.
    SoundList removeSound(const std::string& soundId);
    SoundList removeSound(const SoundInstancePtr& instance);
    void mute();
    void unmute();
    bool isMuted() const { return muted_; }
    void updateInstanceVolumes();

    const SoundList& queuedSounds() const { return localSoundBuffer_; }
    const SoundList& localSoundBuffer() const { return localSoundBuffer_; }
    const SoundList& queue() const { return queue_; }
    const SoundInstancePtr& playingQueueSound() const { return playingQueueSound_; }
    double volume() const { return volume_; }
    void setVolume(double v);
    bool isPaused() const { return paused_; }

private:
    struct Listening {
        SoundInstancePtr instance;
        runtime::ListenerKey key;
    };

    double effectiveVolume() const { return muted_ ? 0.0 : volume_; }
    void playNextQueued();
    void listen(const SoundInstancePtr& instance, bool queued);
    void unlisten(const SoundInstancePtr& instance);
    void onSoundComplete(const SoundInstancePtr& instance);
    void onQueuedSoundComplete(const SoundInstancePtr& instance);
    void take(const SoundInstancePtr& instance);
    void handToSubtitles(const SoundInstancePtr& instance);
    template <class Each>
    void forSubChannels(Each each);
    template <class Matches>
    SoundList removeMatching(Matches matches);

    std::string id_;
    SoundInstancePtr playingQueueSound_;
    bool paused_ = false;
    double volume_ = 1;
    bool muted_ = false;
    std::shared_ptr<SoundList> globalSoundBuffer_;
    std::shared_ptr<AudioSubtitleManager> audioSubtitleManager_;
    std::shared_ptr<CranixSoundChannel> parent_;
    ChannelLookup lookup_;
    SoundList queue_;
    SoundList localSoundBuffer_;
    std::vector<std::string> subChannels_;
    std::vector<Listening> listening_;
};

}  // namespace utils
