#include "app/view/HubSceneView.h"

#include <exception>
#include <memory>

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/common/StageResizeNotice.h"
#include "app/view/common/ViewFrameManager.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/Debug.h"
#include "utils/sound/SoundManager.h"

namespace app {

using utils::Debug;

const utils::ClassDescription& HubSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<HubSceneView>("HubSceneView").base<BixNunaBaseView>();
    return table;
}

void HubSceneView::init() {
    BixNunaBaseView::init();
    if (!_sceneSkin) return;
    // No screen leads to the video gallery.
    if (const auto video = getButtonById(VIDEO_BUTTON)) video->setVisible(false);
}

void HubSceneView::activate() {
    BixNunaBaseView::activate();
    if (isDestroyed()) return;
    registerObject(std::make_shared<StageResizeNotice>(_sceneSkin));
    // Ends the copy a game's start screen plays straight on the sound manager.
    utils::SoundManager::stopSound(NARRATIVE_MUSIC);
    const auto controller = audioLogic;
    if (controller) controller->voxManager()->playMusic();
    ViewFrameManager::updateFrameView(FRAME_KEY);
    if (controller) controller->voxManager()->playIntroVox();
}

void HubSceneView::deactivate() {
    BixNunaBaseView::deactivate();
    utils::SoundManager::stopSound(NARRATIVE_MUSIC);
}

void HubSceneView::executeAction(const std::string& action) {
    // Held here: entering the game destroys this view, which drops its own.
    const auto bix = bixNunaConfig();
    if (!bix) {
        Debug::warning(*this, "executeAction - no application configuration to enter", action);
        return;
    }
    bix->playerModel()->setIsSinglePlayer(true);
    try {
        bix->initGameSpecificXML(action);
    } catch (const std::exception& error) {
        // The hub button does nothing then: the trace says why, logger on or off.
        Debug::error("HubSceneView: could not enter the game of", action, "-", error.what());
        Debug::trace("HubSceneView: could not enter the game of", action, "-", error.what());
    }
}

}  // namespace app
