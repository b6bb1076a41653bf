#include "app/view/flying_squirrel/FlyingSquirrelGameView.h"

#include <stdexcept>

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/flying_squirrel/FlyingSquirrelAudioController.h"
#include "app/view/flying_squirrel/FlyingSquirrelGameController.h"
#include "app/view/scroller_game/ScrollerGameSceneView.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "cranix/assets/IAssetProvider.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/display/Stage.h"
#include "utils/injection/ClassTable.h"

namespace app {

FlyingSquirrelGameView::~FlyingSquirrelGameView() = default;

const utils::ClassDescription& FlyingSquirrelGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<FlyingSquirrelGameView>("FlyingSquirrelGameView").base<GameSceneView>()
        .field("worldName", &FlyingSquirrelGameView::worldName);
    return table;
}

void FlyingSquirrelGameView::init() {
    if (auto appConfig = bixNunaConfig(); appConfig && !appConfig->getGameModel(GAME_ID))
        appConfig->registerGameModel(GAME_ID, std::make_shared<BixNunaGameModel>());
    GameSceneView::init();
    auto level = std::dynamic_pointer_cast<World>(assets->getClip(worldName));
    if (!level) throw std::runtime_error("\"" + worldName + "\" is no level: its class is not a World");
    controller_ = std::make_shared<FlyingSquirrelGameController>(std::move(level), assets);
    if (const auto appConfig = bixNunaConfig()) controller_->setPlayerModel(appConfig->playerModel());
    controller_->leafParticleSprites =
        FlyingSquirrelGameController::imageClasses(assets, {"LeafParticles1", "LeafParticles2", "LeafParticles3"});
    registerObject(controller_);
    if (_sceneSkin) ScrollerGameSceneView::placeInContainer(*_sceneSkin, controller_, sceneSkinID);
    addPauseButton();
}

std::shared_ptr<FlyingSquirrelGameView::AudioLogic> FlyingSquirrelGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<FlyingSquirrelAudioController>(assets, _sceneSkin, viewTitle,
                                                                               controller_, bixNunaConfig());
}

void FlyingSquirrelGameView::activate() {
    GameSceneView::activate();
    if (isDestroyed()) return;
    if (runtime::Stage* s = stage()) s->setFocus(nullptr);
    if (!controller_ || !controller_->gameCompleteSignal) return;
    const std::weak_ptr<FlyingSquirrelGameView> weak =
        std::static_pointer_cast<FlyingSquirrelGameView>(weak_from_this().lock());
    controller_->gameCompleteSignal->add([weak] {
        if (const auto view = weak.lock()) view->onGameComplete();
    });
}

void FlyingSquirrelGameView::onGameComplete() {
    if (isDestroyed()) return;
    const std::weak_ptr<FlyingSquirrelGameView> weak =
        std::static_pointer_cast<FlyingSquirrelGameView>(weak_from_this().lock());
    completionDelays_.start(COMPLETE_DELAY_MS, [weak] {
        if (const auto view = weak.lock()) view->onTimeoutComplete();
    });
}

void FlyingSquirrelGameView::onTimeoutComplete() {
    completionDelays_.cancelAll();
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(COMPLETE);
    if (!node.isNull()) navigateTo(node);
}

void FlyingSquirrelGameView::destroy() {
    completionDelays_.cancelAll();
    GameSceneView::destroy();
    controller_.reset();
}

}  // namespace app
