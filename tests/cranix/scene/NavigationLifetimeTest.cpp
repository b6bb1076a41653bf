/*
 * Checks that a view can start a navigation from its own update or click handler, although the
 * navigation destroys that view before the handler returns. The view's signal reaches the parent's
 * scene manager, which tears A down and activates B while the handler is still on the stack. The
 * journal proves the order, and a weak pointer shows that the view's memory goes once the deferred
 * releases have run.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "cranix/scene/NavigationSignal.h"
#include "runtime/display/Stage.h"

namespace scenetest {
namespace {

// A root-like parent P showing child A, whose view navigates to B from its
// own update or its click handler: the navigation destroys that view while
// its handler runs (the build runs under AddressSanitizer).
class NavigationLifetimeTest : public SceneFixture {
protected:
    NavigationLifetimeTest() {
        root->entrySceneID = "A";
        root->init(AbstractSceneManagerSceneParams("P"));
        a->init(AbstractSceneManagerSceneParams("A"));
        b->init(AbstractSceneManagerSceneParams("B"));
        for (const auto& child : {a, b}) root->registerObject(child, AbstractSceneManagerScene::ISCENE_FLAG);
        // On the stage, the simulated pointer can reach the view inside the nested hosts.
        stage->addChild(root->host());
        root->prepare();
        root->activate();
        // A weak pointer, so the fixture itself does not keep the view alive.
        shown = a->testView();
        journal.clear();
    }
    ~NavigationLifetimeTest() override {
        root->destroy();
        runtime::Context::current().releaseDeferred();
    }

    void navigateFromView(const std::shared_ptr<TestView>& view) {
        view->navigate(NavigationSignal::make("next", std::string("B")));
    }

    // B is prepared while A is still active, and it is activated only after A's view has been
    // destroyed.
    Calls expectedTeardown() const {
        return {"B.prepare", "A.deactivate", "A.view.disableInteraction", "A.view.disableUpdate", "A.view.deactivate",
                "A.park", "A.view.destroy", "B.activate"};
    }
    // Removes the calls of B's own view and the "set current scene" lines, leaving the handover
    // between the scenes.
    Calls withoutB(Calls calls) const {
        std::erase_if(calls, [](const std::string& c) { return c.starts_with("B.view") || c.starts_with("set "); });
        return calls;
    }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<TestScene> root = std::make_shared<TestScene>(journal, false);
    std::shared_ptr<TestScene> a = std::make_shared<TestScene>(journal, true);
    std::shared_ptr<TestScene> b = std::make_shared<TestScene>(journal, true);
    std::weak_ptr<TestView> shown;
};

TEST_F(NavigationLifetimeTest, ViewNavigatingFromItsOwnUpdateIsReleasedAfterTheTick) {
    // Stops here if A is not showing, since the next line goes through the pointer to its view.
    ASSERT_EQ(root->ownManager()->currentScene(), a);
    // destroy() empties onUpdate during this very call, so the lambda must not touch its captures
    // after navigating.
    shown.lock()->onUpdate = [this] { navigateFromView(shown.lock()); };
    root->update();

    auto calls = withoutB(take());
    EXPECT_EQ(calls.back(), "A.view.update done");  // the view went on after it was destroyed
    calls.pop_back();
    EXPECT_EQ(calls, expectedTeardown());
    EXPECT_EQ(root->ownManager()->currentScene(), b);
    EXPECT_FALSE(shown.expired());  // parked in the release queue
    runtime::Context::current().releaseDeferred();
    EXPECT_TRUE(shown.expired());

    root->update();
    // One update after two ticks: B's view got none in the tick that brought it in.
    EXPECT_EQ(b->testView()->updates(), 1);
}

TEST_F(NavigationLifetimeTest, ViewNavigatingFromItsClickHandlerIsReleasedAfterTheTick) {
    shown.lock()->onClick = [this] { navigateFromView(shown.lock()); };
    // The point lies inside the 100 by 100 square the view draws, and press and release together
    // make a click.
    stage->pointerDown(10, 10);
    stage->pointerUp(10, 10);

    auto calls = withoutB(take());
    EXPECT_EQ(calls.back(), "A.view.click done");
    calls.pop_back();
    EXPECT_EQ(calls, expectedTeardown());
    EXPECT_EQ(root->ownManager()->currentScene(), b);
    EXPECT_TRUE(root->host()->contains(b->testView().get()));
    runtime::Context::current().releaseDeferred();
    EXPECT_TRUE(shown.expired());
}

}  // namespace
}  // namespace scenetest
