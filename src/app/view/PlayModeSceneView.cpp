/*
 * Records a choice between one and two players and then leaves the screen. A button's action
 * arrives in executeAction, which writes the mode to the shared player model and calls
 * dispatchComplete to navigate. activate plays the spoken prompt, and deactivate ends music that
 * another view started.
 */
#include "app/view/PlayModeSceneView.h"

#include <stdexcept>

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/StartSceneView.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/scene/NavigationTable.h"
#include "utils/injection/ClassTable.h"
#include "utils/sound/SoundManager.h"

namespace app {

PlayModeSceneView::PlayModeSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                                     std::shared_ptr<cranix::IAssetProvider> assets,
                                     std::shared_ptr<cranix::SceneSignals> signals,
                                     std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID,
                                     std::string viewTitle)
    : BixNunaBaseView(viewNode, std::move(config), std::move(assets), std::move(signals),
                      std::move(subtitleManager), std::move(sceneSkinID), std::move(viewTitle)) {
    // Read through the base, since the config parameter has been moved from. Without a
    // configuration the model stays null, and a choice navigates without being recorded.
    if (const auto bix = bixNunaConfig()) playerModel_ = bix->playerModel();
}

PlayModeSceneView::~PlayModeSceneView() = default;

const utils::ClassDescription& PlayModeSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<PlayModeSceneView>("PlayModeSceneView").base<BixNunaBaseView>();
    return table;
}

void PlayModeSceneView::activate() {
    if (isDestroyed()) return;
    BixNunaBaseView::activate();
    if (const auto controller = audioLogic) controller->voxManager()->playIntroVox();
}

void PlayModeSceneView::deactivate() {
    if (isDestroyed()) return;
    BixNunaBaseView::deactivate();
    // StartSceneView plays this sound outside its own audio controller, so it has to be stopped by
    // name.
    utils::SoundManager::stopSound(StartSceneView::MUSIC);
}

void PlayModeSceneView::executeAction(const std::string& action) {
    // Leaving destroys this view; it stays in memory until the call returns.
    const auto self = weak_from_this().lock();
    if (action == ONE_PLAYER || action == TWO_PLAYER) {
        // Recorded before navigating, so the next scene can already read it: "twoPlayer" makes the
        // comparison false and sets single player to false.
        if (playerModel_) playerModel_->setIsSinglePlayer(action == ONE_PLAYER);
        dispatchComplete();
    }
    BixNunaBaseView::executeAction(action);
}

void PlayModeSceneView::dispatchComplete() {
    // Without a table an empty element stands in, so a missing table and a missing entry meet the
    // same check.
    const auto node = navigationTable ? navigationTable->getNavigationNode(COMPLETE) : runtime::XmlElement();
    if (node.isNull()) throw std::runtime_error(viewTitle + ": the view element declares no \"complete\" navigation");
    navigateTo(node);
}

void PlayModeSceneView::destroy() {
    if (isDestroyed()) return;
    BixNunaBaseView::destroy();
    // Dropped after the base teardown, so the model is still there while that runs.
    playerModel_.reset();
}

}  // namespace app
