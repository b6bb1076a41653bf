#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cranix/audio/AudioClipRegistration.h"
#include "cranix/audio/AudioCollection.h"

namespace cranix {

// Raises and lights the clips a collection names in its `highlight`
// reference (and the clips registered for its id) while it plays. The
// collection that declares the reference lights them when it begins; the
// end of that collection, or the end or interruption of anything below it,
// puts them out and sends them back to their former places among their
// siblings.
class AudioHighlightManager : public AudioClipRegistration {
public:
    AudioHighlightManager(std::shared_ptr<AudioPlaybackManager> voxManager, ContainerPtr defaultContainer);
    ~AudioHighlightManager() override;

    void activate();
    void deactivate();
    void highlightClipsOn(const AudioCollection::Ptr& collection);
    void highlightClipsOff(const AudioCollection::Ptr& collection);
    // Appends to the id's clips, or replaces them with overwrite.
    void registerSoundIDHighlightClip(const std::string& soundID, const Clips& clips, bool overwrite = false);
    void clearRegisteredClips() { clipsBySoundID.clear(); }
    void destroy();

protected:
    Clips registeredClips(const std::string& soundID) const;

    std::map<std::string, Clips> clipsBySoundID;
    std::map<std::weak_ptr<runtime::DisplayObject>, int, std::owner_less<>> sourceDisplayObjectIndexByClip;
    std::map<std::string, std::string> highlightIDBySoundID;

private:
    void raise(const ObjectPtr& clip);
    void putBack(const ObjectPtr& clip);
    bool listening_ = false;
};

}  // namespace cranix
