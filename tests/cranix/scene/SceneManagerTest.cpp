/*
 * Drives a scene manager through whole scene changes and compares the recorded calls with an exact
 * expected order. A test asks for a scene with go(), and take() hands over the calls recorded
 * since it was last used, so a test drains the setup before the step it measures. BEGIN and
 * COMPLETE entries show the manager's previous and current scene at that moment, which is why a
 * change from A to B begins as "-/A" and completes as "A/B". Time moves only when a test advances
 * the clock or calls update(), so waiting requests and slow effectors can be stopped halfway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "SceneFixture.h"
#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/IUpdateSceneOnMidpoint.h"

namespace scenetest {
namespace {

// A activated and current, B and C parked.
void showA(SceneWorld& w) {
    // Both records are emptied after the change, so what a test reads next stems from its own
    // requests.
    w.go("A");
    w.take();
    w.logs.clear();
}

using SceneManagerTest = SceneFixture;

TEST_F(SceneManagerTest, FirstPresentationPreparesShowsAndActivates) {
    // With nothing shown yet there is no scene to deactivate or park, and both BEGIN slots are
    // empty.
    go("A");
    EXPECT_EQ(take(), (Calls{"A.prepare", "TARGETED A", "READY A", "+A", "BEGIN -/-", "set current scene: A",
                             "A.activate", "COMPLETE -/A"}));
    EXPECT_EQ(manager->currentScene(), scene("A"));
    EXPECT_EQ(scene("A")->sceneState(), SceneStates::STATE_ACTIVATED);
    EXPECT_TRUE(logged("...sceneManager recieved gotoScene command with params: sceneID A "
                       "overrideTransitionEffector null autoActivate true"));
}

// The worked orders with the instant effector, from A activated and current.
TEST_F(SceneManagerTest, WorkedOrdersReplayExactly) {
    // The request and the three outcomes it is checked against: the call order, the scenes left on
    // the surface from bottom to top, and the current scene.
    struct Case {
        const char* name;
        std::function<void(SceneWorld&)> requests;
        Calls expected;
        std::vector<std::string> surfaceAfter;
        const char* currentAfter;
    };
    const Case cases[] = {
        {"plain change to B", [](auto& t) { t.go("B"); },
         {"B.prepare", "TARGETED B", "A.deactivate", "READY B", "+B", "BEGIN -/A", "set prev scene: A",
          "set current scene: B", "A.park", "-A", "B.activate", "COMPLETE A/B"},
         {"B"}, "B"},
        {"modal B over A", [](auto& t) { t.go("B", true); },
         {"B.prepare", "TARGETED B", "A.interaction off", "A.updates off", "READY B", "PUSH MODAL", "+B",
          "BEGIN -/A", "set prev scene: A", "set current scene: B", "B.activate", "COMPLETE A/B"},
         {"A", "B"}, "B"},
        {"then $previous from B",
         [](auto& t) {
             t.go("B", true);
             // Drains the calls of opening the modal, so the expected list starts with B being
             // left.
             t.take();
             // "$previous" resolves to A, which was never parked under the modal. It therefore
             // gets its interaction and updates back instead of a new prepare or activate.
             t.send("B", "$previous");
         },
         {"B.deactivate", "READY A", "POP MODAL", "BEGIN A/B", "set prev scene: B", "set current scene: A",
          "B.park", "-B", "A.interaction on", "A.updates on", "COMPLETE B/A"},
         {"A"}, "A"},
        {"or a plain change from B to C",
         [](auto& t) {
             t.go("B", true);
             t.take();
             // Leaving a modal for a third scene takes two changes. The first pops B and makes A
             // current again (BEGIN A/B), the second goes from A to C (BEGIN B/A, COMPLETE A/C). A
             // is deactivated and parked in the second one, and the pop sends no COMPLETE of its
             // own.
             t.send("B", "C");
         },
         {"C.prepare", "TARGETED C", "B.deactivate", "READY C", "MODAL POP GOTO", "SCENE LAYER TRANSITION QUEUED C",
          "BEGIN A/B", "set prev scene: B", "set current scene: A", "B.park", "-B",
          "A.deactivate", "READY C", "+C", "BEGIN B/A", "set prev scene: A", "set current scene: C", "A.park", "-A",
          "C.activate", "COMPLETE A/C"},
         {"C"}, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, because the scene states left by one case would change the
        // calls of the next.
        SceneWorld t;
        showA(t);
        c.requests(t);
        EXPECT_EQ(t.take(), c.expected);
        EXPECT_EQ(t.surfaceOrder(), c.surfaceAfter);
        EXPECT_EQ(idOf(t.manager->currentScene()), c.currentAfter);
    }
}

TEST_F(SceneManagerTest, RequestForTheShownSceneDoesNothing) {
    showA(*this);
    go("A");
    // The modal flag makes no difference here: A does not become a modal over itself.
    go("A", true);
    EXPECT_EQ(take(), Calls{});
    EXPECT_EQ(scene("A")->sceneState(), SceneStates::STATE_ACTIVATED);
}

TEST_F(SceneManagerTest, UnknownIdFailsBeforeAnythingChanges) {
    showA(*this);
    try {
        // The lookup has to fail before the current scene is touched, so the call record stays
        // empty and A stays current.
        go("nope");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Scene nope not found");
    }
    // Ids match exactly. The trailing space is not trimmed, so "B " does not find B.
    EXPECT_THROW(manager->getSceneByID("B "), std::runtime_error);
    EXPECT_EQ(take(), Calls{});
    EXPECT_EQ(manager->currentScene(), scene("A"));
}

TEST_F(SceneManagerTest, ModalOverModalOnlySwapsNothing) {
    showA(*this);
    go("B", true);
    take();
    go("C", true);
    // The second modal is prepared and announced, but there is no "+C", BEGIN or COMPLETE. B stays
    // both current and modal, still interactive and updating, while C remains in the prepared
    // state and nothing is left in the queue.
    EXPECT_EQ(take(), (Calls{"C.prepare", "TARGETED C", "READY C", "SWAP MODALS"}));
    EXPECT_EQ(manager->currentScene(), scene("B"));
    EXPECT_EQ(manager->modalScene(), scene("B"));
    EXPECT_EQ(manager->nextScene(), nullptr);
    EXPECT_TRUE(scene("B")->isInteractable());
    EXPECT_TRUE(scene("B")->updateEnabled());
    EXPECT_EQ(scene("C")->sceneState(), SceneStates::STATE_PREPARED);
    EXPECT_EQ(manager->queuedCount(), 0u);
}

TEST_F(SceneManagerTest, ModalRequestToAnEmptyManagerIsAFirstPresentation) {
    // A modal needs a scene beneath it. With no current scene the flag has no effect, and
    // modalScene() stays null.
    go("A", true);
    EXPECT_EQ(manager->currentScene(), scene("A"));
    EXPECT_EQ(manager->modalScene(), nullptr);
    EXPECT_EQ(scene("A")->sceneState(), SceneStates::STATE_ACTIVATED);
}

TEST_F(SceneManagerTest, LeavingAPreparedSceneParksItWithoutDeactivating) {
    // The last argument turns automatic activation off, so A is shown but stays prepared. Leaving
    // it later goes straight to A.park, without the A.deactivate that an activated scene gets
    // first.
    manager->gotoScene(NavigationParams("A", nullptr, false));
    take();
    go("B");
    EXPECT_EQ(take(), (Calls{"B.prepare", "TARGETED B", "READY B", "+B", "BEGIN -/A", "set prev scene: A",
                             "set current scene: B", "A.park", "-A", "B.activate", "COMPLETE A/B"}));
}

TEST_F(SceneManagerTest, ChangeAskedForDuringActivationRunsNestedAndCompletesOnce) {
    showA(*this);
    // The request for C is made while the change to B is still inside B's activation, so the inner
    // change runs to its end before the outer one resumes.
    scene("B")->onActivate = [this] { go("C"); };
    go("B");
    Calls completes;
    for (const auto& entry : take()) {
        if (entry.starts_with("COMPLETE")) completes.push_back(entry);
    }
    // The inner change completes first, as B/C. The outer change then sends its own COMPLETE,
    // which reads the manager's state at that time and so says B/C as well, not A/B.
    EXPECT_EQ(completes, (Calls{"COMPLETE B/C", "COMPLETE B/C"}));
    EXPECT_EQ(manager->currentScene(), scene("C"));
    EXPECT_EQ(scene("B")->sceneState(), SceneStates::STATE_PARKED);
}

TEST_F(SceneManagerTest, NotReadyTargetWaitsForTheQueueTimer) {
    showA(*this);
    scene("C")->setReady(false);
    go("C");
    // A is already deactivated although C cannot be shown yet. There is no READY, "+C" or BEGIN
    // until the queued request is run again.
    EXPECT_EQ(take(), (Calls{"C.prepare", "TARGETED C", "A.deactivate"}));
    EXPECT_TRUE(logged("targeted scene: C is not transition ready - pushed gotoScene command to queue"));
    EXPECT_TRUE(manager->timerRunning());

    // Pins the timer period to 500 ms: nothing is checked at 499, and one more millisecond brings
    // the first check.
    clock.advance(499);
    EXPECT_FALSE(logged("sceneManager timer check on queued scene (waiting for ready flag): C"));
    clock.advance(1);
    EXPECT_TRUE(logged("sceneManager timer check on queued scene (waiting for ready flag): C"));
    // A check that finds the target still not ready leaves the request queued and the timer
    // running for another period.
    EXPECT_EQ(manager->queuedCount(), 1u);
    EXPECT_TRUE(manager->timerRunning());

    // Becoming ready does not start the change by itself; the next timer check picks it up, at
    // most one period later.
    scene("C")->setReady(true);
    logs.clear();
    clock.advance(500);
    EXPECT_EQ(logs.front(), "sceneManager timer check on queued scene (waiting for ready flag): C");
    EXPECT_TRUE(logged("-- timer check reveals that the next item in the queue is now ready - re-excecuting "
                       "gotoScene command..."));
    // The timer stops in the same tick that empties the queue, so the stop message is the last log
    // entry.
    EXPECT_EQ(logs.back(), "sceneManager transition queue is now empty - stopping timer.");
    EXPECT_EQ(manager->currentScene(), scene("C"));
    EXPECT_EQ(scene("A")->sceneState(), SceneStates::STATE_PARKED);
    EXPECT_FALSE(manager->timerRunning());
}

TEST_F(SceneManagerTest, PopGotoStopsTheTimerAtItsNextTick) {
    showA(*this);
    go("B", true);
    go("C");
    // Going from the modal B to C starts the timer even though the queued request has already been
    // carried out. The timer runs on with an empty queue until its next tick, which just logs the
    // stop and ends it.
    EXPECT_TRUE(manager->timerRunning());
    EXPECT_EQ(manager->queuedCount(), 0u);
    logs.clear();
    clock.advance(500);
    EXPECT_EQ(logs, Calls{"sceneManager transition queue is now empty - stopping timer."});
    EXPECT_FALSE(manager->timerRunning());
    // Ten more periods pass without a second log entry, which shows that the timer has really
    // stopped.
    clock.advance(5000);
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(SceneManagerTest, PlainRequestUnderAModalWithoutPreviousSceneFails) {
    showA(*this);
    go("B", true);
    // Takes away the scene beneath the modal, so the pop that has to come before the change to C
    // has nothing to return to.
    manager->unregister(scene("A"));
    take();
    try {
        go("C");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can't have a modal scene without a previous scene!");
    }
    // The error comes late and nothing is rolled back: C is already prepared and B already
    // deactivated when it is thrown.
    EXPECT_EQ(take(), (Calls{"C.prepare", "TARGETED C", "B.deactivate", "READY C"}));
}

TEST_F(SceneManagerTest, ScenesSharingAnIdAndUnregistering) {
    const auto first = scene("B");
    const auto second = addScene("B");
    // The lookup by id follows the scene registered last, while the earlier one stays registered
    // and is still held.
    EXPECT_EQ(manager->getSceneByID("B"), second);
    EXPECT_TRUE(manager->holds(first));
    take();

    // The earlier scene leaves without taking the later one's entry along.
    EXPECT_TRUE(manager->unregister(first));
    EXPECT_EQ(take(), (Calls{"B.destroy"}));
    EXPECT_EQ(manager->getSceneByID("B"), second);
    // A scene that is no longer registered yields false, and it is not destroyed a second time.
    EXPECT_FALSE(manager->unregister(first));

    // A scene registered twice is destroyed once, when its last entry goes.
    manager->registerObject(second);
    // Two entries exist for this scene, so removing one destroys nothing. The second removal takes
    // the last entry, destroys the scene and makes its id unknown.
    manager->unregister(second);
    EXPECT_EQ(take(), Calls{});
    manager->unregister(second);
    EXPECT_EQ(take(), (Calls{"B.destroy"}));
    EXPECT_THROW(manager->getSceneByID("B"), std::runtime_error);
}

TEST_F(SceneManagerTest, DestroyDestroysEveryScene) {
    showA(*this);
    manager->destroy();
    // Scenes are destroyed in the order A, B, C, and the shown scene A gets no deactivate or park
    // call first.
    EXPECT_EQ(take(), (Calls{"A.destroy", "B.destroy", "C.destroy"}));
    EXPECT_EQ(manager->currentScene(), nullptr);
    EXPECT_TRUE(manager->getScenes().empty());
    EXPECT_EQ(surface->numChildren(), 0);
}

TEST_F(SceneManagerTest, UnsetCurrentSceneTakesItAway) {
    showA(*this);
    manager->unsetCurrentScene();
    // Unlike destroy(), this walks the scene through its normal exit: deactivated, parked, then
    // taken off the surface.
    EXPECT_EQ(take(), (Calls{"A.deactivate", "A.park", "-A"}));
    EXPECT_EQ(manager->currentScene(), nullptr);
}

TEST_F(SceneManagerTest, UpdatesOnlyTheCurrentSceneWhileItsUpdatesAreOn) {
    showA(*this);
    const auto a = scene("A");
    manager->update();
    EXPECT_EQ(a->testView()->updates(), 1);
    go("B", true);
    manager->update();
    // A is still visible under the modal, but its updates are off and B is current, so A's count
    // stays at 1 while B's rises.
    EXPECT_EQ(a->testView()->updates(), 1);
    EXPECT_EQ(scene("B")->testView()->updates(), 1);
}

// Ends after `steps` calls of step(); with a midpoint it sends one halfway.
class SlowEffector : public BasicTransitionEffector2D, public IUpdateSceneOnMidpoint {
public:
    SlowEffector(int steps, bool midpoint) : steps_(steps), midpoint_(midpoint) {}
    void step() override {
        // The manager may keep stepping an effector, so steps outside a running change must not
        // count.
        if (!isTransiting_) return;
        ++done_;
        // The halfway point uses integer division: 4 steps give a midpoint at step 2. A count of 1
        // gives 0, which done_ never equals after the increment, so no midpoint would be sent.
        if (midpoint_ && done_ == steps_ / 2) transitionMidPoint();
        if (done_ >= steps_) endTransition();
    }
    void transitionMidPoint() override {
        // The event carries the effector's own source and target, so its listeners learn which
        // pair is changing without asking the manager.
        TransitionEvent mid(TransitionEvent::MIDPOINT, sourceScene_, targetScene_);
        dispatchEvent(mid);
    }
    // Counts how often a change was started, so a test can tell an ignored request from a
    // restarted one.
    int begun = 0;

protected:
    void beginTransition() override {
        ++begun;
        // Starting from zero lets one instance serve several changes in a row.
        done_ = 0;
        // step() does nothing until this is set, and the change stays open after this call
        // returns.
        isTransiting_ = true;
    }

private:
    int steps_;
    bool midpoint_;
    int done_ = 0;
};

TEST_F(SceneManagerTest, RequestsDuringAChangeThatSpansFramesWait) {
    showA(*this);
    const auto slow = std::make_shared<SlowEffector>(2, false);
    // An effector that needs two steps keeps the change open after gotoScene returns, so the
    // requests below arrive in the middle of it.
    manager->gotoScene(NavigationParams("B", slow));
    EXPECT_TRUE(manager->isTransiting());
    go("C");
    EXPECT_TRUE(logged("...sceneManager is currently busy with another transition - pushed gotoScene command to "
                       "queue for scene: C"));
    manager->gotoScene(NavigationParams("B", slow));  // already under way
    // A request for the target already under way must not start the effector again.
    EXPECT_EQ(slow->begun, 1);
    take();
    manager->update();
    EXPECT_EQ(take(), Calls{});
    // The second step ends the change to B, and the queued request for C follows within the same
    // update. That is why the final COMPLETE reads B/C.
    manager->update();
    const auto calls = take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.activate"), 1);
    EXPECT_EQ(calls.back(), "COMPLETE B/C");
    EXPECT_EQ(manager->currentScene(), scene("C"));
}

TEST_F(SceneManagerTest, MidpointEffectorSwapsTheScenesOnTheSurfaceAtItsMiddle) {
    showA(*this);
    const auto wipe = std::make_shared<SlowEffector>(4, true);
    Calls midpoints;
    manager->addEventListener<TransitionEvent>(TransitionEvent::MIDPOINT, [&](TransitionEvent& e) {
        midpoints.push_back(idOf(e.sourceScene()) + "/" + idOf(e.targetScene()));
    });
    manager->gotoScene(NavigationParams("B", wipe));
    // Before the midpoint the surface still shows the old scene; B has not been added yet.
    EXPECT_EQ(surfaceOrder(), Calls{"A"});
    manager->update();
    manager->update();
    // Two of four steps are done, so the midpoint has replaced A with B while the change itself is
    // still running.
    EXPECT_EQ(surfaceOrder(), Calls{"B"});
    EXPECT_EQ(midpoints, Calls{"A/B"});
    // The manager's own listener must be gone from the effector by now, otherwise a reused
    // effector would swap scenes twice.
    EXPECT_FALSE(wipe->hasEventListener(TransitionEvent::MIDPOINT));
    manager->update();
    manager->update();
    EXPECT_EQ(manager->currentScene(), scene("B"));
    EXPECT_EQ(surfaceOrder(), Calls{"B"});
}

TEST_F(SceneManagerTest, RegisteredPairsChooseTheirEffector) {
    const auto pair = std::make_shared<BasicTransitionEffector2D>();
    manager->registerTransition(scene("A"), scene("B"), pair);
    EXPECT_EQ(manager->getTransitionEffector(scene("A"), scene("B")), pair);
    // Registration covers both directions by default, so B to A finds the same effector.
    EXPECT_EQ(manager->getTransitionEffector(scene("B"), scene("A")), pair);
    EXPECT_EQ(manager->getTransitionEffector(scene("A"), scene("C")), BasicTransitionEffector2D::SNAP());
    // With the last argument false the pair counts in the given direction only, and the way back
    // from C to A falls back to the instant effector.
    manager->registerTransition(scene("A"), scene("C"), pair, false);
    EXPECT_EQ(manager->getTransitionEffector(scene("C"), scene("A")), BasicTransitionEffector2D::SNAP());
}

}  // namespace
}  // namespace scenetest
