#pragma once

#include <memory>
#include <string>

#include "app/ShellClasses.h"
#include "app/scene/BixNunaRootScene.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/model/BixNunaConfigFixture.h"
#include "utils/input/KeyboardUtils.h"

namespace apptest {

// A hub whose root is the application's root scene: the global table comes
// from `localUI`; "game" is a game scene, "titles" an application scene,
// "plain" a framework scene and "help" a modal overlay, all showing
// recording views.
inline constexpr const char* SHELL_HUB = R"(<config>
  <parentGate text="Hello! Are you an adult?">
    <question q="6 x 7" answerCorrect="42" answerIncorrect="36,48,41,49,35"/>
  </parentGate>
  <scene class="bixandnuna.scene.BixNunaRootScene" sceneID="root" entrySceneID="ENTRY">
    <transition id="fadeOut" effector="FadeTransitionEffector" direction="out"/>
    <transition id="fadeOther" effector="FadeTransitionEffector" direction="sideways"/>
    <transition id="fadePlain" effector="FadeTransitionEffector"/>
    <view id="mainView"><navigation signal="parents" id="root_parents"/></view>
    <scene class="bixandnuna.scene.HubScene" sceneID="hub_scene">
      <view id="mainView" class="test.view.RecordingView"/>
    </scene>
    <scene class="bixandnuna.scene.GameScene" sceneID="game">
      <view id="mainView" class="test.view.RecordingView"/>
    </scene>
    <scene class="bixandnuna.scene.BixNunaBaseScene" sceneID="titles">
      <view id="mainView" class="test.view.RecordingView"/>
    </scene>
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="plain">
      <view id="mainView" class="test.view.RecordingView"/>
    </scene>
    <scene class="bixandnuna.scene.BixNunaBaseScene" sceneID="help">
      <view id="mainView" class="test.view.RecordingView"/>
    </scene>
  </scene>
  <localUI>
    <navigation signal="home" id="hub_scene"/>
    <navigation signal="parents" id="local_parents"/>
    <navigation signal="help" id="help" modal="true"/>
  </localUI>
</config>)";

class ShellSceneFixture : public BixNunaConfigFixture {
protected:
    ShellSceneFixture() { app::registerShellClasses(); }
    ~ShellSceneFixture() override {
        utils::KeyboardUtils::decomission();
        app::CommonUIFactory::config.reset();
    }

    // The shell hub entering `entry`, prepared and activated.
    void start(const std::string& entry, std::string hubXml = SHELL_HUB) {
        hubXml.replace(hubXml.find("ENTRY"), 5, entry);
        bix = makeConfig(hubXml);
        // As the application does once it has started: the corner buttons
        // are placed in this configuration's area.
        app::CommonUIFactory::config = bix;
        root = std::dynamic_pointer_cast<cranix::SynaptaRootScene>(
            cranix::SynaptaSceneFactory::fromXML(bix->rootSceneNode(), bix));
        root->prepare();
        root->activate();
        bix->setRootSceneManager(root->sceneManager());
    }
    std::shared_ptr<cranix::AbstractSceneManagerScene> sceneNamed(const std::string& id) const {
        return std::dynamic_pointer_cast<cranix::AbstractSceneManagerScene>(
            root->sceneManager()->getSceneByID(id));
    }
    // Sends a navigation element from the view `id` shows.
    void navigateFrom(const std::string& id, const std::string& xml) { viewOf(id)->navigate(xml); }
};

}  // namespace apptest
