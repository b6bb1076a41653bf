/*
 * Adds the application's layer to the framework's scene view: construction is passed straight
 * through, teardown is logged, and the configuration is offered as its concrete type.
 */
#include "app/view/BixNunaBaseView.h"

#include "app/model/BixNunaConfig.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/Debug.h"

namespace app {

BixNunaBaseView::BixNunaBaseView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                                 std::shared_ptr<cranix::IAssetProvider> assets,
                                 std::shared_ptr<cranix::SceneSignals> signals,
                                 std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID,
                                 std::string viewTitle)
    : cranix::SynaptaSceneView(viewNode, std::move(config), std::move(assets), std::move(signals),
                               std::move(subtitleManager), std::move(sceneSkinID), std::move(viewTitle)) {}

BixNunaBaseView::~BixNunaBaseView() = default;

const utils::ClassDescription& BixNunaBaseView::typeDescription() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const utils::ClassDescription table =
        utils::ClassTable<BixNunaBaseView>("BixNunaBaseView").base<cranix::SynaptaSceneView>();
    return table;
}

void BixNunaBaseView::destroy() {
    // A repeated call ends here, which keeps the debug line to one per view.
    if (isDestroyed()) return;
    utils::Debug::debug(viewTitle, "View Destroy");
    cranix::SynaptaSceneView::destroy();
}

std::shared_ptr<BixNunaConfig> BixNunaBaseView::bixNunaConfig() const {
    // Gives null for a null `config` as well as for one of another type, so callers must test the
    // result.
    return std::dynamic_pointer_cast<BixNunaConfig>(config);
}

}  // namespace app
