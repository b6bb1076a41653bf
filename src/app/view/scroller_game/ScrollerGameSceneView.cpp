#include "app/view/scroller_game/ScrollerGameSceneView.h"

#include <stdexcept>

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
    level_ = std::dynamic_pointer_cast<World>(assets->getClip(worldName));
    if (!level_) throw std::runtime_error("\"" + worldName + "\" is no level: its class is not a World");
    controller_ = makeController(level_);
    if (const auto bix = bixNunaConfig()) controller_->setPlayerModel(bix->playerModel());
    registerObject(controller_);
    placeController();
}

std::shared_ptr<ScrollerGameController> ScrollerGameSceneView::makeController(std::shared_ptr<World> level) {
    return std::make_shared<ScrollerGameController>(std::move(level), assets);
}

void ScrollerGameSceneView::placeController() {
    const auto placeholder = _sceneSkin ? _sceneSkin->getChildByName(CONTAINER) : nullptr;
    if (!placeholder) throw std::runtime_error(sceneSkinID + ": no child \"" + CONTAINER + "\"");
    const int index = _sceneSkin->getChildIndex(placeholder.get());
    _sceneSkin->addChildAt(controller_, index);
    _sceneSkin->removeChild(placeholder);
}

void ScrollerGameSceneView::activate() {
    GameSceneView::activate();
    if (isDestroyed()) return;
    if (runtime::Stage* s = stage()) s->setFocus(nullptr);
    if (!controller_ || !controller_->gameCompleteSignal) return;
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
    completionDelays.push_back(runtime::Context::current().scheduler().callLater(COMPLETE_DELAY_MS, [weak] {
        if (const auto view = weak.lock()) view->onTimeoutComplete();
    }));
}

void ScrollerGameSceneView::onTimeoutComplete() {
    cancelCompletions();
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(COMPLETE);
    if (!node.isNull()) navigateTo(node);
}

size_t ScrollerGameSceneView::pendingCompletions() const {
    size_t pending = 0;
    for (const auto id : completionDelays) pending += runtime::Context::current().scheduler().pending(id);
    return pending;
}

void ScrollerGameSceneView::cancelCompletions() {
    for (const auto id : completionDelays) runtime::Context::current().scheduler().cancel(id);
    completionDelays.clear();
}

void ScrollerGameSceneView::destroy() {
    if (level_) level_->dropWorld();
    level_.reset();
    cancelCompletions();
    GameSceneView::destroy();
    controller_.reset();
}

}  // namespace app
