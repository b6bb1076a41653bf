#pragma once

#include <memory>

#include "cranix/synapta/SynaptaRootScene.h"

namespace runtime {
class Event;
class Stage;
}

namespace app {

// The root of the hub configuration. Before its view element is registered
// the `localUI` navigation elements fill the global navigation table (so
// the view's own elements win under the same signal); the fade transition
// joins the parsers that configuration may name; and once its container
// first reaches the stage the keyboard state is set up there, arrow keys
// clearing the stage focus (at once when it is on the stage already).
// Needs a BixNunaConfig.
class BixNunaRootScene : public cranix::SynaptaRootScene {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.scene.BixNunaRootScene";

    static const utils::ClassDescription& typeDescription();

    ~BixNunaRootScene() override;

    // Throws when the configuration is no BixNunaConfig or holds no `localUI`.
    void registerView(const runtime::XmlElement& viewNode) override;
    void destroy() override;

protected:
    void initTransitions() override;
    void setSceneView(std::shared_ptr<cranix::ISceneView> view,
                      std::shared_ptr<cranix::ITransitionEffector> transition = nullptr) override;
    std::shared_ptr<cranix::ITransitionEffector> factoryFadeTransition(const runtime::XmlElement& transitionNode);

private:
    void waitForStage();
    void stopWaitingForStage();
    void onAddedToStage(runtime::Event& event);
    void setUpKeyboard(runtime::Stage& stage);

    bool waitingForStage_ = false;
    bool keyboardReady_ = false;
};

}  // namespace app
