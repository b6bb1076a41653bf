#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cranix/assets/IAssetProvider.h"
#include "cranix/manager/UpdateManager.h"
#include "cranix/scene/ISceneView.h"
#include "cranix/scene/SceneManager.h"
#include "cranix/scene/SceneSignals.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "cranix/synapta/SynaptaScene.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"
#include "runtime/shell/MainLoop.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/LogCapture.h"
#include "utils/subtitle/SubtitleManager.h"

namespace synaptatest {

using namespace cranix;
using Calls = std::vector<std::string>;

// Every update, in the order made, for the chain tests.
inline Calls& journal() {
    // A static inside an inline function is one object for all the test files that include this
    // header, so recorders and tests share the same list.
    static Calls calls;
    return calls;
}

// Writes "<name>" to the journal on each update.
class Recorder : public IUpdatable {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void update() override { journal().push_back(name_); }
    void enableUpdate() override { on_ = true; }
    void disableUpdate() override { on_ = false; }
    bool updateEnabled() const override { return on_; }

private:
    std::string name_;
    bool on_ = true;
};

// A view built with the seven view arguments; it keeps them, has one
// injectable property and, on update, writes "<title>.update" and then
// updates the two recorders it registered in init ("<title>.first",
// "<title>.second").
class RecordingView : public runtime::Sprite, public ISceneView {
public:
    // Counts constructor calls since the fixture last set it to zero, which lets a test show that
    // an error came before a view was made.
    static inline int constructed = 0;

    RecordingView(runtime::XmlElement viewNode, std::shared_ptr<Config> config, std::shared_ptr<IAssetProvider> assets,
                  std::shared_ptr<SceneSignals> signals, std::shared_ptr<utils::SubtitleManager> subtitleManager,
                  std::string sceneSkinID, std::string viewTitle)
        : viewNode(std::move(viewNode)), config(std::move(config)), assets(std::move(assets)),
          signals(std::move(signals)), subtitleManager(std::move(subtitleManager)),
          sceneSkinID(std::move(sceneSkinID)), viewTitle(std::move(viewTitle)) {
        ++constructed;
    }

    static const utils::ClassDescription& typeDescription() {
        // Ties the XML attribute label to the field of that name, so label="hello" on a view
        // element ends up in label. An attribute without an entry here, such as colour, is refused
        // as an unknown property.
        static const utils::ClassDescription table =
            utils::ClassTable<RecordingView>("RecordingView").field("label", &RecordingView::label);
        return table;
    }

    runtime::XmlElement viewNode;
    std::shared_ptr<Config> config;
    std::shared_ptr<IAssetProvider> assets;
    std::shared_ptr<SceneSignals> signals;
    std::shared_ptr<utils::SubtitleManager> subtitleManager;
    std::string sceneSkinID;
    std::string viewTitle;
    std::string label;
    bool initialised = false;
    // Runs inside update, after the journal line.
    std::function<void()> onUpdate;

    void init() override {
        initialised = true;
        // The order of registration is the order in which the manager updates them, and tests
        // compare the journal with it: "a:mainView.first" comes before "a:mainView.second".
        updateables.registerObject(std::make_shared<Recorder>(viewTitle + ".first"));
        updateables.registerObject(std::make_shared<Recorder>(viewTitle + ".second"));
    }
    std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin() const override { return nullptr; }
    void update() override {
        journal().push_back(viewTitle + ".update");
        // The hook is called before the recorders, so whatever it changes is already in place when
        // they are updated.
        if (onUpdate) onUpdate();
        updateables.update();
    }
    // The view has no flag of its own; the manager holds the enabled state and updateEnabled reads
    // it back from there.
    void enableUpdate() override { updateables.enableUpdate(); }
    void disableUpdate() override { updateables.disableUpdate(); }
    bool updateEnabled() const override { return updateables.updateEnabled(); }
    void activate() override {}
    void deactivate() override {}
    void enableInteraction() override {}
    void disableInteraction() override {}
    bool isInteractable() const override { return true; }
    void destroy() override {
        updateables.destroy();
        // Clearing the function releases what it captured, which could include a shared pointer to
        // this same view that would keep it alive.
        onUpdate = nullptr;
    }
    std::string toString() const override { return "[object RecordingView] '" + viewTitle + "'"; }

    // Sends a navigation element as a button of the view would.
    void navigate(const std::string& xml) { signals->sceneNavigationSignal->dispatch(runtime::XmlElement::parse(xml)); }

private:
    UpdateManager updateables;
};

// Clips of a given frame count under "Wipe<count>"; any other name fails as
// the asset library does.
class StubAssets : public IAssetProvider {
public:
    // Goes through getClip, so a name that fails as a clip fails here with the same message.
    std::shared_ptr<runtime::DisplayObject> getClass(const std::string& name) const override { return getClip(name); }
    std::shared_ptr<runtime::MovieClip> getClip(const std::string& name) const override {
        if (!name.starts_with("Wipe")) throw std::runtime_error("Could not getClass with name: " + name);
        // The digits after the four letters are the frame count: "Wipe10" gives substr(4) = "10"
        // and a timeline of 10 frames. With no digits after "Wipe", std::stoi throws
        // std::invalid_argument, which is not a std::runtime_error.
        return std::make_shared<runtime::MovieClip>(std::make_shared<runtime::Timeline>(std::stoi(name.substr(4))));
    }
    std::shared_ptr<runtime::Sound> getSound(const std::string&) const override { return nullptr; }
    std::shared_ptr<runtime::BitmapData> getBitmapData(const std::string&) const override { return nullptr; }
};

// A second name for RecordingView, for documents that state a view class instead of relying on the
// default.
inline constexpr const char* VIEW_CLASS = "test.view.RecordingView";

// A stage, a main loop on the manual clock, the test classes registered,
// scenes given stub asset providers and the log captured.
class SynaptaFixture : public ::testing::Test {
protected:
    SynaptaFixture() {
        // These settings are static, so they are set anew for each test; otherwise one that turns
        // logging off would silence those after it.
        utils::Debug::setIsVerbose(true);
        utils::Debug::setTimeStamp(false);
        utils::Debug::setLoggingFilter(0);
        SynaptaSceneFactory::activate({
            RegisteredClass::scene<SynaptaRootScene>(SynaptaRootScene::CLASS_NAME),
            RegisteredClass::scene<SynaptaScene>(SynaptaScene::CLASS_NAME),
            RegisteredClass::view<RecordingView>(SynaptaSceneFactory::DEFAULT_VIEW_CLASS),
            RegisteredClass::view<RecordingView>(VIEW_CLASS),
        });
        // The maker belongs to the class and not to a scene, so the one it replaces is kept and
        // put back in the destructor. Each call returns a new StubAssets.
        previousMaker_ = SynaptaScene::setAssetProviderMaker([] { return std::make_shared<StubAssets>(); });
        journal().clear();
        RecordingView::constructed = 0;
    }
    ~SynaptaFixture() override {
        // root is null when a test built nothing, or when build threw before it could assign it.
        if (root) root->destroy();
        root.reset();
        // Comes after the root is dropped and while the clock, stage and loop still exist, since
        // members are destroyed only after this body has run.
        runtime::Context::current().releaseDeferred();
        SynaptaScene::setAssetProviderMaker(std::move(previousMaker_));
        Config::CONFIG_XML = {};
    }

    // Parses a fresh document (the factory changes it) and builds its root scene.
    std::shared_ptr<SynaptaRootScene> build(const std::string& xml) {
        // The document must be in place before rootSceneNode is asked for its scene element.
        Config::CONFIG_XML = runtime::XmlElement::parse(xml);
        auto scene = SynaptaSceneFactory::fromXML(config->rootSceneNode(), config);
        // The cast gives null if the outermost scene is of another class, and callers receive that
        // null.
        root = std::dynamic_pointer_cast<SynaptaRootScene>(scene);
        return root;
    }
    std::shared_ptr<SynaptaScene> scene(const std::string& id) const {
        // Asks the root's own manager, so build must have succeeded first. A nested scene such as
        // a1 is fetched through the manager of its parent.
        return std::dynamic_pointer_cast<SynaptaScene>(root->sceneManager()->getSceneByID(id));
    }
    std::shared_ptr<RecordingView> viewOf(const std::string& id) const {
        return shownView(*scene(id));
    }
    static std::shared_ptr<RecordingView> shownView(const SynaptaScene& scene) {
        // Follows the scene's host container to its first child, the scene layer, and returns the
        // first RecordingView found there, or null if there is none.
        const auto host = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(scene.view());
        const auto layer = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(host->getChildAt(0));
        for (const auto& child : layer->children()) {
            if (auto view = std::dynamic_pointer_cast<RecordingView>(child)) return view;
        }
        return nullptr;
    }
    // The scene layer (0) or transition layer (1) of a scene's host container.
    static std::shared_ptr<runtime::DisplayObjectContainer> layer(const IScene& scene, int index) {
        const auto host = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(scene.view());
        return std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(host->getChildAt(index));
    }

    runtime::ManualContext clock;
    utils::LogCapture capture;
    // The order of declaration matters: the loop and the config are constructed from the stage, so
    // it has to come before them, and destruction runs in reverse.
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    runtime::MainLoop loop{stage};
    std::shared_ptr<Config> config = std::make_shared<Config>(runtime::Rectangle{0, 0, 720, 440}, stage);
    std::shared_ptr<SynaptaRootScene> root;

private:
    SynaptaScene::AssetProviderMaker previousMaker_;
};

}  // namespace synaptatest
