/*
 * Ties a scene's interest in the restart signal to its activation: activate() subscribes, while
 * deactivate() and destroy() unsubscribe. onRestart() passes through that same pair, so the
 * listener is removed and added again during the notification itself.
 */
#include "app/scene/GameScene.h"

#include "cranix/scene/SceneStates.h"
#include "cranix/synapta/Config.h"
#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& GameScene::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<GameScene>("GameScene").base<BixNunaBaseScene>();
    return table;
}

void GameScene::activate() {
    BixNunaBaseScene::activate();
    listenToRestart();
}

void GameScene::deactivate() {
    BixNunaBaseScene::deactivate();
    stopListeningToRestart();
}

void GameScene::destroy() {
    // Covers a scene destroyed while still active, which never passed through deactivate().
    stopListeningToRestart();
    BixNunaBaseScene::destroy();
}

void GameScene::listenToRestart() {
    if (!config_ || !config_->restartSignal) return;
    // The shared pointer is used when the scene has an owner; the raw pointer serves scenes
    // without one.
    if (const auto self = std::static_pointer_cast<GameScene>(weak_from_this().lock())) {
        config_->restartSignal->add(self, &GameScene::onRestart);
    } else {
        config_->restartSignal->add(this, &GameScene::onRestart);
    }
}

void GameScene::stopListeningToRestart() {
    if (config_ && config_->restartSignal) config_->restartSignal->remove(this, &GameScene::onRestart);
}

void GameScene::onRestart() {
    // The restart usually comes from a click in a view this call destroys.
    const auto self = weak_from_this().lock();
    // Read before deactivate(), which would change the state this depends on.
    const bool covered = state() == cranix::SceneStates::STATE_ACTIVATED && !updateEnabled();
    deactivate();
    const auto fresh = factorySceneView(viewTable ? viewTable->getView(defaultView) : runtime::XmlElement());
    setSceneView(fresh);
    activate();
    // Applied last, because activating the scene again would otherwise leave it running beneath
    // the modal.
    if (covered) {
        disableInteraction();
        disableUpdate();
    }
}

}  // namespace app
