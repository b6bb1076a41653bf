/*
 * Sets up a BixNunaConfig for tests without network, audio hardware or configuration files on
 * disk. The hub and the game configurations are XML constants, the games served by path through a
 * callback, and the probe and activation signals can be driven by the test. A test either calls
 * makeConfig for a bare configuration or startHub to have the hub scene built and shown as well;
 * the destructor takes both apart in a fixed order.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/model/BixNunaConfig.h"
#include "cranix/synapta/SynaptaFixture.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Trace.h"
#include "runtime/web/FakeReachabilityMonitor.h"
#include "utils/sound/SoundManager.h"

namespace apptest {

// A hub with one scene and a small adult gate; the game fixtures below
// stand in for the game configurations.
inline constexpr const char* HUB = R"(<config>
  <parentsPageURL url="https://parents.example.com/page"/>
  <vidGalleryURL url="https://videos.example.com/gallery"/>
  <parentGate text="Hello! Are you an adult?">
    <question q="6 x 7" answerCorrect="42" answerIncorrect="36,48,41,49,35"/>
  </parentGate>
  <scene class="cranix.synapta.scene.SynaptaRootScene" sceneID="root" entrySceneID="hub_scene">
    <scene class="cranix.synapta.scene.SynaptaScene" sceneID="hub_scene"/>
  </scene>
  <localUI><navigation signal="home" id="hub_scene"/></localUI>
</config>)";

// Its root scene element names a class nobody registers: it is never built.
inline constexpr const char* GAME_XG = R"(<config>
  <Revision>1</Revision>
  <scene sceneID="XG_root" entrySceneID="XG_start_scene" gameID="GAME_XG" uniqueGamePrefix="XG"
         resourceID="common" class="bixandnuna.scene.BixNunaRootScene">
    <scene sceneID="XG_start_scene" sceneSkinID="XGStartSceneSkin" class="cranix.synapta.scene.SynaptaScene">
      <view id="mainView" class="test.view.RecordingView"/>
    </scene>
    <scene sceneID="XG_titles_scene" class="cranix.synapta.scene.SynaptaScene"/>
    <scene sceneID="XG_game_scene" class="cranix.synapta.scene.SynaptaScene"/>
  </scene>
</config>)";

// A second loadable game with its own prefix and scene ids; unlike the first it has no gameID,
// resourceID or view.
inline constexpr const char* GAME_YG = R"(<config>
  <scene sceneID="YG_root" entrySceneID="YG_start_scene" uniqueGamePrefix="YG" class="unbuilt">
    <scene sceneID="YG_start_scene" class="cranix.synapta.scene.SynaptaScene"/>
  </scene>
</config>)";

// The root scene has no entrySceneID, though a start scene is there.
inline constexpr const char* GAME_NO_ENTRY = R"(<config>
  <scene sceneID="NE_root" uniqueGamePrefix="NE" class="unbuilt">
    <scene sceneID="NE_start_scene" class="cranix.synapta.scene.SynaptaScene"/>
  </scene>
</config>)";

// The entry scene is sound and the unknown class sits on its sibling, so the fault shows only when
// the scenes beyond the entry are built or checked.
inline constexpr const char* GAME_BAD_CLASS = R"(<config>
  <scene sceneID="ZG_root" entrySceneID="ZG_start_scene" uniqueGamePrefix="ZG" class="unbuilt">
    <scene sceneID="ZG_start_scene" class="cranix.synapta.scene.SynaptaScene"/>
    <scene sceneID="ZG_bad_scene" class="no.such.SceneClass"/>
  </scene>
</config>)";

// Here the class is known and the fault is an attribute on the entry scene itself.
inline constexpr const char* GAME_BAD_ATTRIBUTE = R"(<config>
  <scene sceneID="ZA_root" entrySceneID="ZA_start_scene" uniqueGamePrefix="ZA" class="unbuilt">
    <scene sceneID="ZA_start_scene" noSuchProperty="1" class="cranix.synapta.scene.SynaptaScene"/>
  </scene>
</config>)";

// The XML is well formed, but the entry id matches none of the scenes listed.
inline constexpr const char* GAME_BAD_ENTRY = R"(<config>
  <scene sceneID="ZE_root" entrySceneID="ZE_missing_scene" uniqueGamePrefix="ZE" class="unbuilt">
    <scene sceneID="ZE_start_scene" class="cranix.synapta.scene.SynaptaScene"/>
  </scene>
</config>)";

// The inner scene element isn't closed, so this fails as XML; the next one parses but holds no
// scene.
inline constexpr const char* GAME_NOT_XML = "<config><scene></config>";
inline constexpr const char* GAME_NO_SCENE = "<config><Revision>1</Revision></config>";

// The root scene of the hub built and activated (the hub shown), with a
// BixNunaConfig over a fake probe, the main loop's activation signals, the
// virtual audio device and the game fixtures by path.
class BixNunaConfigFixture : public synaptatest::SynaptaFixture {
protected:
    // Both pointers are tested because a test that calls just makeConfig sets neither of them.
    ~BixNunaConfigFixture() override {
        // The scenes go first: their views' sounds stop on this test's clock.
        if (root) root->destroy();
        root.reset();
        // Comes after the last reference to the root is dropped here and before the configuration
        // is destroyed, so deferred objects go while bix still exists.
        runtime::Context::current().releaseDeferred();
        if (bix) bix->destroy();
        utils::SoundManager::reset();
    }

    // Replaces the shared CONFIG_XML before the configuration is constructed, so the hub passed in
    // is the one in place from the start. The result isn't stored in bix; startHub does that
    // itself.
    std::shared_ptr<app::BixNunaConfig> makeConfig(const std::string& hubXml = HUB) {
        cranix::Config::CONFIG_XML = runtime::XmlElement::parse(hubXml);
        app::BixNunaConfig::Services services;
        services.reachability = probe;
        // The signals are passed as addresses into the fixture's loop, so the configuration must
        // not outlive the fixture.
        services.applicationActivated = &loop.activated;
        services.applicationDeactivated = &loop.deactivated;
        // Looks the path up in games at each call, so a test may add or replace an entry after the
        // configuration is made. An unknown path gives nullopt, which stands for a configuration
        // that can't be found.
        services.gameConfigurations = [this](const std::string& path) -> std::optional<std::string> {
            const auto found = games.find(path);
            if (found == games.end()) return std::nullopt;
            return found->second;
        };
        return std::make_shared<app::BixNunaConfig>(runtime::Rectangle{0, 0, 720, 440}, stage, services);
    }

    // The configuration, its root scene built from the hub and the hub shown.
    void startHub() {
        // The order matters: the factory needs the configuration and its root node, and the scene
        // manager handed back at the end comes from the root built in between.
        bix = makeConfig();
        root = std::dynamic_pointer_cast<cranix::SynaptaRootScene>(
            cranix::SynaptaSceneFactory::fromXML(bix->rootSceneNode(), bix));
        root->prepare();
        root->activate();
        bix->setRootSceneManager(root->sceneManager());
    }

    // Needs startHub to have run, since root and its current scene are used without a check.
    std::string current() const { return root->sceneManager()->currentScene()->sceneID(); }

    std::map<std::string, std::string> games = {
        {"config/config_xg.xml", GAME_XG},
        {"config/config_yg.xml", GAME_YG},
        {"config/config_no_entry.xml", GAME_NO_ENTRY},
        {"config/config_bad_class.xml", GAME_BAD_CLASS},
        {"config/config_bad_attribute.xml", GAME_BAD_ATTRIBUTE},
        {"config/config_bad_entry.xml", GAME_BAD_ENTRY},
        {"config/config_not_xml.xml", GAME_NOT_XML},
        {"config/config_no_scene.xml", GAME_NO_SCENE},
    };
    // Members are destroyed in reverse order, so bix is released before the probe, the trace
    // capture and the audio device declared above it.
    runtime::VirtualAudio audio;
    runtime::TraceCapture quietTrace;
    std::shared_ptr<runtime::FakeReachabilityMonitor> probe = std::make_shared<runtime::FakeReachabilityMonitor>();
    std::shared_ptr<app::BixNunaConfig> bix;
};

}  // namespace apptest
