#include "app/view/trolley_run/TrolleyRunGameView.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameDefinitions.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/scroller_game/ScrollerGameController.h"
#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TrolleyRunGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TrolleyRunGameView>("TrolleyRunGameView").base<ScrollerGameSceneView>();
    return table;
}

void TrolleyRunGameView::ensureGameModel() {
    const auto bix = bixNunaConfig();
    if (!bix) return;
    gameModel_ = bix->getGameModel(BixNunaGameDefinitions::GAME_TROLLEY_RUN);
    if (gameModel_) return;
    gameModel_ = std::make_shared<BixNunaGameModel>();
    bix->registerGameModel(BixNunaGameDefinitions::GAME_TROLLEY_RUN, gameModel_);
}

void TrolleyRunGameView::init() {
    ensureGameModel();
    ScrollerGameSceneView::init();
    controller_->trailParticleSprites =
        ScrollerGameController::imageClasses(assets, {"particle_01", "particle_02", "particle_03"});
    controller_->leafParticleSprites =
        ScrollerGameController::imageClasses(assets, {"LeafParticles1", "LeafParticles2", "LeafParticles3"});
    addPauseButton();
}

}  // namespace app
