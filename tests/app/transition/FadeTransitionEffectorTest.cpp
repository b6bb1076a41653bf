/*
 * Checks the fade effector on scenes driven by a hand-set clock, so that alpha can be compared at
 * chosen milliseconds. Each frame sets the time, steps the tweens and then updates the manager.
 * While the fade runs both scenes stay on the surface; when its tween ends, the manager parks the
 * old scene and activates the new one, which the tests read from the journal. The last test makes
 * effectors from XML nodes through the transition factory.
 */
#include "app/transition/FadeTransitionEffector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/transition/FadeTransitionParser.h"
#include "cranix/scene/SceneFixture.h"
#include "cranix/synapta/SynaptaTransitionFactory.h"
#include "runtime/tween/TweenerScope.h"

namespace app {
namespace {

using scenetest::Calls;

// Scenes A, B and C on a recording scene manager, a manual clock and a fresh
// tween engine; A is shown.
class FadeTransitionTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        // A is entered before any test installs a fade, so it stands fully opaque at the start.
        go("A");
        take();
    }

    // One displayed frame at `ms`: the tweens, then the update chain.
    void frameAt(int64_t ms) {
        // The time is absolute, not a step, and is set first so that the tweens see it.
        clock.clock().set(ms);
        tweens.tweener().step();
        manager->update();
    }
    bool happened(const std::string& call) const {
        return std::find(journal.begin(), journal.end(), call) != journal.end();
    }
    double alphaOf(const char* id) const { return scene(id)->view()->alpha(); }

    runtime::TweenerScope tweens;
};

TEST_F(FadeTransitionTest, FadeInTurnsTheIncomingViewOpaqueAndSwapsScenesOnlyAtTheEnd) {
    manager->setDefaultTransitionEffector(std::make_shared<FadeTransitionEffector>(FadeTransitionEffector::DIRECTION_IN, 0.5));
    go("B");
    // The incoming view is transparent from the very start, before any frame, so it never flashes
    // up opaque.
    EXPECT_EQ(alphaOf("B"), 0);
    EXPECT_EQ(surfaceOrder(), (Calls{"A", "B"}));
    // The default ease (quadratic out) over half a second.
    const struct {
        // Alpha is 1 - (1 - t/500)^2: at 100 ms 1 - 0.8^2 = 0.36, at 499 ms 1 - 0.002^2 =
        // 0.999996. One millisecond before the end the swap must still not have happened.
        int64_t ms;
        double alpha;
    } frames[] = {{100, 0.36}, {250, 0.75}, {400, 0.96}, {499, 0.999996}};
    for (const auto& f : frames) {
        frameAt(f.ms);
        EXPECT_NEAR(alphaOf("B"), f.alpha, 1e-9) << f.ms;
        EXPECT_TRUE(manager->isTransiting());
        EXPECT_FALSE(happened("A.park"));
        EXPECT_FALSE(happened("B.activate"));
    }
    frameAt(500);
    EXPECT_EQ(alphaOf("B"), 1);
    EXPECT_FALSE(manager->isTransiting());
    EXPECT_TRUE(happened("A.park"));
    EXPECT_TRUE(happened("B.activate"));
    EXPECT_EQ(surfaceOrder(), Calls{"B"});
    EXPECT_EQ(manager->currentScene()->sceneID(), "B");
}

TEST_F(FadeTransitionTest, FadeOutTurnsTheOutgoingViewTransparentUnderTheIncomingOne) {
    manager->setDefaultTransitionEffector(std::make_shared<FadeTransitionEffector>(FadeTransitionEffector::DIRECTION_OUT, 0.5));
    go("B");
    EXPECT_EQ(alphaOf("A"), 1);
    EXPECT_EQ(surfaceOrder(), (Calls{"A", "B"}));
    frameAt(250);
    // The same curve downwards: half way, the ease has covered 0.75, which leaves 0.25.
    EXPECT_NEAR(alphaOf("A"), 0.25, 1e-9);
    EXPECT_FALSE(happened("A.park"));
    frameAt(500);
    EXPECT_TRUE(happened("A.park"));
    EXPECT_TRUE(happened("B.activate"));
}

TEST_F(FadeTransitionTest, FadeInWithoutSourceEndsAtOnceAndAgainWhenItsTweenEnds) {
    FadeTransitionEffector fade(FadeTransitionEffector::DIRECTION_IN, 0.5);
    Calls events;
    fade.addEventListener<cranix::TransitionEvent>(cranix::TransitionEvent::COMPLETE, [&](cranix::TransitionEvent& e) {
        events.push_back(scenetest::idOf(e.sourceScene()) + "/" + scenetest::idOf(e.targetScene()));
    });
    int ended = 0;
    // With no source the completion event comes at once and names the target, though the fade
    // itself is only starting. When the tween ends, a second event names neither scene. The
    // callback runs once in all.
    fade.transitionScenes(nullptr, scene("C"), [&] { ++ended; });
    EXPECT_EQ(events, Calls{"-/C"});
    EXPECT_EQ(alphaOf("C"), 0);
    frameAt(500);
    EXPECT_EQ(alphaOf("C"), 1);
    EXPECT_EQ(events, (Calls{"-/C", "-/-"}));
    EXPECT_EQ(ended, 1);

    FadeTransitionEffector out(FadeTransitionEffector::DIRECTION_OUT, 0.5);
    // Fading out needs an outgoing view; without a source no tween is started.
    out.transitionScenes(nullptr, scene("C"));
    EXPECT_EQ(tweens.tweener().activeCount(), 0u);
}

TEST_F(FadeTransitionTest, DestroyStopsTheFade) {
    const auto fade = std::make_shared<FadeTransitionEffector>(FadeTransitionEffector::DIRECTION_IN, 0.5);
    int ended = 0;
    fade->transitionScenes(scene("A"), scene("B"), [&] { ++ended; });
    frameAt(250);
    fade->destroy();
    frameAt(500);
    // 0.75 is the value reached at 250 ms. Destroying stops the fade there: it neither jumps to
    // the end nor runs the callback.
    EXPECT_NEAR(alphaOf("B"), 0.75, 1e-9);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(tweens.tweener().activeCount(), 0u);
}

TEST(FadeTransitionParser, DirectionOutFadesOutAndAnythingElseFadesInOverHalfASecond) {
    // Must come first, so that the factory can find the parser for this effector name.
    FadeTransitionParser::registerParser();
    struct Case {
        const char* direction;
        unsigned expected;
    };
    // The comparison is exact, so "OUT" in capitals fades in. A null direction leaves the
    // attribute out.
    const Case cases[] = {{"out", FadeTransitionEffector::DIRECTION_OUT},
                          {"in", FadeTransitionEffector::DIRECTION_IN},
                          {"sideways", FadeTransitionEffector::DIRECTION_IN},
                          {"OUT", FadeTransitionEffector::DIRECTION_IN},
                          {nullptr, FadeTransitionEffector::DIRECTION_IN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction ? c.direction : "(none)");
        auto node = runtime::XmlElement::make("transition");
        node.setAttribute("id", "fade_in");
        node.setAttribute("effector", "FadeTransitionEffector");
        // Set to differ from the expected speed: the parser ignores it and the fade keeps 0.5.
        node.setAttribute("speed", "3");
        node.setAttribute("soundRef", "swoosh");
        if (c.direction) node.setAttribute("direction", c.direction);
        const auto fade = std::dynamic_pointer_cast<FadeTransitionEffector>(
            cranix::SynaptaTransitionFactory::factoryTransitionEffector(node));
        ASSERT_TRUE(fade);
        EXPECT_EQ(fade->direction(), c.expected);
        EXPECT_EQ(fade->speed(), 0.5);
    }
}

}  // namespace
}  // namespace app
