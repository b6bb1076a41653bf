/*
 * Gives application scenes their navigation fallback and typed access to their configuration and
 * view. The accessors cast on each call and give null on a mismatch, so callers have to test the
 * result.
 */
#include "app/scene/BixNunaBaseScene.h"

#include "app/model/BixNunaConfig.h"
#include "runtime/display/DisplayObject.h"
#include "cranix/scene/NavigationTable.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/Debug.h"

namespace app {

const utils::ClassDescription& BixNunaBaseScene::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<BixNunaBaseScene>("BixNunaBaseScene").base<cranix::SynaptaScene>();
    return table;
}

bool BixNunaBaseScene::hasTarget(const runtime::XmlElement& node) {
    const auto id = node.attribute("id");
    return !id.empty() && id != "null";
}

void BixNunaBaseScene::navigateTo(const runtime::XmlElement& node) {
    if (node.isNull()) return;
    if (hasTarget(node)) {
        cranix::SynaptaScene::navigateTo(node);
        return;
    }
    // A missing configuration or table ends up as a null element, the same as an unknown signal,
    // and the request is dropped below.
    const auto& table = config_ ? config_->navigationTable : nullptr;
    const auto global = table ? table->getNavigationNode(node.attribute("signal")) : runtime::XmlElement();
    if (global.isNull()) return;
    // Goes straight to the base and not back through this override, so a global element that has
    // no target itself can't send the lookup round in circles.
    cranix::SynaptaScene::navigateTo(global);
}

void BixNunaBaseScene::destroy() {
    // Logged before the base teardown, while the scene is still intact.
    utils::Debug::debug("Scene Destroy", sceneID());
    cranix::SynaptaScene::destroy();
}

std::shared_ptr<BixNunaConfig> BixNunaBaseScene::bixnunaConfig() const {
    return std::dynamic_pointer_cast<BixNunaConfig>(config_);
}

std::shared_ptr<runtime::DisplayObject> BixNunaBaseScene::drawable() const {
    return std::dynamic_pointer_cast<runtime::DisplayObject>(sceneView());
}

void BixNunaBaseScene::setVisible(bool visible) {
    if (const auto shown = drawable()) shown->setVisible(visible);
}

}  // namespace app
