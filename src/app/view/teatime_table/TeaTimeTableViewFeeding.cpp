#include "app/view/teatime_table/TeaTimeTableViewFeeding.h"

#include "app/model/BixNunaConfig.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/FeedingGameManager.h"
#include "app/view/teatime_table/components/TeatimeTableFeedingAudioController.h"
#include "cranix/audio/TimeoutManager.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/xml/XmlElement.h"
#include "utils/injection/ClassTable.h"

namespace app {

namespace {

const char* const REQUIRED_CHILDREN[] = {"charBix", "charNuna", "plateMarker"};

}  // namespace

const utils::ClassDescription& TeaTimeTableViewFeeding::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TeaTimeTableViewFeeding>("TeaTimeTableViewFeeding").base<GameSceneView>();
    return table;
}

std::shared_ptr<TeatimeTableGameModel> TeaTimeTableViewFeeding::fetchModel() {
    const auto appConfig = bixNunaConfig();
    if (!appConfig) return std::make_shared<TeatimeTableGameModel>();
    if (!appConfig->getGameModel(GAME_ID))
        appConfig->registerGameModel(GAME_ID, std::make_shared<TeatimeTableGameModel>());
    return std::dynamic_pointer_cast<TeatimeTableGameModel>(appConfig->getGameModel(GAME_ID));
}

void TeaTimeTableViewFeeding::init() {
    model_ = fetchModel();
    GameSceneView::init();
    addPauseButton();
    if (!_sceneSkin || !model_) return;
    for (const char* name : REQUIRED_CHILDREN) {
        if (_sceneSkin->getChildByName(name)) continue;
        runtime::Trace::write("TeaTimeTableViewFeeding: " + sceneSkinID + ": no child \"" + name + "\"");
        return;
    }
    auto skin = std::dynamic_pointer_cast<runtime::MovieClip>(_sceneSkin);
    if (!skin) return;
    manager_ = std::make_shared<FeedingGameManager>(model_, skin, assets, interactivitySignal);
    registerObject(manager_);
    const auto weak = std::weak_ptr<TeaTimeTableViewFeeding>(
        std::static_pointer_cast<TeaTimeTableViewFeeding>(shared_from_this()));
    manager_->completeSignal->add([weak](std::string signal) {
        if (const auto view = weak.lock()) view->handleComplete(std::move(signal));
    });
    manager_->eatingEndedSignal->add([weak](std::string character) {
        if (const auto view = weak.lock()) view->handleEatingEnded(std::move(character));
    });
}

std::shared_ptr<cranix::SceneAudioController> TeaTimeTableViewFeeding::factoryAudioLogic() {
    return cranix::SceneAudioController::create<TeatimeTableFeedingAudioController>(assets, _sceneSkin, viewTitle,
                                                                                    manager_);
}

void TeaTimeTableViewFeeding::activate() {
    GameSceneView::activate();
    // No idle prompt while a friend comes to eat; the end of eating restarts it.
    const auto audio = std::dynamic_pointer_cast<TeatimeTableFeedingAudioController>(audioController());
    if (audio && manager_ && manager_->isCharacterEating()) audio->getTimeoutManager()->stop();
}

void TeaTimeTableViewFeeding::handleEatingEnded(std::string) {
    const auto audio = std::dynamic_pointer_cast<TeatimeTableFeedingAudioController>(audioController());
    if (audio) audio->getTimeoutManager()->start();
}

void TeaTimeTableViewFeeding::handleComplete(std::string signal) {
    if (signal == FeedingGameManager::OUTRO && model_) model_->reset();
    navigateOwn(signal);
}

void TeaTimeTableViewFeeding::navigateOwn(const std::string& signal) {
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(signal);
    if (!node.isNull()) navigateTo(node);
}

void TeaTimeTableViewFeeding::destroy() {
    if (isDestroyed()) return;
    GameSceneView::destroy();
    manager_.reset();
}

}  // namespace app
