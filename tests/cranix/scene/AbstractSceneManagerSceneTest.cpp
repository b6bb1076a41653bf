/*
 * Drives scenes that can hold child scenes of their own and checks their state after init, the
 * order of their lifecycle calls, and what a navigation element leads to. Most tests act on
 * TestScene doubles and compare the shared journal with an expected list. take() hands the journal
 * over and empties it, so a comparison covers just what happened since the last take() or clear.
 * Log lines without the highlight mark go to a separate list, which logged() searches.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneFixture.h"
#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/NavigationSignal.h"

namespace scenetest {
namespace {

using SceneTest = SceneFixture;

// Turns the outcome into one string, so a table row can hold either a message or "no error". An
// exception not derived from std::exception passes through and fails the test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

runtime::XmlElement navigation(std::initializer_list<std::pair<const char*, const char*>> attributes) {
    auto node = runtime::XmlElement::make("navigation");
    for (const auto& [name, value] : attributes) node.setAttribute(name, value);
    return node;
}

TEST_F(SceneTest, InitLeavesTheSceneParkedReadyAndSwitchedOff) {
    auto fresh = std::make_shared<TestScene>(journal, false);
    int readies = 0;
    // The listener goes on before init(), because the ready event is expected from within init()
    // itself.
    fresh->addEventListener(AbstractSceneManagerScene::EV_READY, [&](runtime::Event&) { ++readies; });
    fresh->init(AbstractSceneManagerSceneParams("fresh"));
    EXPECT_EQ(fresh->sceneState(), SceneStates::STATE_PARKED);
    EXPECT_TRUE(fresh->isTransitionReady());
    EXPECT_FALSE(fresh->isInteractable());
    EXPECT_FALSE(fresh->updateEnabled());
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(logs, (Calls{"fresh disabling...", "fresh disabled."}));
    // The refused second init must not have stored its own id, so the scene still answers to
    // "fresh".
    EXPECT_EQ(errorOf([&] { fresh->init(AbstractSceneManagerSceneParams("again")); }),
              "attempted to re-initialise scene");
    EXPECT_EQ(fresh->sceneID(), "fresh");
    // This scene was never registered with the fixture's manager, so the test has to destroy it
    // itself.
    fresh->destroy();
}

// A parent with an entry child, its view's calls recorded.
class SceneTreeTest : public SceneFixture {
protected:
    SceneTreeTest() {
        // Names the child that prepare() will enter, so it has to be set before a test prepares
        // the parent.
        parent->entrySceneID = "kid";
        parent->init(AbstractSceneManagerSceneParams("P"));
        kid->init(AbstractSceneManagerSceneParams("kid"));
        parent->registerObject(kid, AbstractSceneManagerScene::ISCENE_FLAG);
        // Drops what the setup wrote, so the first take() in a test starts with that test's own
        // calls.
        journal.clear();
    }
    // Runs before the SceneWorld base is torn down, so the journal that the parent still writes to
    // is alive.
    ~SceneTreeTest() override { parent->destroy(); }

    // The flag records the view's calls for the parent but not for the kid, so the expected lists
    // hold "kid.activate" but no "kid.view" entries.
    std::shared_ptr<TestScene> parent = std::make_shared<TestScene>(journal, true);
    std::shared_ptr<TestScene> kid = std::make_shared<TestScene>(journal, false);
};

TEST_F(SceneTreeTest, LifecycleOrdersWithAnEntryChild) {
    struct Step {
        const char* name;
        std::function<void()> run;
        Calls expected;
    };
    // The steps share one parent and depend on their order: each starts in the state the step
    // before left behind. The entry "set current scene: kid" is a highlighted log line that the
    // sink placed in the journal among the calls.
    const Step steps[] = {
        {"prepare builds the view, then enters the child without activating it",
         [&] { parent->prepare(); },
         {"P.prepare", "P.view.disableUpdate", "kid.prepare", "set current scene: kid"}},
        {"activate starts the child before the own view",
         [&] { parent->activate(); },
         {"P.activate", "kid.activate", "P.view.enableUpdate", "P.view.enableInteraction", "P.view.activate"}},
        {"deactivate stops the child first",
         [&] { parent->deactivate(); },
         {"P.deactivate", "kid.deactivate", "P.view.disableInteraction", "P.view.disableUpdate",
          "P.view.deactivate"}},
        {"parking a deactivated scene destroys the view without deactivating it",
         [&] { parent->park(); },
         {"P.park", "P.view.destroy"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(take(), step.expected);
    }
    // Parking the parent neither clears the current child nor parks it: the kid stays deactivated.
    EXPECT_EQ(parent->ownManager()->currentScene(), kid);
    EXPECT_EQ(kid->sceneState(), SceneStates::STATE_DEACTIVATED);
    EXPECT_TRUE(logged("P prepared."));
    EXPECT_TRUE(logged("P parked."));
}

TEST_F(SceneTreeTest, ViewSwitchOfAnActivatedSceneDeactivatesTheOldView) {
    parent->prepare();
    parent->activate();
    take();
    // With a null view, TestScene takes the old view's display object off the host and adds
    // nothing in its place.
    parent->switchView(nullptr);
    EXPECT_EQ(take(), (Calls{"P.view.deactivate", "P.view.destroy"}));
    EXPECT_EQ(parent->host()->numChildren(), 1);  // the child's host only
}

TEST_F(SceneTreeTest, RegistrationByFlagsReachesOnlyTheChosenManagers) {
    auto probe = std::make_shared<TestView>("probe", &journal, nullptr);
    // With this flag alone the probe hears only about updates. The parent is still parked, so
    // registering it switches its updates off at once.
    parent->registerObject(probe, AbstractSceneManagerScene::IUPDATEABLE_FLAG);
    EXPECT_EQ(take(), Calls{"probe.disableUpdate"});
    // Activated without prepare(), so there is no own view and no entered child, and the list
    // after deactivate() names neither.
    parent->activate();
    take();
    parent->deactivate();
    EXPECT_EQ(take(), (Calls{"P.deactivate", "probe.disableUpdate"}));

    auto other = std::make_shared<TestScene>(journal, false);
    other->init(AbstractSceneManagerSceneParams("other"));
    // Flag 0 puts the scene in no manager, yet it still receives the parent's transition table.
    parent->registerObject(other, 0);
    EXPECT_EQ(other->transitionTable, parent->transitionTable);
    EXPECT_THROW(parent->ownManager()->getSceneByID("other"), std::runtime_error);
    other->destroy();
}

TEST_F(SceneTreeTest, ARootSceneCannotNavigateByAPlainId) {
    // The parent is registered with no manager, and an empty type and "view" end in the same
    // error.
    for (const char* type : {"", "view"}) {
        EXPECT_EQ(errorOf([&] { parent->navigateTo(navigation({{"id", "kid"}, {"type", type}})); }),
                  "no scene manger found at index 0");
    }
    EXPECT_EQ(errorOf([&] { parent->navigateTo(navigation({{"id", "./kid"}})); }), "Scene ./kid not found");
}

// navigateTo from A (current and activated in the fixture's manager).
TEST_F(SceneTest, NavigationElementsBecomeRequests) {
    struct Case {
        const char* name;
        runtime::XmlElement node;
        // An empty string means that nothing is thrown; the check below turns it into the "no
        // error" of errorOf.
        const char* error;
        const char* requestLog;  // "" for no request
        const char* currentAfter;
        bool modalAfter;
    };
    // Registered as "swoosh" in each world below, so "swoosh" resolves to an effector while
    // "fade_in" stays unknown and the request reports null.
    const auto withTransition = std::make_shared<BasicTransitionEffector2D>();
    const Case cases[] = {
        {"plain", navigation({{"id", "B"}}), "",
         "sceneID B overrideTransitionEffector null autoActivate true", "B", false},
        {"modal even when it reads false", navigation({{"id", "B"}, {"modal", "false"}}), "",
         "sceneID B overrideTransitionEffector null autoActivate true", "B", true},
        {"unknown transition id", navigation({{"id", "B"}, {"transition", "fade_in"}}), "",
         "sceneID B overrideTransitionEffector null autoActivate true", "B", false},
        {"known transition id", navigation({{"id", "B"}, {"transition", "swoosh"}}), "",
         "sceneID B overrideTransitionEffector [object BasicTransitionEffector2D] autoActivate true", "B", false},
        {"scene_push", navigation({{"id", "B"}, {"type", "scene_push"}}), "Unknown navigation type", "", "A", false},
        {"own child", navigation({{"id", "./B"}}), "Scene ./B not found",
         "sceneID ./B overrideTransitionEffector null autoActivate true", "A", false},
        {"other directive", navigation({{"id", "$home"}}), "Scene $home not found",
         "sceneID $home overrideTransitionEffector null autoActivate true", "A", false},
        {"$previous without a previous scene", navigation({{"id", "$previous"}}), "", "", "A", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps a switch to B or a modal scene from leaking into the
        // next one. Its constructor also points the log sink at itself, so w.logs receives the
        // lines.
        SceneWorld w;
        w.scene("A")->transitionTable->registerTransitionWithID("swoosh", withTransition);
        w.go("A");
        w.logs.clear();
        EXPECT_EQ(errorOf([&] { w.scene("A")->navigateTo(c.node); }), *c.error ? c.error : "no error");
        const std::string request = std::string("...sceneManager recieved gotoScene command with params: ") + c.requestLog;
        EXPECT_EQ(w.logged(request), *c.requestLog != 0);
        EXPECT_EQ(idOf(w.manager->currentScene()), c.currentAfter);
        EXPECT_EQ(w.manager->modalScene() != nullptr, c.modalAfter);
    }
}

TEST_F(SceneTest, PreviousDirective) {
    go("A");
    // A is the first scene shown, so there is nothing to go back to: the directive is logged and
    // then reported as failed.
    send("A", "$previous");
    EXPECT_TRUE(logged("got directive: $previous"));
    EXPECT_TRUE(logged("A Preprocess directive failed with node: <navigation id=\"$previous\"/>"));
    go("B", true);
    take();
    send("B", "$previous");
    EXPECT_EQ(manager->currentScene(), scene("A"));
    EXPECT_EQ(manager->modalScene(), nullptr);
    send("A", "$previous");  // after a modal was taken away, it names the modal
    // B comes back as an ordinary current scene, although it was modal when it was left.
    EXPECT_EQ(manager->currentScene(), scene("B"));
    EXPECT_EQ(manager->modalScene(), nullptr);
}

TEST_F(SceneTest, ViewRequestSwitchesToTheNamedViewElement) {
    go("A");
    scene("A")->registerView(navigation({{"id", "second"}}));
    // Holding the old view keeps its address in use, so the new view cannot happen to get the same
    // pointer and spoil the comparison.
    const auto before = scene("A")->testView();
    scene("A")->navigateTo(navigation({{"id", "second"}, {"type", "view"}}));
    EXPECT_NE(scene("A")->testView(), before);
    // One view was built on entering A and one for the request.
    EXPECT_EQ(scene("A")->viewsBuilt(), 2);
    EXPECT_EQ(manager->currentScene(), scene("A"));
}

TEST(NavigationSignal, MakeWritesTheElement) {
    // Without an id the attribute is still written, with the text "null", while modal is left out
    // unless asked for.
    EXPECT_EQ(NavigationSignal::make("home").xml(), "<navigation signal=\"home\" id=\"null\"/>");
    EXPECT_EQ(NavigationSignal::make("pause", "pause_scene", true).xml(),
              "<navigation signal=\"pause\" id=\"pause_scene\" modal=\"true\"/>");
}

TEST(SceneEvent, EmptyTypeMeansTransitionReady) {
    EXPECT_EQ(SceneEvent().type(), "SceneEvent.TRANSITION_READY");
    EXPECT_EQ(SceneEvent(SceneEvent::TRANSITION_TARGETED).type(), "SceneEvent.TRANSITION_TARGETED");
}

}  // namespace
}  // namespace scenetest
