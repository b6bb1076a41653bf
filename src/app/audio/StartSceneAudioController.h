#pragma once

#include "cranix/audio/SceneAudioController.h"

namespace app {

// The audio controller of the title and the games' start screens. Their
// sounds stay registered with the sound manager for the rest of the run:
// the music a start screen begins outlives the screen.
class StartSceneAudioController : public cranix::SceneAudioController {
public:
    using cranix::SceneAudioController::SceneAudioController;

    // Leaves every sound registered.
    void unregisterSounds() override {}
};

}  // namespace app
