/*
 * Starts sounds either at once or one after another from a queue, and keeps each started sound in
 * both the channel's own list and the shared global list until it completes or is taken out. On
 * both routes the channel volume is set before the start, and a listener on the sound's events
 * reports its completion. When a queued sound completes, the next one starts. Pause and mute also
 * run down through the sub-channels, which are found by id, while a volume change stays within the
 * channel.
 */
#include "utils/sound/CranixSoundChannel.h"

#include <algorithm>

#include "utils/subtitle/AudioSubtitleManager.h"

namespace utils {

namespace {

// Removes at most one entry and does nothing when the instance is absent, so it can be called for
// a sound that has already gone.
void eraseFirst(CranixSoundChannel::SoundList& list, const SoundInstancePtr& instance) {
    auto it = std::find(list.begin(), list.end(), instance);
    if (it != list.end()) list.erase(it);
}

}  // namespace

CranixSoundChannel::CranixSoundChannel(std::string channelID, std::shared_ptr<SoundList> channelbuffer,
                                       std::shared_ptr<AudioSubtitleManager> audioSubtitleManager,
                                       std::shared_ptr<CranixSoundChannel> parent, ChannelLookup lookup)
    : id_(std::move(channelID)),
      globalSoundBuffer_(std::move(channelbuffer)),
      audioSubtitleManager_(std::move(audioSubtitleManager)),
      parent_(std::move(parent)),
      lookup_(std::move(lookup)) {
    // The child copies the parent's volume and mute state once, here; a later setVolume() on the
    // parent does not reach it. The child owns its parent, but the parent keeps only the child's
    // id, so the two form no ownership cycle.
    if (!parent_) return;
    volume_ = parent_->volume();
    muted_ = parent_->isMuted();
    parent_->addSubChannel(id_);
}

void CranixSoundChannel::deleleChannel() {
    if (parent_) parent_->removeSubChannel(id_);
}

void CranixSoundChannel::addSubChannel(const std::string& id) { subChannels_.push_back(id); }

void CranixSoundChannel::removeSubChannel(const std::string& id) {
    auto it = std::find(subChannels_.begin(), subChannels_.end(), id);
    if (it != subChannels_.end()) subChannels_.erase(it);
}

void CranixSoundChannel::queueSound(const SoundInstancePtr& instance) {
    queue_.push_back(instance);
    // Only a queued sound holds up the queue; sounds started through playSound() do not.
    if (!playingQueueSound_) playNextQueued();
}

bool CranixSoundChannel::playSound(const SoundInstancePtr& instance) {
    // An unmuted channel at zero goes back to full volume for a direct play. A muted one keeps its
    // stored volume, so unmute() can bring it back.
    if (volume_ == 0 && !muted_) volume_ = 1;
    // Set before the start so a muted channel's sound is never heard.
    instance->setChannelVolume(effectiveVolume());
    if (!instance->play()) return false;
    handToSubtitles(instance);
    listen(instance, false);
    localSoundBuffer_.push_back(instance);
    globalSoundBuffer_->push_back(instance);
    // The volume may just have gone from 0 to 1, and sounds already in the lists need the new
    // value too.
    updateInstanceVolumes();
    return true;
}

// Starts the first queued sound that will play. With an empty queue it leaves playingQueueSound_
// untouched, so that field must be cleared beforehand when the previous queued sound has ended.
void CranixSoundChannel::playNextQueued() {
    // A queued sound the platform refuses is dropped and the next one tried.
    while (!queue_.empty()) {
        SoundInstancePtr next = queue_.front();
        queue_.erase(queue_.begin());
        listen(next, true);
        next->setChannelVolume(effectiveVolume());
        if (!next->play()) {
            // The listener was added before the start, so a refusal has to take it off again;
            // otherwise listening_ would go on owning the dropped sound.
            unlisten(next);
            continue;
        }
        handToSubtitles(next);
        localSoundBuffer_.push_back(next);
        globalSoundBuffer_->push_back(next);
        playingQueueSound_ = next;
        return;
    }
}

void CranixSoundChannel::pause() {
    forSubChannels([](CranixSoundChannel& sub) { sub.pause(); });
    paused_ = true;
    // Works on a copy, because a listener reacting to the pause may change the channel's list
    // during the loop.
    const auto sounds = localSoundBuffer_;
    for (const auto& sound : sounds) sound->pause();
}

void CranixSoundChannel::resume() {
    forSubChannels([](CranixSoundChannel& sub) { sub.resume(); });
    paused_ = false;
    const auto sounds = localSoundBuffer_;
    for (const auto& sound : sounds) sound->resume();
}

CranixSoundChannel::SoundList CranixSoundChannel::removeAll() {
    queue_.clear();
    SoundList taken;
    while (!localSoundBuffer_.empty()) {
        SoundInstancePtr sound = localSoundBuffer_.back();
        localSoundBuffer_.pop_back();
        // Once released, a sound no longer reports to this channel, so the caller may stop it or
        // let it run out without starting anything here.
        unlisten(sound);
        eraseFirst(*globalSoundBuffer_, sound);
        taken.push_back(sound);
    }
    playingQueueSound_.reset();
    return taken;
}

CranixSoundChannel::SoundList CranixSoundChannel::removeSound(const std::string& soundId) {
    return removeMatching([&soundId](const SoundInstancePtr& s) { return s->id() == soundId; });
}

CranixSoundChannel::SoundList CranixSoundChannel::removeSound(const SoundInstancePtr& instance) {
    return removeMatching([&instance](const SoundInstancePtr& s) { return s == instance; });
}

// Collects matches from the queue first and then from the playing list, so the result has that
// order. If "a" plays from the queue while another "a" and a "b" wait, removing "a" returns both
// and then starts "b".
template <class Matches>
CranixSoundChannel::SoundList CranixSoundChannel::removeMatching(Matches matches) {
    SoundList taken;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (matches(*it)) {
            taken.push_back(*it);
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    bool queueCut = false;
    // take() erases from localSoundBuffer_, so the loop needs its own copy.
    const auto playing = localSoundBuffer_;
    for (const auto& sound : playing) {
        if (!matches(sound)) continue;
        take(sound);
        if (sound == playingQueueSound_) {
            playingQueueSound_.reset();
            queueCut = true;
        }
        taken.push_back(sound);
    }
    // Left until all matches are out, so that a sound being removed is not started as the next
    // one.
    if (queueCut) playNextQueued();
    return taken;
}

void CranixSoundChannel::mute() {
    forSubChannels([](CranixSoundChannel& sub) { sub.mute(); });
    muted_ = true;
    updateInstanceVolumes();
}

void CranixSoundChannel::unmute() {
    // Also unmutes sub-channels that had been muted on their own.
    forSubChannels([](CranixSoundChannel& sub) { sub.unmute(); });
    muted_ = false;
    updateInstanceVolumes();
}

void CranixSoundChannel::updateInstanceVolumes() {
    // Muting sends 0 to the sounds but leaves volume_ alone: setting 0.5 while muted stays silent
    // until unmute() applies it.
    const double v = effectiveVolume();
    for (const auto& sound : SoundList(localSoundBuffer_)) sound->setChannelVolume(v);
    for (const auto& sound : SoundList(queue_)) sound->setChannelVolume(v);
}

void CranixSoundChannel::setVolume(double v) {
    volume_ = v;
    updateInstanceVolumes();
}

void CranixSoundChannel::listen(const SoundInstancePtr& instance, bool queued) {
    // Weak pointers keep the listener from owning the channel or the sound. The sound owns the
    // signal that holds this listener, so a strong pointer to it would be a cycle.
    std::weak_ptr<CranixSoundChannel> weakSelf = weak_from_this();
    std::weak_ptr<ISoundInstance> weakSound = instance;
    auto key = instance->soundEvent().add([weakSelf, weakSound, queued](const SoundEvent& event) {
        if (!event.is(SoundEvent::COMPLETE)) return;
        auto self = weakSelf.lock();
        // This lock also keeps the sound alive while take() drops the channel's references to it.
        auto sound = weakSound.lock();
        if (!self || !sound) return;
        if (queued) self->onQueuedSoundComplete(sound);
        else self->onSoundComplete(sound);
    });
    listening_.push_back({instance, key});
}

void CranixSoundChannel::unlisten(const SoundInstancePtr& instance) {
    auto it = std::find_if(listening_.begin(), listening_.end(),
                           [&instance](const Listening& l) { return l.instance == instance; });
    if (it == listening_.end()) return;
    // The key has to be used before the erase, which destroys the entry holding it.
    instance->soundEvent().remove(it->key);
    listening_.erase(it);
}

void CranixSoundChannel::onSoundComplete(const SoundInstancePtr& instance) { take(instance); }

void CranixSoundChannel::onQueuedSoundComplete(const SoundInstancePtr& instance) {
    // Cleared before the next start: if it stayed set with an empty queue, queueSound() would
    // never start another sound.
    if (instance == playingQueueSound_) playingQueueSound_.reset();
    take(instance);
    playNextQueued();
}

void CranixSoundChannel::take(const SoundInstancePtr& instance) {
    unlisten(instance);
    eraseFirst(localSoundBuffer_, instance);
    eraseFirst(*globalSoundBuffer_, instance);
}

void CranixSoundChannel::handToSubtitles(const SoundInstancePtr& instance) {
    if (instance->subtitleData() && audioSubtitleManager_)
        audioSubtitleManager_->setSubtitledSound(instance, instance->subtitleData());
}

template <class Each>
void CranixSoundChannel::forSubChannels(Each each) {
    // Registered channels only: a stale id must not reach another channel.
    const auto ids = subChannels_;
    for (const auto& id : ids) {
        // An empty lookup is checked first, since calling an empty std::function throws.
        auto sub = lookup_ ? lookup_(id) : nullptr;
        // Skipping the channel itself prevents endless recursion if its own id is in the list.
        if (sub && sub.get() != this) each(*sub);
    }
}

}  // namespace utils
