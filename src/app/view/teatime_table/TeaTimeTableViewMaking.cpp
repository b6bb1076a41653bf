/*
 * Runs the scene in which the sandwich is put together. init looks up the shared model, runs the
 * base set-up and starts a making manager if both skin and model are there. The manager's
 * completion signal returns through onComplete, which follows the scene's "complete" route, and
 * destroy lets the manager go.
 */
#include "app/view/teatime_table/TeaTimeTableViewMaking.h"

#include "app/model/BixNunaConfig.h"
#include "app/view/teatime_table/MakingSceneContract.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/MakingGameManager.h"
#include "app/view/teatime_table/components/TeatimeTableMakingAudioController.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/core/Trace.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TeaTimeTableViewMaking::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TeaTimeTableViewMaking>("TeaTimeTableViewMaking").base<GameSceneView>();
    return table;
}

void TeaTimeTableViewMaking::checkConfiguration(cranix::ViewContract& contract) { MakingSceneContract::check(contract); }

void TeaTimeTableViewMaking::init() {
    const auto appConfig = bixNunaConfig();
    // The cast gives null for a missing model and for one of another type, so both cases end in
    // the skin-only branch below.
    if (appConfig) model_ = std::dynamic_pointer_cast<TeatimeTableGameModel>(appConfig->getGameModel(GAME_ID));
    GameSceneView::init();
    if (_sceneSkin && model_) {
        manager_ = std::make_shared<MakingGameManager>(_sceneSkin, assets, model_, appConfig, interactivitySignal);
        manager_->build();
        // The view owns the manager and the manager owns this signal, so a strong pointer in the
        // handler would close a cycle and keep the view alive.
        const std::weak_ptr<TeaTimeTableViewMaking> weak =
            std::static_pointer_cast<TeaTimeTableViewMaking>(shared_from_this());
        manager_->gameCompleteSignal.addOnce([weak] {
            if (const auto view = weak.lock()) view->onComplete();
        });
        registerObject(manager_);
    } else if (_sceneSkin) {
        runtime::Trace::write("TeaTimeTableViewMaking: no tea-time model; the scene shows its skin only");
    }
    addPauseButton();
}

// Passes manager_ and model_ as they stand at the time of the call; both are empty when there is
// no tea-time model.
std::shared_ptr<cranix::SceneAudioController> TeaTimeTableViewMaking::factoryAudioLogic() {
    return cranix::SceneAudioController::create<TeatimeTableMakingAudioController>(assets, _sceneSkin, viewTitle,
                                                                                  manager_, bixNunaConfig(), model_);
}

void TeaTimeTableViewMaking::onComplete() {
    // Completion may arrive after teardown or without a table. In those cases, or if the scene has
    // no "complete" node, the view stays where it is.
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(COMPLETE);
    if (!node.isNull()) navigateTo(node);
}

void TeaTimeTableViewMaking::destroy() {
    if (isDestroyed()) return;
    GameSceneView::destroy();
    manager_.reset();
}

}  // namespace app
