/*
 * Runs a side-scroller scene around one level and one controller. init makes the level, then the
 * controller over it, and only then can the controller go into the skin. activate listens to the
 * controller's completion signal, which leads through the delay of onGameComplete to
 * onTimeoutComplete and the navigation. The callbacks on that path hold the view by weak pointer,
 * and its steps ask isDestroyed again, so an end that comes late does nothing.
 */
#include "app/view/scroller_game/ScrollerGameSceneView.h"

#include <stdexcept>

#include "app/audio/ScrollerGameSceneAudioController.h"
#include "app/model/BixNunaConfig.h"
#include "app/view/scroller_game/ScrollerGameController.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "cranix/assets/IAssetProvider.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "utils/injection/ClassTable.h"

namespace app {

ScrollerGameSceneView::~ScrollerGameSceneView() = default;

const utils::ClassDescription& ScrollerGameSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<ScrollerGameSceneView>("ScrollerGameSceneView").base<GameSceneView>()
        .field("worldName", &ScrollerGameSceneView::worldName);
    return table;
}

void ScrollerGameSceneView::init() {
    GameSceneView::init();
    // A null clip and a clip of another class both cast to null, so both end in the throw below.
    level_ = std::dynamic_pointer_cast<World>(assets->getClip(worldName));
    if (!level_) throw std::runtime_error("\"" + worldName + "\" is no level: its class is not a World");
    controller_ = makeController(level_);
    if (const auto bix = bixNunaConfig()) controller_->setPlayerModel(bix->playerModel());
    registerObject(controller_);
    if (_sceneSkin) placeInContainer(*_sceneSkin, controller_, sceneSkinID);
}

// An override must return a controller, not null: init calls setPlayerModel on it without a test
// whenever there is a config.
std::shared_ptr<ScrollerGameController> ScrollerGameSceneView::makeController(std::shared_ptr<World> level) {
    return std::make_shared<ScrollerGameController>(std::move(level), assets);
}

void ScrollerGameSceneView::placeInContainer(runtime::DisplayObjectContainer& skin,
                                             std::shared_ptr<runtime::DisplayObject> controller,
                                             const std::string& skinID) {
    // The new child goes in while the placeholder still marks the place. With the placeholder at
    // index 2, the controller takes 2 and pushes it to 3; removing it then leaves the controller
    // at 2 and the children above at their old indices.
    const auto placeholder = skin.getChildByName(CONTAINER);
    if (!placeholder) throw std::runtime_error(skinID + ": no child \"" + CONTAINER + "\"");
    skin.addChildAt(std::move(controller), skin.getChildIndex(placeholder.get()));
    skin.removeChild(placeholder);
}

// Passes controller_ as it stands at the call, so the controller reaches the sounds only between
// init and destroy.
std::shared_ptr<ScrollerGameSceneView::AudioLogic> ScrollerGameSceneView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<ScrollerGameSceneAudioController>(assets, _sceneSkin, viewTitle,
                                                                                  controller_, bixNunaConfig());
}

void ScrollerGameSceneView::activate() {
    GameSceneView::activate();
    // Asked after the base call, so that a view destroyed in the course of it adds no listener.
    if (isDestroyed()) return;
    if (runtime::Stage* s = stage()) s->setFocus(nullptr);
    if (!controller_ || !controller_->gameCompleteSignal) return;
    // The view owns the controller that holds the signal; a shared pointer in the callback would
    // close a cycle and keep all of them alive.
    const std::weak_ptr<ScrollerGameSceneView> weak =
        std::static_pointer_cast<ScrollerGameSceneView>(weak_from_this().lock());
    controller_->gameCompleteSignal->add([weak] {
        if (const auto view = weak.lock()) view->onGameComplete();
    });
}

void ScrollerGameSceneView::onGameComplete() {
    if (isDestroyed()) return;
    const std::weak_ptr<ScrollerGameSceneView> weak =
        std::static_pointer_cast<ScrollerGameSceneView>(weak_from_this().lock());
    // Two signals 200 ms apart start two delays. The first runs out at 1500 ms and cancels the
    // second, which was due at 1700.
    completionDelays.start(COMPLETE_DELAY_MS, [weak] {
        if (const auto view = weak.lock()) view->onTimeoutComplete();
    });
}

void ScrollerGameSceneView::onTimeoutComplete() {
    // Comes before any return, so no other delay can navigate a second time.
    completionDelays.cancelAll();
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(COMPLETE);
    // Without a "complete" node the scene simply stays.
    if (!node.isNull()) navigateTo(node);
}

void ScrollerGameSceneView::destroy() {
    // The controller was given this level too, so letting go of level_ need not free it; the
    // physics space is therefore dropped explicitly, while the level is still at hand.
    if (level_) level_->dropWorld();
    level_.reset();
    completionDelays.cancelAll();
    GameSceneView::destroy();
    controller_.reset();
}

}  // namespace app
