#include "app/view/flower_grab/FlowerGrabGameView.h"

#include <exception>

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/flower_grab/FlowerGrabAudioContoller.h"
#include "app/view/flower_grab/FlowerGrabGameManager.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/core/Trace.h"
#include "utils/injection/ClassTable.h"
#include "utils/ui/ClipButton.h"

namespace app {

const utils::ClassDescription& FlowerGrabGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<FlowerGrabGameView>("FlowerGrabGameView").base<GameSceneView>();
    return table;
}

void FlowerGrabGameView::init() {
    fetchGameModel();
    GameSceneView::init();
    if (!_sceneSkin) return;
    // The base's "?" button is the skin's top child; it goes back on top after the game's layers.
    std::shared_ptr<utils::ClipButton> helpButton;
    if (_sceneSkin->numChildren() > 0)
        helpButton = std::dynamic_pointer_cast<utils::ClipButton>(_sceneSkin->getChildAt(_sceneSkin->numChildren() - 1));
    buildGame();
    if (helpButton) _sceneSkin->addChild(helpButton);
    addPauseButton();
}

void FlowerGrabGameView::fetchGameModel() {
    const auto appConfig = bixNunaConfig();
    if (!appConfig) return;
    gameModel = appConfig->getGameModel(GAME_ID);
    if (gameModel) return;
    gameModel = std::make_shared<BixNunaGameModel>();
    appConfig->registerGameModel(GAME_ID, gameModel);
}

void FlowerGrabGameView::buildGame() {
    try {
        gameManager = FlowerGrabGameManager::create(assets, _sceneSkin, bixNunaConfig(), interactivitySignal);
    } catch (const std::exception& fault) {
        runtime::Trace::write(std::string("FlowerGrabGameView: ") + fault.what());
        gameManager = nullptr;
        return;
    }
    const std::weak_ptr<FlowerGrabGameView> weak = std::static_pointer_cast<FlowerGrabGameView>(shared_from_this());
    gameManager->completeSignal.addOnce([weak] {
        if (const auto view = weak.lock()) view->handleComplete();
    });
    registerObject(gameManager);
}

std::shared_ptr<cranix::SynaptaSceneView::AudioLogic> FlowerGrabGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<FlowerGrabAudioContoller>(assets, _sceneSkin, viewTitle, gameManager,
                                                                           bixNunaConfig());
}

void FlowerGrabGameView::handleComplete() { navigateOwn(COMPLETE); }

void FlowerGrabGameView::onInteractivitySignal(const std::string& signal) {
    if (signal == PAUSE || signal == HOME) navigateOwn(signal == PAUSE ? PAUSE : HOME);
}

void FlowerGrabGameView::navigateOwn(const char* signal) {
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(signal);
    if (!node.isNull()) navigateTo(node);
}

}  // namespace app
