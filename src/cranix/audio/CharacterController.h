#pragma once

#include <map>
#include <memory>
#include <string>

#include "cranix/audio/AudioCollection.h"
#include "cranix/manager/IUpdatable.h"
#include "utils/sound/ISoundInstance.h"

namespace runtime {
class DisplayObjectContainer;
class MovieClip;
}  // namespace runtime

namespace cranix {

class AudioPlaybackManager;

// Lip-sync for one character: while a voice-over leaf with a talking clip
// plays, that clip is shown in the container and held at the frame that
// matches the sound's progress; otherwise idle clips play, one at random
// after another, or the container stays empty.
class CharacterController : public IUpdatable {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_TALKING = 1;

    CharacterController(std::shared_ptr<AudioPlaybackManager> voxManager,
                        std::shared_ptr<runtime::DisplayObjectContainer> containerClip);
    ~CharacterController() override;
    CharacterController(const CharacterController&) = delete;
    CharacterController& operator=(const CharacterController&) = delete;

    // Files the talking clip under the leaf id and stops it.
    void registerVOXClip(const std::string& id, std::shared_ptr<runtime::MovieClip> clip);
    // Adds an idle clip under the next index; the ref is not used.
    void registerIdleAnim(const std::string& ref, std::shared_ptr<runtime::MovieClip> clip);
    void idle();

    void update() override;
    void enableUpdate() override { _updateEnabled = true; }
    void disableUpdate() override { _updateEnabled = false; }
    bool updateEnabled() const override { return _updateEnabled; }

    void destroy();

    int state() const { return _state; }
    const std::shared_ptr<runtime::MovieClip>& clip() const { return currentClip; }

protected:
    void onSoundBegin(const AudioCollection::Ptr& leaf);
    void onSoundEnd(const AudioCollection::Ptr& leaf);
    // Empties the container (each removed clip back to its first frame) and shows `clip`.
    void showClip(const std::shared_ptr<runtime::MovieClip>& clip);
    void emptyContainer();

    std::shared_ptr<AudioPlaybackManager> voxManager;
    std::shared_ptr<runtime::DisplayObjectContainer> containerClip;
    int _state = STATE_IDLE;
    std::string _currentId;
    int idleAnimCounter = 0;
    std::shared_ptr<runtime::MovieClip> currentClip;
    utils::SoundInstancePtr currentSoundInst;
    bool _updateEnabled = false;
    std::map<std::string, std::shared_ptr<runtime::MovieClip>> voxAnimObj;
    std::map<int, std::shared_ptr<runtime::MovieClip>> idleAnimObj;

private:
    void stepTalking();
    void stepIdle();
    void unlisten();
};

}  // namespace cranix
