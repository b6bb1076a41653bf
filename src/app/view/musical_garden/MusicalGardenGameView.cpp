#include "app/view/musical_garden/MusicalGardenGameView.h"

#include "app/audio/MusicalGardenAudioController.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameDefinitions.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/musical_garden/components/MusicalGardenGameManager.h"
#include "cranix/scene/NavigationTable.h"
#include "utils/injection/ClassTable.h"
#include "utils/ui/ClipButton.h"

namespace app {

const utils::ClassDescription& MusicalGardenGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<MusicalGardenGameView>("MusicalGardenGameView").base<GameSceneView>()
        .field("force2pmouse", &MusicalGardenGameView::force2pmouse);
    return table;
}

void MusicalGardenGameView::ensureGameModel() {
    const auto bix = bixNunaConfig();
    if (!bix || bix->getGameModel(BixNunaGameDefinitions::GAME_MUSICAL_GARDEN)) return;
    bix->registerGameModel(BixNunaGameDefinitions::GAME_MUSICAL_GARDEN, std::make_shared<BixNunaGameModel>());
}

void MusicalGardenGameView::init() {
    ensureGameModel();
    GameSceneView::init();
    if (!_sceneSkin) return;
    // The base's "?" button is the skin's top child; it stays above the game's layers.
    std::shared_ptr<runtime::DisplayObject> helpButton;
    if (_sceneSkin->numChildren() > 0) {
        helpButton = _sceneSkin->getChildAt(_sceneSkin->numChildren() - 1);
        if (!std::dynamic_pointer_cast<utils::ClipButton>(helpButton)) helpButton = nullptr;
    }
    gameManager_ = std::make_shared<MusicalGardenGameManager>(_sceneSkin, assets, interactivitySignal,
                                                              bixNunaConfig(), force2pmouse);
    gameManager_->build();
    const std::weak_ptr<MusicalGardenGameView> weak =
        std::static_pointer_cast<MusicalGardenGameView>(weak_from_this().lock());
    gameManager_->completeSignal.addOnce([weak] {
        if (const auto view = weak.lock()) view->onComplete();
    });
    registerObject(gameManager_);
    if (helpButton) _sceneSkin->addChild(helpButton);
    const auto notifier = interactivitySignal;
    _sceneSkin->addChild(CommonUIFactory::getClipButton(CommonUIFactory::PAUSE, [notifier] {
        if (notifier) notifier->dispatch(PAUSE);
    }));
}

void MusicalGardenGameView::onComplete() {
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(COMPLETE);
    if (!node.isNull()) navigateTo(node);
}

std::shared_ptr<cranix::SynaptaSceneView::AudioLogic> MusicalGardenGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<MusicalGardenAudioController>(assets, _sceneSkin, viewTitle,
                                                                              gameManager_, bixNunaConfig());
}

}  // namespace app
