#pragma once

#include <memory>
#include <string>

#include "cranix/synapta/SynaptaSceneView.h"

namespace app {

class BixNunaConfig;

// The base of every screen and game view of the application: the
// framework's scene view with the application's configuration at hand and a
// debug line "<view title> View Destroy" when it goes.
class BixNunaBaseView : public cranix::SynaptaSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.BixNunaBaseView";

    BixNunaBaseView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                    std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<cranix::SceneSignals> signals,
                    std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID = {},
                    std::string viewTitle = {});
    ~BixNunaBaseView() override;

    static const utils::ClassDescription& typeDescription();

    void destroy() override;

protected:
    // The configuration as the application's, or null when it is not.
    std::shared_ptr<BixNunaConfig> bixNunaConfig() const;
};

}  // namespace app
