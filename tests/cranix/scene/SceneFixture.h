/*
 * Supplies the doubles and the surroundings that the scene tests run in. SceneWorld sets up a
 * scene manager over a display surface with three scenes and gathers manager events, surface
 * changes, highlighted log lines and scene calls in one journal, so a test can check their order
 * relative to each other. TestScene notes a lifecycle call before running the real method, so
 * entries of its children and views follow its own. Scenes, views and the surface controller only
 * refer to the journal, which must therefore outlive them.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cranix/scene/AbstractSceneManagerScene.h"
#include "cranix/scene/ISceneView.h"
#include "cranix/scene/SceneEvent.h"
#include "cranix/scene/SceneManager.h"
#include "cranix/scene/SynaptaSurfaceController.h"
#include "cranix/scene/TransitionEvent.h"
#include "runtime/core/Context.h"
#include "runtime/display/Sprite.h"
#include "utils/log/LogCapture.h"

namespace scenetest {

using namespace cranix;
using Calls = std::vector<std::string>;

// A missing scene reads "-", so an event with no source and target A is written as "BEGIN -/A".
inline std::string idOf(const std::shared_ptr<IScene>& scene) { return scene ? scene->sceneID() : "-"; }

// A view that writes "<title>.<call>" to a journal (when given one) and runs
// hooks from inside its update and its click handler.
class TestView : public runtime::Sprite, public ISceneView {
public:
    TestView(std::string title, Calls* journal, std::shared_ptr<SceneSignals> signals)
        : title_(std::move(title)), journal_(journal), signals_(std::move(signals)) {
        // Gives the view an area that a simulated click can hit.
        graphics().beginFill(0x336699);
        graphics().drawRect(0, 0, 100, 100);
    }

    std::function<void()> onUpdate;
    std::function<void()> onClick;

    // The click listener is added here, so a view built by hand without init() ignores clicks.
    void init() override {
        addEventListener("click", [this](runtime::Event&) {
            if (onClick) onClick();
            note("click done");
        });
    }
    std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin() const override { return nullptr; }

    void update() override {
        // The hook may destroy this view. The count and the note come after it on purpose: they
        // touch members, so a view freed too early would be caught here.
        if (onUpdate) onUpdate();
        ++updates_;
        note("update done");
    }
    void enableUpdate() override { updating_ = true; note("enableUpdate"); }
    void disableUpdate() override { updating_ = false; note("disableUpdate"); }
    bool updateEnabled() const override { return updating_; }
    void activate() override { note("activate"); }
    void deactivate() override { note("deactivate"); }
    void enableInteraction() override { interactive_ = true; note("enableInteraction"); }
    void disableInteraction() override { interactive_ = false; note("disableInteraction"); }
    bool isInteractable() const override { return interactive_; }
    // Drops listeners, signals and hooks but keeps the title and journal, so a handler still
    // running can write its "done" entry.
    void destroy() override {
        note("destroy");
        removeAllEventListeners();
        signals_.reset();
        onUpdate = nullptr;
        onClick = nullptr;
    }

    // Sends a navigation element as a button of the view would.
    void navigate(const runtime::XmlElement& node) {
        // A view without signals, or one already destroyed, sends nothing.
        if (signals_ && signals_->sceneNavigationSignal) signals_->sceneNavigationSignal->dispatch(node);
    }
    int updates() const { return updates_; }

private:
    void note(const std::string& call) {
        if (journal_) journal_->push_back(title_ + "." + call);
    }

    std::string title_;
    Calls* journal_;
    std::shared_ptr<SceneSignals> signals_;
    // Both switches start on, so a scene that is not active has to turn them off, and that shows
    // up in the journal.
    bool updating_ = true;
    bool interactive_ = true;
    int updates_ = 0;
};

// A scene that builds TestViews into its display object and writes its
// lifecycle calls to a journal: "A.prepare", "A.activate", ..., and the
// switches ("A.interaction off") when they come from outside its own
// activate and deactivate.
class TestScene : public AbstractSceneManagerScene {
public:
    TestScene(Calls& journal, bool recordViews) : journal_(journal), recordViews_(recordViews) {}

    std::function<void()> onActivate;

    // The host stays the same for the scene's whole life, while views are swapped inside it.
    std::shared_ptr<runtime::DisplayObject> view() const override { return host_; }
    const std::shared_ptr<runtime::Sprite>& host() const { return host_; }
    std::shared_ptr<TestView> testView() const { return std::dynamic_pointer_cast<TestView>(sceneView()); }
    std::shared_ptr<SceneManager> ownManager() const { return sceneManager_; }
    int viewsBuilt() const { return viewsBuilt_; }

    void setReady(bool ready) { ready ? setReadyState() : unsetReadyState(); }
    void switchView(std::shared_ptr<ISceneView> view) { setSceneView(std::move(view), nullptr); }

    void prepare() override { note("prepare"); AbstractSceneManagerScene::prepare(); }
    void activate() override {
        note("activate");
        // While the depth is above zero, switched() stays silent, so activate() does not also
        // report the switches it flips itself.
        ++depth_;
        AbstractSceneManagerScene::activate();
        --depth_;
        // The hook is emptied before it runs, so it fires once even if it activates this scene
        // again. The depth is already restored, so switches it causes are noted.
        if (onActivate) std::exchange(onActivate, nullptr)();
    }
    void deactivate() override {
        note("deactivate");
        ++depth_;
        AbstractSceneManagerScene::deactivate();
        --depth_;
    }
    void park() override { note("park"); AbstractSceneManagerScene::park(); }
    void enableInteraction() override { switched(isEnabled_, "interaction on", [this] { AbstractSceneManagerScene::enableInteraction(); }); }
    void disableInteraction() override { switched(isEnabled_, "interaction off", [this] { AbstractSceneManagerScene::disableInteraction(); }); }
    void enableUpdate() override { switched(updateEnabled_, "updates on", [this] { AbstractSceneManagerScene::enableUpdate(); }); }
    void disableUpdate() override { switched(updateEnabled_, "updates off", [this] { AbstractSceneManagerScene::disableUpdate(); }); }
    void destroy() override { note("destroy"); AbstractSceneManagerScene::destroy(); }

protected:
    std::shared_ptr<ISceneManagerSurfaceController> factorySurfaceController() override {
        // Child scenes are shown in the same host as the view, so the host's child count includes
        // both.
        return std::make_shared<SynaptaSurfaceController>(host_);
    }
    // The element is ignored: views differ only in their title, such as "A.view". They share the
    // scene's signals, which is how a view's navigation reaches its scene.
    std::shared_ptr<ISceneView> factorySceneView(const runtime::XmlElement&) override {
        ++viewsBuilt_;
        auto view = std::make_shared<TestView>(sceneID() + ".view", recordViews_ ? &journal_ : nullptr, signals);
        view->init();
        return view;
    }
    void setSceneView(std::shared_ptr<ISceneView> view, std::shared_ptr<ITransitionEffector> transition) override {
        // Must come before the base call, which replaces the view that sceneView() returns;
        // afterwards the old one could not be found to remove it.
        if (auto old = std::dynamic_pointer_cast<runtime::DisplayObject>(sceneView())) host_->removeChild(old);
        AbstractSceneManagerScene::setSceneView(view, transition);
        if (auto shown = std::dynamic_pointer_cast<runtime::DisplayObject>(view)) host_->addChild(shown);
    }

private:
    void note(const std::string& call) {
        // Calls made before the scene is initialised leave no entry.
        if (initialised_) journal_.push_back(sceneID() + "." + call);
    }
    template <class F>
    void switched(bool& flag, const char* what, F base) {
        // Comparing the flag before and after keeps calls without effect out of the journal.
        // Turning interaction off in an enabled scene writes "A.interaction off"; doing it again
        // writes nothing.
        const bool before = flag;
        base();
        if (flag != before && depth_ == 0) note(what);
    }

    Calls& journal_;
    bool recordViews_;
    std::shared_ptr<runtime::Sprite> host_ = std::make_shared<runtime::Sprite>();
    // A counter and not a flag, so a nested activate or deactivate does not end the silence of the
    // outer one.
    int depth_ = 0;
    int viewsBuilt_ = 0;
};

// A surface controller that writes "+A" and "-A" when a scene's display
// object goes on or off the surface.
class RecordingSurface : public SynaptaSurfaceController {
public:
    RecordingSurface(std::shared_ptr<runtime::DisplayObjectContainer> surface, Calls& journal)
        : SynaptaSurfaceController(std::move(surface)), journal_(journal) {}

    void addSceneToSurface(const std::shared_ptr<IScene>& scene) override {
        // Adding a scene that is already shown changes nothing and so writes no "+A".
        const bool before = shows(scene);
        SynaptaSurfaceController::addSceneToSurface(scene);
        if (!before && shows(scene)) journal_.push_back("+" + idOf(scene));
    }
    void removeSceneFromSurface(const std::shared_ptr<IScene>& scene) override {
        const bool before = shows(scene);
        SynaptaSurfaceController::removeSceneFromSurface(scene);
        if (before && !shows(scene)) journal_.push_back("-" + idOf(scene));
    }

private:
    // False when the scene or the surface is null, so both can be passed in without a check.
    bool shows(const std::shared_ptr<IScene>& scene) const {
        return scene && surface() && surface()->contains(scene->view().get());
    }
    Calls& journal_;
};

// A scene manager over a recording surface with scenes A, B and C; its
// events, surface changes and highlighted log lines go to one journal, the
// other log lines to `logs`.
class SceneWorld {
public:
    SceneWorld() {
        utils::Debug::setIsVerbose(true);
        utils::Debug::setTimeStamp(false);
        utils::Debug::setLoggingFilter(0);
        // The manager's order of events and its highlighted messages matter together, so those
        // lines join the journal: "[HIGHLIGHT]\t  set current scene: A" becomes "set current
        // scene: A".
        utils::Debug::setSink([this](std::string_view line) {
            constexpr std::string_view highlight = "[HIGHLIGHT]\t  ";
            if (line.starts_with(highlight)) {
                journal.emplace_back(line.substr(highlight.size()));
            } else {
                // Keeps what follows the first double space, which cuts the prefix off and leaves
                // the bare message.
                logs.emplace_back(line.substr(line.find("  ") + 2));
            }
        });
        manager->setSurface(std::make_shared<RecordingSurface>(surface, journal));
        for (const auto* type : {SceneEvent::TRANSITION_TARGETED, SceneEvent::TRANSITION_READY}) {
            manager->addEventListener<SceneEvent>(type, [this](SceneEvent& e) {
                journal.push_back(std::string(e.type() == SceneEvent::TRANSITION_READY ? "READY " : "TARGETED ") +
                                  idOf(e.scene()));
            });
        }
        for (const auto* type : {TransitionEvent::BEGIN, TransitionEvent::COMPLETE}) {
            manager->addEventListener<TransitionEvent>(type, [this](TransitionEvent& e) {
                // Source comes first: a change from A to B gives "BEGIN A/B" and later "COMPLETE
                // A/B".
                journal.push_back(std::string(e.type() == TransitionEvent::BEGIN ? "BEGIN " : "COMPLETE ") +
                                  idOf(e.sourceScene()) + "/" + idOf(e.targetScene()));
            });
        }
        for (const auto* id : {"A", "B", "C"}) addScene(id);
        // Setting up the scenes writes entries too, and tests should start from empty lists.
        journal.clear();
        logs.clear();
    }

    virtual ~SceneWorld() {
        // Destroying the manager may put objects in the release queue, so the queue is emptied
        // afterwards, while the context still exists.
        manager->destroy();
        runtime::Context::current().releaseDeferred();
    }

    std::shared_ptr<TestScene> addScene(const std::string& id, bool recordViews = false) {
        auto scene = std::make_shared<TestScene>(journal, recordViews);
        // The scene gets its id here, before the manager takes it in, since scenes are looked up
        // by id.
        scene->init(AbstractSceneManagerSceneParams(id));
        manager->registerObject(scene);
        return scene;
    }
    std::shared_ptr<TestScene> scene(const std::string& id) const {
        return std::dynamic_pointer_cast<TestScene>(manager->getSceneByID(id));
    }
    void go(const std::string& id, bool modal = false) { manager->gotoScene(NavigationParams(id, nullptr, true, modal)); }
    // Sends a navigation element from the view of scene `from`.
    void send(const std::string& from, const std::string& id, const std::string& modal = "") {
        auto node = runtime::XmlElement::make("navigation");
        node.setAttribute("id", id);
        // An empty argument leaves the attribute out altogether instead of writing it empty.
        if (!modal.empty()) node.setAttribute("modal", modal);
        scene(from)->signals->sceneNavigationSignal->dispatch(node);
    }
    Calls take() { return std::exchange(journal, {}); }
    bool logged(std::string_view text) const {
        for (const auto& line : logs) {
            // Compares whole lines, so part of a message does not count as a match.
            if (line == text) return true;
        }
        return false;
    }
    std::vector<std::string> surfaceOrder() const {
        std::vector<std::string> ids;
        // Walks the surface in child order and names the scene that owns each display object;
        // children belonging to no registered scene are skipped.
        for (const auto& child : surface->children()) {
            for (const auto& [id, held] : manager->getScenes()) {
                if (held->view() == child) ids.push_back(id);
            }
        }
        return ids;
    }

    // Declared first, so the context is there before the surface and manager are built and goes
    // only after them, as members are destroyed in reverse order.
    runtime::ManualContext clock;
    utils::LogCapture capture;
    Calls journal;
    Calls logs;
    std::shared_ptr<runtime::Sprite> surface = std::make_shared<runtime::Sprite>();
    std::shared_ptr<SceneManager> manager = std::make_shared<SceneManager>();
};

// googletest builds a new fixture object for each test, so no scene state or journal entry carries
// over.
class SceneFixture : public ::testing::Test, public SceneWorld {};

}  // namespace scenetest
