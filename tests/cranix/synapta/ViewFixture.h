#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cranix/scene/NavigationTable.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/SceneAudioController.h"
#include "cranix/synapta/AssetProvider.h"
#include "cranix/synapta/SynaptaFixture.h"
#include "cranix/synapta/SynaptaSceneView.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/events/MouseEvent.h"
#include "utils/sound/SoundManager.h"
#include "utils/ui/ClipButton.h"

namespace synaptatest {

// Skins of the asset format: "TestSkin" holds buttons at the top, a toggle
// clip, a shape and nested sprites; "BitmapSkin" is no clip.
inline constexpr const char* VIEW_ASSETS = R"(<assets>
  <clip name="TestButton" frames="3">
    <label name="up" frame="1"/>
    <label name="over" frame="2"/>
    <label name="disabled" frame="3"/>
    <shape><rect x="-20" y="-10" width="40" height="20" fill="#3FA34D"/></shape>
  </clip>
  <clip name="TestToggle" frames="2">
    <label name="unselected" frame="1"/>
    <label name="selected" frame="2"/>
    <shape><rect x="-10" y="-10" width="20" height="20" fill="#1E88E5"/></shape>
  </clip>
  <placed name="Inner" base="sprite">
    <instance symbol="TestButton" name="deep" x="5"/>
    <instance symbol="TestButton" name="twin" x="6"/>
  </placed>
  <placed name="Middle" base="sprite">
    <instance symbol="Inner" name="inner"/>
  </placed>
  <placed name="Outer" base="sprite">
    <instance symbol="Middle" name="middle"/>
  </placed>
  <clip name="TestSkin" frames="2">
    <instance symbol="Outer" name="outer"/>
    <instance symbol="TestButton" name="play" x="100" y="100"/>
    <instance symbol="TestButton" name="home" x="200" y="100"/>
    <instance symbol="TestButton" name="twin" x="300" y="100"/>
    <instance symbol="TestToggle" name="toggle" x="400" y="100"/>
    <shape name="flat"><rect width="10" height="10" fill="#000000"/></shape>
  </clip>
  <bitmap name="BitmapSkin" width="4" height="4"/>
  <sound name="narrative_music" recipe="tone" duration="2000" hz="440"/>
</assets>)";

// The asset provider over the library of the fixture symbols.
inline std::shared_ptr<AssetProvider> fixtureAssets() {
    static const runtime::AssetLibrary library("view-fixture.xml", VIEW_ASSETS);
    return std::make_shared<AssetProvider>(library);
}

// An audio controller that also writes "<title> <call>" to a list.
class RecordingAudio : public SceneAudioController {
public:
    static inline std::vector<std::string>* calls = nullptr;

    RecordingAudio(Key key, AssetsPtr assets, ContainerPtr skin, std::string title)
        : SceneAudioController(key, std::move(assets), std::move(skin), title), title_(std::move(title)) {}
    void activate() override {
        note("activate");
        SceneAudioController::activate();
    }
    void deactivate() override {
        note("deactivate");
        SceneAudioController::deactivate();
    }
    void destroy() override {
        note("destroy");
        SceneAudioController::destroy();
    }

private:
    void note(const std::string& call) {
        if (calls) calls->push_back(title_ + " " + call);
    }
    std::string title_;
};

// Runs a function on each update.
class Stepper : public IUpdatable {
public:
    explicit Stepper(std::function<void()> step) : step_(std::move(step)) {}
    void update() override { step_(); }
    void enableUpdate() override { on_ = true; }
    void disableUpdate() override { on_ = false; }
    bool updateEnabled() const override { return on_; }

private:
    std::function<void()> step_;
    bool on_ = false;
};

// A configured view that records its actions and navigations (then sends
// them on as the base does), can run code in its update and gets a recording
// audio controller.
class ProbeView : public SynaptaSceneView {
public:
    static inline std::vector<std::string> calls;

    using SynaptaSceneView::SynaptaSceneView;
    using SynaptaSceneView::findChildByName;
    using SynaptaSceneView::genNewNavNode;

    static const utils::ClassDescription& typeDescription() {
        static const utils::ClassDescription table =
            utils::ClassTable<ProbeView>("ProbeView").base<SynaptaSceneView>();
        return table;
    }

    std::function<void()> onUpdate;
    const std::string& skinID() const { return sceneSkinID; }

    void update() override {
        if (onUpdate) onUpdate();
        SynaptaSceneView::update();
    }
    void sendNavigation(const runtime::XmlElement& node) { navigateTo(node); }
    // Sends its own element of the signal.
    void navigateBy(const std::string& signal) { navigateTo(navigationTable->getNavigationNode(signal)); }
    template <class T>
    void adopt(std::shared_ptr<T> part) { registerObject(std::move(part)); }

protected:
    void executeAction(const std::string& action) override {
        calls.push_back("action " + action);
        SynaptaSceneView::executeAction(action);
    }
    void navigateTo(const runtime::XmlElement& node) override {
        calls.push_back("navigate " + node.attribute("id"));
        SynaptaSceneView::navigateTo(node);
    }
    std::shared_ptr<AudioLogic> factoryAudioLogic() override {
        RecordingAudio::calls = &calls;
        return SceneAudioController::create<RecordingAudio>(assets, _sceneSkin, viewTitle);
    }
};

inline constexpr const char* PROBE_VIEW = "test.view.ProbeView";

// Scene trees whose views are the plain or the probe view over the fixture
// skins, with the application's button labels, the key notification linked
// to the loop, the virtual audio device and the calls list cleared.
class ViewFixture : public SynaptaFixture {
protected:
    ViewFixture() {
        SynaptaSceneFactory::activate({SynaptaSceneView::registeredClass(),
                                       RegisteredClass::view<ProbeView>(PROBE_VIEW)});
        SynaptaScene::setAssetProviderMaker([] { return fixtureAssets(); });
        utils::ClipButton::defaultEnabledLabel = "up";
        utils::ClipButton::overLabel = "over";
        ProbeView::calls.clear();
    }
    ~ViewFixture() override {
        // The views and their sound go before the sound manager and the device.
        if (root) root->destroy();
        root.reset();
        runtime::Context::current().releaseDeferred();
        utils::SoundManager::reset();
        utils::ClipButton::defaultEnabledLabel = previousUp_;
        utils::ClipButton::overLabel = previousOver_;
    }

    // A probe view over `xml` (a view element, read as the file `source`),
    // built outside any scene.
    std::shared_ptr<ProbeView> makeView(const std::string& xml, const std::string& skin = "TestSkin",
                                        const std::string& title = "test:mainView", const std::string& source = {}) {
        auto view = std::make_shared<ProbeView>(runtime::XmlElement::parse(xml, source), config, fixtureAssets(),
                                                signals, subtitles, skin, title);
        view->init();
        return view;
    }
    static void click(const std::shared_ptr<runtime::DisplayObject>& button) {
        runtime::MouseEvent event(runtime::MouseEvent::CLICK);
        if (const auto clip = std::dynamic_pointer_cast<utils::ClipButton>(button)) {
            clip->clip()->dispatchEvent(event);
        } else {
            button->dispatchEvent(event);
        }
    }
    static std::string labelOf(const std::shared_ptr<utils::ClipButton>& button) {
        return button->clip()->currentLabel();
    }
    // Navigation ids sent on the test's own notifier.
    std::vector<std::string> sent;
    std::shared_ptr<SceneSignals> signals = [this] {
        auto made = std::make_shared<SceneSignals>();
        made->sceneNavigationSignal->add([this](const runtime::XmlElement& node) { sent.push_back(node.attribute("id")); });
        return made;
    }();
    std::shared_ptr<utils::SubtitleManager> subtitles = std::make_shared<utils::SubtitleManager>();
    ApplicationKeyNotifier::Link keys = ApplicationKeyNotifier::listenTo(loop);
    runtime::VirtualAudio audio;

private:
    std::string previousUp_ = utils::ClipButton::defaultEnabledLabel;
    std::string previousOver_ = utils::ClipButton::overLabel;
};

}  // namespace synaptatest
