/*
 * Turns a collection id into sounds on a channel and, for voice-over, walks nested groups item by
 * item. _playVox looks up the collection, draws an item and either plays it or descends into it;
 * the completion step made for that item leads to onElementComplete, which draws the next item or
 * closes the collection and runs its callback. Per channel, a stack of open collections and the
 * sounding leaf record where this walk stands, and interruptChannel clears both. Listeners may
 * call destroy() during a dispatch, so destroyed_ is checked before the walk goes on.
 */
#include "cranix/audio/AudioPlaybackManager.h"

#include <algorithm>
#include <stdexcept>

#include "utils/log/Debug.h"
#include "utils/sound/SoundManager.h"

namespace cranix {

using utils::SoundManager;

AudioPlaybackManager::AudioPlaybackManager(std::string subChannelID)
    : subChannelID(std::move(subChannelID)), liveness_(std::make_shared<AudioPlaybackManager*>(this)) {
    // The parameter hides the member of the same name and has already been moved from, hence
    // this-> here and below.
    voxSoundChannelID_ = this->subChannelID + SoundManager::CHANNEL_VOX;
    sfxSoundChannelID_ = this->subChannelID + SoundManager::CHANNEL_SFX;
    musicSoundChannelID_ = this->subChannelID + SoundManager::CHANNEL_MUSIC;
    if (!this->subChannelID.empty()) {
        SoundManager::createChannel(voxSoundChannelID_, SoundManager::CHANNEL_VOX);
        SoundManager::createChannel(sfxSoundChannelID_, SoundManager::CHANNEL_SFX);
        SoundManager::createChannel(musicSoundChannelID_, SoundManager::CHANNEL_MUSIC);
    } else {
        // The global channels appear at first use; pause() needs them to exist.
        for (const std::string* id : {&voxSoundChannelID_, &sfxSoundChannelID_, &musicSoundChannelID_})
            SoundManager::getChannelFromID(*id);
    }
    resetDefaultCollectionIDs();
    resetCollections();
}

// liveness_ goes with the other members, which turns completion steps still pending into no-ops.
// Sub-channels are released in destroy(), not here.
AudioPlaybackManager::~AudioPlaybackManager() = default;

// --- voice-over requests ---------------------------------------------------

void AudioPlaybackManager::playIntroVox(bool interrupt, Callback callback, FilterPtr filter) {
    playDefault(INTRO, interrupt, std::move(callback), std::move(filter));
}
void AudioPlaybackManager::playInstructionVox(bool interrupt, Callback callback, FilterPtr filter) {
    playDefault(INSTRUCTION, interrupt, std::move(callback), std::move(filter));
}
void AudioPlaybackManager::playInteractionVox(bool interrupt, Callback callback, FilterPtr filter) {
    playDefault(INTERACTION, interrupt, std::move(callback), std::move(filter));
}
void AudioPlaybackManager::playTimeoutVox(bool interrupt, Callback callback, FilterPtr filter) {
    playDefault(TIMEOUT, interrupt, std::move(callback), std::move(filter));
}
void AudioPlaybackManager::playCorrectVox(bool interrupt, Callback callback, FilterPtr filter) {
    playDefault(CORRECT, interrupt, std::move(callback), std::move(filter));
}
void AudioPlaybackManager::playIncorrectVox(bool interrupt, Callback callback, FilterPtr filter) {
    playDefault(INCORRECT, interrupt, std::move(callback), std::move(filter));
}
void AudioPlaybackManager::playCompleteVox(bool interrupt, Callback callback, FilterPtr filter) {
    playDefault(COMPLETE, interrupt, std::move(callback), std::move(filter));
}
void AudioPlaybackManager::playOutroVox(bool interrupt, Callback callback, FilterPtr filter) {
    playDefault(OUTRO, interrupt, std::move(callback), std::move(filter));
}

void AudioPlaybackManager::playPauseOnVox(const std::string& collectionID, bool interrupt, Callback callback,
                                          FilterPtr filter) {
    _playVox(collectionID, interrupt, std::move(callback), std::move(filter));
}

void AudioPlaybackManager::playVox(const std::string& collectionID, bool interrupt, Callback callback,
                                   FilterPtr filter) {
    _playVox(collectionID, interrupt, std::move(callback), std::move(filter));
}

// Maps a standard name to the collection id configured for it; a name without an entry serves as
// the id itself.
void AudioPlaybackManager::playDefault(const std::string& name, bool interrupt, Callback callback, FilterPtr filter) {
    auto found = defaultCollectionIDs.find(name);
    _playVox(found == defaultCollectionIDs.end() ? name : found->second, interrupt, std::move(callback),
             std::move(filter));
}

// Entry point for new requests and also for the continuation of a group. Take group g with leaves
// a and b: the first call pushes g and plays a. When a ends and g->playedAll() is still false,
// onElementComplete calls this again with g, which is now on top of the stack, so b plays without
// a second collectionBegin. After b, playedAll() is true, g is announced as complete and popped,
// and the callback runs.
void AudioPlaybackManager::_playVox(const std::string& collectionID, bool interrupt, Callback callback,
                                    FilterPtr filter, const std::string& soundChannelID) {
    if (destroyed_) return;
    // A listener may drop the last outside reference during a dispatch; this one keeps the object
    // alive until the call returns. It is null when no shared_ptr owns the manager.
    auto keepAlive = weak_from_this().lock();
    const std::string channel = soundChannelID.empty() ? voxSoundChannelID_ : soundChannelID;
    const bool available = SoundManager::isChannelAvailable(channel);
    if (interrupt && !available) {
        interruptChannel(channel);
        if (destroyed_) return;
    }
    if (!interrupt && !available) return;

    // Cuts what may still sound on the channel, such as the sound just interrupted. This comes
    // before the lookup, so a request for an undeclared id also silences the channel.
    SoundManager::stopChannel(channel, 0);
    CollectionPtr collection = getVoxCollection(collectionID);
    if (!collection) {
        if (callback) callback();
        return;
    }
    auto& stack = currentCollectionsByChannelID[channel];
    // A collection already on top is being continued with its next item, so it is neither
    // announced nor pushed again.
    if (stack.empty() || stack.back() != collection) {
        collectionBegin.dispatch(collection);
        // destroy() clears the map that the stack reference points into, so the check comes first
        // and the stack is then looked up afresh.
        if (destroyed_) return;
        currentCollectionsByChannelID[channel].push_back(collection);
    }
    CollectionPtr item = collection->getItem(filter.get());
    ElementStep step = makeElementStep(collection, item, interrupt, std::move(callback), filter, channel);
    if (!item) {
        // With nothing to play, the step runs directly and closes the collection, which also runs
        // the callback.
        step.run();
    } else if (item->hasChildren()) {
        // The outer step becomes the inner collection's callback, so the outer group goes on once
        // the inner one has closed.
        _playVox(item->id(), interrupt, step.run, filter, channel);
    } else {
        playVoxLeaf(item, std::move(step), channel);
    }
}

// Clears the channel's voice-over state without running callbacks; the sound itself is cut by the
// caller's stopChannel. The leaf is announced while its record and the stack are still in place,
// so listeners can see what was playing.
void AudioPlaybackManager::interruptChannel(const std::string& channel) {
    CollectionPtr leaf = currentSoundByChannelID[channel];
    utils::Debug::log(" >>> SOUND INTERRUPTED:", leaf);
    if (leaf) soundInterrupted.dispatch(leaf);
    if (destroyed_) return;
    currentSoundByChannelID[channel] = nullptr;
    auto& stack = currentCollectionsByChannelID[channel];
    while (!stack.empty()) {
        CollectionPtr top = stack.back();
        stack.pop_back();
        // Open collections are reset from the innermost outwards, and their stack entries are
        // already gone by then.
        top->resetItems();
    }
}

void AudioPlaybackManager::playVoxLeaf(const CollectionPtr& leaf, ElementStep step, const std::string& channel) {
    // Recorded before playback starts, so the record is in place if something interrupts early.
    currentSoundByChannelID[channel] = leaf;
    const std::string soundID =
        voxCollectionProcessor_ ? voxCollectionProcessor_->processCollectionID(leaf) : leaf->id();
    // The instance is known only when this call returns, yet the step passed to it needs it; the
    // slot the two share is therefore filled afterwards. A step that ran during the call would
    // find the slot empty.
    lastPlayedVox_ = SoundManager::playSoundOnChannel(soundID, channel, 1, 0, 0, leaf->loops(), step.run);
    *step.played = lastPlayedVox_;
    // No member is used after this dispatch, so no destroyed_ check follows.
    soundBegin.dispatch(leaf);
}

// --- completion steps ------------------------------------------------------

AudioPlaybackManager::Callback AudioPlaybackManager::wrapOnVoxCollectionElementComplete(
    const CollectionPtr& collection, const CollectionPtr& item, bool interrupt, Callback callback, FilterPtr filter,
    const std::string& soundChannelID) {
    // The slot of this step is never filled, so running it announces completion but leaves
    // lastPlayedVox_ and the sounding-leaf record unchanged.
    const std::string channel = soundChannelID.empty() ? voxSoundChannelID_ : soundChannelID;
    return makeElementStep(collection, item, interrupt, std::move(callback), std::move(filter), channel).run;
}

AudioPlaybackManager::ElementStep AudioPlaybackManager::makeElementStep(const CollectionPtr& collection,
                                                                        const CollectionPtr& item, bool interrupt,
                                                                        Callback callback, FilterPtr filter,
                                                                        const std::string& channel) {
    // The slot is weak, so the step does not keep alive the very instance it is waiting for.
    auto played = std::make_shared<std::weak_ptr<utils::ISoundInstance>>();
    // Capturing this directly would leave a dangling pointer when a sound outlives its manager.
    // The weak copy stops locking after destroy() or destruction.
    std::weak_ptr<AudioPlaybackManager*> manager = liveness_;
    Callback run = [manager, collection, item, interrupt, callback = std::move(callback), filter = std::move(filter),
                    channel, played] {
        auto alive = manager.lock();
        if (!alive) return;
        AudioPlaybackManager& self = **alive;
        auto keepAlive = self.weak_from_this().lock();
        self.onElementComplete(collection, item, interrupt, callback, filter, channel, played->lock());
    };
    return {std::move(run), std::move(played)};
}

void AudioPlaybackManager::onElementComplete(const CollectionPtr& collection, const CollectionPtr& item,
                                             bool interrupt, const Callback& callback, const FilterPtr& filter,
                                             const std::string& channel, const utils::SoundInstancePtr& played) {
    if (destroyed_) return;
    // Only leaves are announced here; a group item has announced itself through its own
    // collectionComplete.
    if (item && !item->hasChildren()) {
        soundComplete.dispatch(item);
        if (destroyed_) return;
        // An older voice-over that ends while fading must not wipe out the
        // record of a newer one.
        if (played && lastPlayedVox_ == played) {
            currentSoundByChannelID[channel] = nullptr;
            lastPlayedVox_.reset();
        }
    }
    const bool playedAll = collection->playedAll();
    // The walk goes on only if an item was drawn, some are left and the collection is not in
    // single mode. A group of three in single mode therefore closes after one item.
    if (!(playedAll || collection->singleMode() || !item)) {
        _playVox(collection->id(), interrupt, callback, filter, channel);
        return;
    }
    auto& stack = currentCollectionsByChannelID[channel];
    // After an interruption the stack no longer has this collection on top, so a late step ends
    // here without announcement or callback.
    if (stack.empty() || stack.back() != collection) return;
    collectionComplete.dispatch(collection);
    if (destroyed_) return;
    // A collectionComplete listener may have started another request on this channel, so the
    // collection need not be on top any more and is searched from the back.
    auto& after = currentCollectionsByChannelID[channel];
    auto top = std::find(after.rbegin(), after.rend(), collection);
    // The base of a reverse iterator lies one past its element, hence std::next. For stack [g, s]
    // and collection s, top.base() is the end and std::next(top).base() is s.
    if (top != after.rend()) after.erase(std::next(top).base());
    // Runs after the pop: when the callback is the step of an enclosing group, that group must be
    // on top again to pass the stack check.
    if (callback) callback();
}

// --- effects and music -----------------------------------------------------

void AudioPlaybackManager::playSFX(const std::string& collectionID, FilterPtr filter,
                                   const std::string& soundChannelID) {
    playOnChannel(collectionID, filter, soundChannelID.empty() ? sfxSoundChannelID_ : soundChannelID);
}

void AudioPlaybackManager::playMusic(const std::string& collectionID, FilterPtr filter,
                                     const std::string& soundChannelID) {
    playOnChannel(collectionID, filter, soundChannelID.empty() ? musicSoundChannelID_ : soundChannelID);
}

// Descends through groups to a single leaf, so one request plays at most one sound. Groups are not
// continued, and the id processor used for voice-over is not applied. An undeclared id or an empty
// draw at some level ends the request silently.
void AudioPlaybackManager::playOnChannel(const std::string& collectionID, const FilterPtr& filter,
                                         const std::string& channel) {
    if (destroyed_) return;
    CollectionPtr collection = getVoxCollection(collectionID);
    if (!collection) return;
    CollectionPtr item = collection->getItem(filter.get());
    if (!item) return;
    if (item->hasChildren()) {
        playOnChannel(item->id(), filter, channel);
        return;
    }
    SoundManager::playSoundOnChannel(item->id(), channel, 1, 0, 0, item->loops());
}

// --- stops and pause -------------------------------------------------------

void AudioPlaybackManager::stopVox(double fade) {
    if (lastPlayedVox_) SoundManager::stopSound(lastPlayedVox_, fade);
}

void AudioPlaybackManager::stopSfx() { SoundManager::stopChannel(sfxSoundChannelID_, 0); }

void AudioPlaybackManager::stopSfxWithRef(const std::string& soundref, double fade, Callback onstopcallback) {
    SoundManager::stopSound(soundref, fade, std::move(onstopcallback));
}

void AudioPlaybackManager::stopSfxWithRef(const utils::SoundInstancePtr& soundref, double fade,
                                          Callback onstopcallback) {
    SoundManager::stopSound(soundref, fade, std::move(onstopcallback));
}

void AudioPlaybackManager::stopMusic() { SoundManager::stopChannel(musicSoundChannelID_, 0.5); }

void AudioPlaybackManager::stopAllSounds() {
    SoundManager::stopChannel(musicSoundChannelID_, 0.5);
    SoundManager::stopChannel(sfxSoundChannelID_, 0.3);
    stopVox(0.3);
}

// Covers the manager's own three channels; sounds sent to another channel through the
// soundChannelID argument are not paused here.
void AudioPlaybackManager::pause() {
    if (destroyed_) return;
    SoundManager::pauseChannel(voxSoundChannelID_);
    SoundManager::pauseChannel(sfxSoundChannelID_);
    SoundManager::pauseChannel(musicSoundChannelID_);
}

void AudioPlaybackManager::unpause() {
    if (destroyed_) return;
    SoundManager::resumeChannel(voxSoundChannelID_);
    SoundManager::resumeChannel(sfxSoundChannelID_);
    SoundManager::resumeChannel(musicSoundChannelID_);
}

void AudioPlaybackManager::destroy() {
    if (destroyed_) return;
    // Set before anything is torn down, so that completions or listener calls arriving meanwhile
    // return at their first check.
    destroyed_ = true;
    liveness_.reset();
    for (Notifier* notifier : {&soundBegin, &soundInterrupted, &soundComplete, &collectionBegin, &collectionComplete})
        notifier->removeAll();
    currentCollectionsByChannelID.clear();
    currentSoundByChannelID.clear();
    lastPlayedVox_.reset();
    voxCollections_.clear();
    // With an empty subChannelID the ids name the global channels, which others may be using, so
    // they are left alone.
    if (!subChannelID.empty()) {
        SoundManager::destroyChannel(voxSoundChannelID_);
        SoundManager::destroyChannel(sfxSoundChannelID_);
        SoundManager::destroyChannel(musicSoundChannelID_);
    }
}

// --- the table -------------------------------------------------------------

void AudioPlaybackManager::registerCollection(const std::string& id, CollectionPtr collection) {
    // Filing the same collection again under its id is accepted. Nested requests look up
    // item->id(), so a group inside a group must be filed under its own id().
    auto found = voxCollections_.find(id);
    if (found != voxCollections_.end() && found->second != collection)
        throw std::invalid_argument("AudioPlaybackManager : registerCollection : duplicate collection id : " + id);
    voxCollections_[id] = std::move(collection);
}

AudioPlaybackManager::CollectionPtr AudioPlaybackManager::getVoxCollection(const std::string& id) const {
    auto found = voxCollections_.find(id);
    return found == voxCollections_.end() ? nullptr : found->second;
}

void AudioPlaybackManager::resetDefaultCollectionIDs() {
    // Restores these names to themselves; other entries in the map are kept.
    for (const std::string* name :
         {&INTRO, &INSTRUCTION, &INTERACTION, &TIMEOUT, &CORRECT, &INCORRECT, &COMPLETE, &OUTRO, &MUSIC})
        defaultCollectionIDs[*name] = *name;
}

// Forgets the state of the three own channels without stopping sounds or resetting items. A last
// item that ends afterwards finds an empty stack, so its collection closes without announcement or
// callback.
void AudioPlaybackManager::resetCollections() {
    for (const std::string* id : {&voxSoundChannelID_, &sfxSoundChannelID_, &musicSoundChannelID_}) {
        currentCollectionsByChannelID[*id].clear();
        currentSoundByChannelID[*id] = nullptr;
    }
}

}  // namespace cranix
