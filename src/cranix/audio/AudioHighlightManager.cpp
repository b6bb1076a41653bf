/*
 * Reacts to the playback notifiers of voxManager by moving clips to the top of their parent and
 * lighting them, and later undoes both. Nothing happens until activate() has subscribed the
 * handlers; from then on a begin leads to highlightClipsOn and a completion or interruption to
 * highlightClipsOff. The two halves share sourceDisplayObjectIndexByClip: raise() notes the old
 * child index there and putBack() uses it up. The clips are those of the collection's reference,
 * followed by those registered for its id.
 */
#include "cranix/audio/AudioHighlightManager.h"

#include <algorithm>

#include "cranix/audio/AudioPlaybackManager.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "utils/ui/DisplayObjectHighlighter.h"

namespace cranix {

using utils::DisplayObjectHighlighter;

AudioHighlightManager::AudioHighlightManager(std::shared_ptr<AudioPlaybackManager> voxManager,
                                             ContainerPtr defaultContainer)
    : AudioClipRegistration(std::move(voxManager), std::move(defaultContainer)) {}

// The signals hold this object as a listener, so it has to unsubscribe before it goes.
AudioHighlightManager::~AudioHighlightManager() { deactivate(); }

void AudioHighlightManager::activate() {
    // listening_ keeps a second call from adding the handlers twice.
    if (!voxManager || listening_) return;
    listening_ = true;
    voxManager->collectionBegin.add(this, &AudioHighlightManager::highlightClipsOn);
    voxManager->soundBegin.add(this, &AudioHighlightManager::highlightClipsOn);
    voxManager->collectionComplete.add(this, &AudioHighlightManager::highlightClipsOff);
    voxManager->soundComplete.add(this, &AudioHighlightManager::highlightClipsOff);
    voxManager->soundInterrupted.add(this, &AudioHighlightManager::highlightClipsOff);
}

void AudioHighlightManager::deactivate() {
    if (!voxManager || !listening_) return;
    listening_ = false;
    voxManager->collectionBegin.remove(this, &AudioHighlightManager::highlightClipsOn);
    voxManager->soundBegin.remove(this, &AudioHighlightManager::highlightClipsOn);
    voxManager->collectionComplete.remove(this, &AudioHighlightManager::highlightClipsOff);
    voxManager->soundComplete.remove(this, &AudioHighlightManager::highlightClipsOff);
    voxManager->soundInterrupted.remove(this, &AudioHighlightManager::highlightClipsOff);
}

AudioClipRegistration::Clips AudioHighlightManager::registeredClips(const std::string& soundID) const {
    auto found = clipsBySoundID.find(soundID);
    return found == clipsBySoundID.end() ? Clips{} : found->second;
}

void AudioHighlightManager::highlightClipsOn(const AudioCollection::Ptr& collection) {
    Clips clips = collection->highlight() ? getClips(*collection->highlight(), defaultContainer) : Clips{};
    const Clips registered = registeredClips(collection->id());
    clips.insert(clips.end(), registered.begin(), registered.end());
    for (const ObjectPtr& clip : clips) {
        if (!clip) break;
        raise(clip);
        DisplayObjectHighlighter::highlightOn(clip);
    }
}

void AudioHighlightManager::highlightClipsOff(const AudioCollection::Ptr& collection) {
    std::optional<std::string> reference;
    // The nearest reference up the parent chain counts, so the end of a leaf without one puts out
    // the clips of the group around it. Registered clips are looked up for the ended collection's
    // own id, not for its parents.
    for (AudioCollection::Ptr node = collection; node && !reference; node = node->parent())
        reference = node->highlight();
    Clips clips = reference ? getClips(*reference, defaultContainer) : Clips{};
    const Clips registered = registeredClips(collection->id());
    clips.insert(clips.end(), registered.begin(), registered.end());
    // Reverse order restores the siblings exactly. With children A B C D and clips A, B, raising
    // records 0 for A (B C D A), then 0 for B (C D A B). Putting back B first gives B C D A, then
    // A gives A B C D; A first would end in B A C D.
    for (auto it = clips.rbegin(); it != clips.rend(); ++it) {
        if (!*it) break;
        putBack(*it);
        DisplayObjectHighlighter::highlightOff(*it);
    }
}

void AudioHighlightManager::raise(const ObjectPtr& clip) {
    runtime::DisplayObjectContainer* parent = clip->parent();
    if (!parent) return;
    const int index = parent->getChildIndex(clip.get());
    const int top = parent->numChildren() - 1;
    // No record is made for a clip already on top, so putBack() leaves it there, and a clip listed
    // twice keeps its first index.
    if (index == top) return;
    sourceDisplayObjectIndexByClip[clip] = index;
    parent->setChildIndex(clip.get(), top);
}

void AudioHighlightManager::putBack(const ObjectPtr& clip) {
    runtime::DisplayObjectContainer* parent = clip->parent();
    auto found = sourceDisplayObjectIndexByClip.find(clip);
    if (!parent || found == sourceDisplayObjectIndexByClip.end()) return;
    // Siblings may have left meanwhile: the old place, or the top if it is gone.
    parent->setChildIndex(clip.get(), std::min(found->second, parent->numChildren() - 1));
    // With the record gone, a second switch-off, as when a leaf and then its group complete, does
    // not move the clip again.
    sourceDisplayObjectIndexByClip.erase(found);
}

void AudioHighlightManager::registerSoundIDHighlightClip(const std::string& soundID, const Clips& clips,
                                                         bool overwrite) {
    auto found = clipsBySoundID.find(soundID);
    if (overwrite || found == clipsBySoundID.end()) {
        clipsBySoundID[soundID] = clips;
        return;
    }
    found->second.insert(found->second.end(), clips.begin(), clips.end());
}

void AudioHighlightManager::destroy() {
    deactivate();
    clipsBySoundID.clear();
    sourceDisplayObjectIndexByClip.clear();
    highlightIDBySoundID.clear();
}

}  // namespace cranix
