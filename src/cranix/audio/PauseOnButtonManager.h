#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cranix/audio/AudioClipRegistration.h"
#include "runtime/core/Signal.h"

namespace runtime {
class InteractiveObject;
}

namespace cranix {

class PauseOnController;

// Hooks the hover prompts of a view: on activation every collection of the
// playback manager with a `pauseOn` reference gets a PauseOnController on
// each interactive object the reference names; when one of them has been
// hovered long enough, pauseOnSignal sends the collection's id.
class PauseOnButtonManager : public AudioClipRegistration {
public:
    using ControllerPtr = std::shared_ptr<PauseOnController>;

    PauseOnButtonManager(std::shared_ptr<AudioPlaybackManager> voxManager, ContainerPtr defaultContainer);
    ~PauseOnButtonManager() override;

    void activate();
    void deactivate();
    void registerPauseOnControllers(const ContainerPtr& container);
    // Destroys the controllers, the last first.
    void clearPauseOnControllers();
    void registerPauseOnButtonWithSoundCollectionID(const std::shared_ptr<runtime::InteractiveObject>& clip,
                                                    const std::string& collectionID);
    void destroy();

    const std::vector<ControllerPtr>& controllers() const { return pauseOnControllers; }

    runtime::Signal<const std::string&> pauseOnSignal;

protected:
    std::vector<ControllerPtr> pauseOnControllers;

private:
    void onControllerPauseOn(PauseOnController& controller);
};

}  // namespace cranix
