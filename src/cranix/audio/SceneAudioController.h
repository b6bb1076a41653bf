#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cranix/audio/AudioCollection.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IDestroyable.h"

namespace runtime {
class DisplayObjectContainer;
class Event;
class XmlElement;
}  // namespace runtime

namespace utils {
class SubtitleData;
}

namespace cranix {

class AudioHighlightManager;
class IAssetProvider;
class AudioPlaybackManager;
class CharacterController;
class PauseOnButtonManager;
class TimeoutManager;

// The sound of one view. It reads the view element's `sound` children into
// collections, registers the sounds of their leaves with the sound manager
// (and unregisters on destroy only the ones it registered itself), and owns
// the playback manager on the view's three sub-channels, the scene filter,
// the idle prompt, the hover prompts, the highlights and the lip-sync
// controllers.
//
// Made in two steps so that a subclass's init sees the subclass's fields:
// create<T>(args...) constructs a T (whose constructor takes a Key first and
// hands it on, then stores its own arguments) and then runs T's init().
// A view then calls initFromXML, registers the controller, activates it,
// pauses and unpauses it with its updates, deactivates and destroys it.
class SceneAudioController : public IActivatable,
                             public IDestroyable,
                             public std::enable_shared_from_this<SceneAudioController> {
public:
    using ContainerPtr = std::shared_ptr<runtime::DisplayObjectContainer>;
    using CollectionPtr = AudioCollection::Ptr;
    using FilterPtr = std::shared_ptr<AudioFilter>;
    using SubtitleDataPtr = std::shared_ptr<utils::SubtitleData>;

    // Passed by create() to constructors only.
    class Key {
        friend class SceneAudioController;
        Key() = default;
    };

    static constexpr double TIMEOUT_DELAY = 16000;
    static inline const std::string AUTO_ID = "autoID__";

    template <class T = SceneAudioController, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto controller = std::make_shared<T>(Key(), std::forward<Args>(args)...);
        static_cast<SceneAudioController&>(*controller).init();
        return controller;
    }

    using AssetsPtr = std::shared_ptr<IAssetProvider>;

    // Sounds and character clips come from `assets`; `viewContainer` is the
    // skin in which hover and highlight references are resolved (none: they
    // find nothing); `subChannelID` is the view title.
    SceneAudioController(Key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID);
    ~SceneAudioController() override;
    SceneAudioController(const SceneAudioController&) = delete;
    SceneAudioController& operator=(const SceneAudioController&) = delete;

    // Reads the direct `sound` children of the view element. Throws
    // std::runtime_error for a leaf naming a character without controller,
    // and std::invalid_argument for a second playable collection under an id
    // already taken (a nested request would find the wrong one).
    void initFromXML(const runtime::XmlElement& xml, const SubtitleDataPtr& subtitleData = {});
    CollectionPtr registerCollectionFromXML(const runtime::XmlElement& xml, const CollectionPtr& parent,
                                            const SubtitleDataPtr& subtitleData = {});

    void activate() override;
    void deactivate() override;
    void pause();
    void unpause();
    virtual void unregisterSounds();
    void destroy() override;

    // Must come before initFromXML for any leaf that names the character.
    std::shared_ptr<CharacterController> registerCharacter(const std::string& characterID,
                                                           const ContainerPtr& container);

    const std::shared_ptr<AudioPlaybackManager>& voxManager() const { return _playbackManager; }
    const std::shared_ptr<AudioHighlightManager>& voxHighlightManager() const { return _voxHighlightManager; }
    const std::shared_ptr<PauseOnButtonManager>& voxPauseOnButtonManager() const {
        return _voxPauseOnButtonManager;
    }
    const std::vector<std::string>& registeredSounds() const { return registeredSoundIDs; }
    bool isDestroyed() const { return destroyed_; }

protected:
    // Builds the playback manager, the idle timer, the hover and highlight
    // managers; overrides call it first.
    virtual void init();
    // Called for every leaf: registers its sound under its id.
    virtual void registerCollection(const CollectionPtr& collection, const SubtitleDataPtr& subtitleData);
    // Registers the sound unless its id is registered already.
    void registerSound(const std::string& id, const SubtitleDataPtr& subtitleData);
    std::shared_ptr<CharacterController> getCharacterController(const std::string& character) const;
    // The scene filter, refreshed by overrides just before the idle and hover prompts.
    virtual FilterPtr updateVoxFilter();
    virtual void onTimeout(runtime::Event& event);
    void onPauseOn(const std::string& collectionID);
    void resetSecondsSinceStart();
    int secondsSinceStart() const;

    AssetsPtr assets;
    ContainerPtr viewContainer;
    std::string subChannelID;
    std::shared_ptr<AudioPlaybackManager> _playbackManager;
    std::shared_ptr<TimeoutManager> timeoutManager;
    std::shared_ptr<AudioHighlightManager> _voxHighlightManager;
    std::shared_ptr<PauseOnButtonManager> _voxPauseOnButtonManager;
    FilterPtr _voxFilter = std::make_shared<AudioFilter>();
    int64_t sceneStartTime = 0;
    int autoIDCounter = 0;
    std::map<std::string, std::shared_ptr<CharacterController>> characterControllersByCharacter;
    std::vector<std::string> registeredSoundIDs;

private:
    CollectionPtr makeCollection(const runtime::XmlElement& xml, const CollectionPtr& parent);
    void registerLeaf(const CollectionPtr& leaf, const SubtitleDataPtr& subtitleData);
    void registerCharacterClip(const CollectionPtr& leaf);

    bool destroyed_ = false;
};

}  // namespace cranix
