/*
 * Builds and tears down the hover controllers for the collections that ask for a prompt, and
 * passes their triggers on as collection ids. Activation walks the playback manager's collections,
 * resolves each pauseOn reference to display objects and makes one controller per interactive
 * object. A controller's signal comes back to onControllerPauseOn(), which sends the id on through
 * pauseOnSignal. Since a listener may react by clearing the controllers, they are taken out of the
 * list first and released later.
 */
#include "cranix/audio/PauseOnButtonManager.h"

#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/PauseOnController.h"
#include "runtime/core/Context.h"
#include "runtime/display/InteractiveObject.h"
#include "utils/log/Debug.h"

namespace cranix {

PauseOnButtonManager::PauseOnButtonManager(std::shared_ptr<AudioPlaybackManager> voxManager,
                                           ContainerPtr defaultContainer)
    : AudioClipRegistration(std::move(voxManager), std::move(defaultContainer)) {}

PauseOnButtonManager::~PauseOnButtonManager() { clearPauseOnControllers(); }

void PauseOnButtonManager::activate() { registerPauseOnControllers(defaultContainer); }

void PauseOnButtonManager::deactivate() { clearPauseOnControllers(); }

// Adds to the controllers already held and does not replace them; clearPauseOnControllers() is
// what empties the list. The collections must be registered with the playback manager before this
// runs, as later ones are not picked up.
void PauseOnButtonManager::registerPauseOnControllers(const ContainerPtr& container) {
    if (!voxManager) return;
    const auto collections = voxManager->voxCollections();
    for (const auto& [id, collection] : collections) {
        const auto& reference = collection->pauseOn();
        if (!reference) continue;
        // One reference can name several objects. Each gets its own controller and its own wait,
        // all with the same collection id.
        for (const ObjectPtr& found : getClips(*reference, container)) {
            if (auto button = std::dynamic_pointer_cast<runtime::InteractiveObject>(found)) {
                registerPauseOnButtonWithSoundCollectionID(button, collection->id());
            } else {
                utils::Debug::warning(
                    "[VoxPauseOnButtonManager :: registerPauseOnControllers] Could not retrieve a valid "
                    "InteractiveObject with clip reference",
                    "\"" + *reference + "\"");
            }
        }
    }
}

void PauseOnButtonManager::clearPauseOnControllers() {
    while (!pauseOnControllers.empty()) {
        // Taken off the list before destroy(), so the loop never meets a controller that is
        // already being torn down.
        ControllerPtr controller = std::move(pauseOnControllers.back());
        pauseOnControllers.pop_back();
        controller->destroy();
        // A prompt's own completion may lead here: its controller outlives the call.
        runtime::Context::current().deferRelease(controller);
    }
}

void PauseOnButtonManager::registerPauseOnButtonWithSoundCollectionID(
    const std::shared_ptr<runtime::InteractiveObject>& clip, const std::string& collectionID) {
    auto controller = std::make_shared<PauseOnController>(clip, collectionID);
    controller->pauseOnSignal.add(this, &PauseOnButtonManager::onControllerPauseOn);
    pauseOnControllers.push_back(std::move(controller));
}

void PauseOnButtonManager::destroy() {
    // Listeners go first, so nothing that happens while the controllers are cleared can reach
    // them.
    pauseOnSignal.removeAll();
    clearPauseOnControllers();
    pauseOnControllers.shrink_to_fit();
}

void PauseOnButtonManager::onControllerPauseOn(PauseOnController& controller) {
    // A copy, because a listener may clear the controllers during the dispatch. A controller made
    // without an id sends nothing.
    const std::string id = controller.voxCollectionID();
    if (!id.empty()) pauseOnSignal.dispatch(id);
}

}  // namespace cranix
