#pragma once

#include <memory>

#include "cranix/synapta/SynaptaScene.h"

namespace app {

class BixNunaConfig;

// The application's configured scene: a navigation element without a
// target (its `id` missing, empty or "null") takes the global navigation
// table's element of its signal, and is dropped quietly when there is none.
class BixNunaBaseScene : public cranix::SynaptaScene {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.scene.BixNunaBaseScene";

    static const utils::ClassDescription& typeDescription();

    void navigateTo(const runtime::XmlElement& node) override;
    // Logs "Scene Destroy" with the scene id, then the base teardown.
    void destroy() override;

    // The configuration as the application's, or null when it is not.
    std::shared_ptr<BixNunaConfig> bixnunaConfig() const;
    // The current view as a source for snapshots, or null.
    std::shared_ptr<runtime::DisplayObject> drawable() const;
    // Shows or hides the current view.
    void setVisible(bool visible);

protected:
    static bool hasTarget(const runtime::XmlElement& node);
};

}  // namespace app
