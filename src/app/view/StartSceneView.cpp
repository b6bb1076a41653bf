/*
 * Starts looping music on activation and supplies the screen's own audio controller. The music
 * bypasses that controller, and nothing here stops it.
 */
#include "app/view/StartSceneView.h"

#include "app/audio/StartSceneAudioController.h"
#include "utils/injection/ClassTable.h"
#include "utils/sound/SoundManager.h"

namespace app {

const utils::ClassDescription& StartSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<StartSceneView>("StartSceneView").base<BixNunaBaseView>();
    return table;
}

void StartSceneView::activate() {
    if (isDestroyed()) return;
    BixNunaBaseView::activate();
    // PlayModeSceneView stops this sound when it deactivates and TitlesSceneView when it
    // activates, both by the name MUSIC.
    utils::SoundManager::playSoundOnChannel(MUSIC, utils::SoundManager::CHANNEL_DEFAULT, 1, 0, 0, MUSIC_LOOPS);
}

std::shared_ptr<StartSceneView::AudioLogic> StartSceneView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<StartSceneAudioController>(assets, _sceneSkin, viewTitle);
}

}  // namespace app
