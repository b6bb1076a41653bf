#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cranix/audio/AudioCollection.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/audio/IAudioCollectionIDProcessor.h"
#include "cranix/manager/IDestroyable.h"
#include "runtime/core/Signal.h"
#include "runtime/events/EventDispatcher.h"
#include "utils/sound/ISoundInstance.h"

namespace cranix {

// Plays the sound collections of one view by id, on the view's three
// sub-channels "<subChannelID>SoundManager.CHANNEL_VOX/SFX/MUSIC" (or on the
// global channels when the id is empty).
//
// Voice-over: one sound at a time. A request either interrupts (the current
// voice-over is cut at once) or is dropped while the voice-over channel is
// busy. Its callback runs when the collection finished by itself (also when
// its last sound reaches its end while fading out), or at once when the id is
// undeclared or no item passes the filter; never when the sound is cut,
// stopped at once, not registered, refused, or the manager was destroyed.
// Group collections play their items one after another. The five notifiers
// announce leaves and collections as they begin and end.
//
// Effects and music: any number at once, no callback, nothing announced.
//
// Filters are shared: a group draws each item with the filter's state at
// that moment. Hold the manager by std::shared_ptr where listeners may drop
// it; completions that arrive after destroy() (or destruction) do nothing.
class AudioPlaybackManager : public runtime::EventDispatcher,
                             public IDestroyable,
                             public std::enable_shared_from_this<AudioPlaybackManager> {
public:
    using Callback = std::function<void()>;
    using CollectionPtr = std::shared_ptr<AudioCollection>;
    using FilterPtr = std::shared_ptr<AudioFilter>;
    using Notifier = runtime::Signal<const CollectionPtr&>;

    static inline const std::string INTRO = "intro";
    static inline const std::string INSTRUCTION = "instructions";
    static inline const std::string INTERACTION = "interaction";
    static inline const std::string TIMEOUT = "timeout";
    static inline const std::string CORRECT = "correct";
    static inline const std::string INCORRECT = "incorrect";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string OUTRO = "outro";
    static inline const std::string MUSIC = "music";
    static inline const std::string PAUSE_ON = "pauseOn";

    explicit AudioPlaybackManager(std::string subChannelID = {});
    ~AudioPlaybackManager() override;

    void playIntroVox(bool interrupt = false, Callback callback = {}, FilterPtr filter = {});
    void playInstructionVox(bool interrupt = false, Callback callback = {}, FilterPtr filter = {});
    void playInteractionVox(bool interrupt = false, Callback callback = {}, FilterPtr filter = {});
    void playTimeoutVox(bool interrupt = false, Callback callback = {}, FilterPtr filter = {});
    void playCorrectVox(bool interrupt = false, Callback callback = {}, FilterPtr filter = {});
    void playIncorrectVox(bool interrupt = false, Callback callback = {}, FilterPtr filter = {});
    void playCompleteVox(bool interrupt = false, Callback callback = {}, FilterPtr filter = {});
    void playOutroVox(bool interrupt = false, Callback callback = {}, FilterPtr filter = {});
    void playPauseOnVox(const std::string& collectionID, bool interrupt = false, Callback callback = {},
                        FilterPtr filter = {});
    void playVox(const std::string& collectionID, bool interrupt = false, Callback callback = {},
                 FilterPtr filter = {});
    // Stops the voice-over sound started last, at once or with a fade in
    // seconds; the stack and the sounding-leaf record stay as they are.
    void stopVox(double fade = 0);

    // An empty channel id means the effects (music) sub-channel.
    void playSFX(const std::string& collectionID, FilterPtr filter = {}, const std::string& soundChannelID = {});
    void stopSfx();
    // Stops that sound on every channel, not only this view's, or the one instance.
    void stopSfxWithRef(const std::string& soundref, double fade = 0, Callback onstopcallback = {});
    void stopSfxWithRef(const utils::SoundInstancePtr& soundref, double fade = 0, Callback onstopcallback = {});
    void playMusic(const std::string& collectionID = MUSIC, FilterPtr filter = {},
                   const std::string& soundChannelID = {});
    void stopMusic();
    // Music faded over 0.5 s, effects and the last voice-over over 0.3 s.
    void stopAllSounds();

    void pause();
    void unpause();
    // Drops every listener, the table and the per-channel state, and
    // destroys the sub-channels (what plays on them stops at once). Later
    // requests and completions do nothing.
    void destroy() override;

    // Files the collection under the id. Filing a different collection under
    // an id already taken throws std::invalid_argument: a second collection
    // of the same id would make nested requests find the wrong one.
    void registerCollection(const std::string& id, CollectionPtr collection);
    const std::map<std::string, CollectionPtr>& voxCollections() const { return voxCollections_; }
    CollectionPtr pauseOnCollection() const { return getVoxCollection(PAUSE_ON); }
    void resetDefaultCollectionIDs();
    void resetCollections();

    const utils::SoundInstancePtr& lastPlayedSound() const { return lastPlayedVox_; }
    void setVoxCollectionProcessor(std::shared_ptr<IAudioCollectionIDProcessor> processor) {
        voxCollectionProcessor_ = std::move(processor);
    }

    const std::string& voxSoundChannelID() const { return voxSoundChannelID_; }
    const std::string& sfxSoundChannelID() const { return sfxSoundChannelID_; }
    const std::string& musicSoundChannelID() const { return musicSoundChannelID_; }
    bool destroyed() const { return destroyed_; }

    Notifier soundBegin;
    Notifier soundInterrupted;
    Notifier soundComplete;
    Notifier collectionBegin;
    Notifier collectionComplete;

protected:
    CollectionPtr getVoxCollection(const std::string& id) const;
    void _playVox(const std::string& collectionID, bool interrupt = false, Callback callback = {},
                  FilterPtr filter = {}, const std::string& soundChannelID = {});
    Callback wrapOnVoxCollectionElementComplete(const CollectionPtr& collection, const CollectionPtr& item,
                                                bool interrupt, Callback callback = {}, FilterPtr filter = {},
                                                const std::string& soundChannelID = {});

    std::string subChannelID;
    std::map<std::string, std::string> defaultCollectionIDs;
    std::map<std::string, std::vector<CollectionPtr>> currentCollectionsByChannelID;
    std::map<std::string, CollectionPtr> currentSoundByChannelID;

private:
    // The completion step of one drawn item, and where the step learns the
    // instance it waits for.
    struct ElementStep {
        Callback run;
        std::shared_ptr<std::weak_ptr<utils::ISoundInstance>> played;
    };

    ElementStep makeElementStep(const CollectionPtr& collection, const CollectionPtr& item, bool interrupt,
                                Callback callback, FilterPtr filter, const std::string& channel);
    void onElementComplete(const CollectionPtr& collection, const CollectionPtr& item, bool interrupt,
                           const Callback& callback, const FilterPtr& filter, const std::string& channel,
                           const utils::SoundInstancePtr& played);
    void interruptChannel(const std::string& channel);
    void playVoxLeaf(const CollectionPtr& leaf, ElementStep step, const std::string& channel);
    void playOnChannel(const std::string& collectionID, const FilterPtr& filter, const std::string& channel);
    void playDefault(const std::string& name, bool interrupt, Callback callback, FilterPtr filter);

    utils::SoundInstancePtr lastPlayedVox_;
    std::string voxSoundChannelID_;
    std::string sfxSoundChannelID_;
    std::string musicSoundChannelID_;
    std::shared_ptr<IAudioCollectionIDProcessor> voxCollectionProcessor_;
    std::map<std::string, CollectionPtr> voxCollections_;
    // Completion steps hold this weakly: it goes with destroy() and with the manager.
    std::shared_ptr<AudioPlaybackManager*> liveness_;
    bool destroyed_ = false;
};

}  // namespace cranix
