/*
 * Checks transition effectors without a scene manager: the order of their events and callback,
 * when they play a sound, and how the surface controller handles pointer input. The instant
 * effector and the sound player are shared by the whole process, so a test that hooks into them
 * has to undo that before it ends. Scenes come from the shared fixture and serve just as source
 * and target.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/TransitionSound.h"

namespace scenetest {
namespace {

// Records what effectors play, for as long as it lives.
class RecordingSound {
public:
    RecordingSound() {
        // The player captures this object, so the recorder must stay where it was built. The
        // player it replaces is kept for the destructor to put back.
        previous_ = TransitionSound::setPlayer([this](const std::string& ref, const std::string& channel) {
            played.push_back(ref + " on " + channel);
        });
    }
    ~RecordingSound() { TransitionSound::setPlayer(std::move(previous_)); }
    Calls played;

private:
    TransitionSound::Player previous_;
};

using TransitionEffectorTest = SceneFixture;

TEST_F(TransitionEffectorTest, SnapEndsInsideTheCallAndRunsTheCallbackOnce) {
    const auto& snap = BasicTransitionEffector2D::SNAP();
    Calls events;
    // BEGIN and COMPLETE are both expected before transitionScenes returns, since nothing steps
    // the effector in between.
    for (const auto* type : {TransitionEvent::BEGIN, TransitionEvent::COMPLETE}) {
        snap->addEventListener<TransitionEvent>(type, [&](TransitionEvent& e) {
            events.push_back(e.type() + " " + idOf(e.sourceScene()) + "/" + idOf(e.targetScene()));
        });
    }
    int calls = 0;
    snap->transitionScenes(scene("A"), scene("B"), [&] {
        ++calls;
        // The effector has to be idle by the time the callback runs, so that a callback could
        // start the next change on it.
        EXPECT_FALSE(snap->isTransiting());
    });
    // The instant effector outlives this test, while the listeners refer to local variables, so
    // they have to be removed.
    snap->removeAllEventListeners();
    EXPECT_EQ(events, (Calls{"TransitionEvent.BEGIN A/B", "TransitionEvent.COMPLETE A/B"}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(snap->isTransiting());
    EXPECT_EQ(snap->sourceScene(), nullptr);
    // A step after the end must not run the callback again.
    snap->step();
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionEffectorTest, SoundPlaysOnlyForAChangeBetweenTwoScenes) {
    struct Case {
        const char* name;
        const char* source;
        const char* target;
        Calls played;
    };
    const Case cases[] = {
        {"two scenes", "A", "B", {"swoosh on SoundManager.CHANNEL_SFX"}},
        {"the same scene", "A", "A", {}},
        {"no source", nullptr, "B", {}},
    };
    BasicTransitionEffector2D effector("swoosh");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts with an empty list, while the effector is reused to
        // show that no state carries over.
        RecordingSound sound;
        bool ended = false;
        effector.transitionScenes(c.source ? scene(c.source) : nullptr, scene(c.target), [&] { ended = true; });
        EXPECT_EQ(sound.played, c.played);
        EXPECT_TRUE(ended);
    }
    RecordingSound sound;
    // The instant effector has no sound, so even a change between two different scenes stays
    // silent.
    BasicTransitionEffector2D::SNAP()->transitionScenes(scene("A"), scene("B"));
    EXPECT_EQ(sound.played, Calls{});
}

TEST(SynaptaSurfaceController, SwitchesOnlyTheSurfacesOwnPointerInputAndEmptiesItOnDestroy) {
    const auto surface = std::make_shared<runtime::Sprite>();
    const auto child = std::make_shared<runtime::Sprite>();
    surface->addChild(child);
    SynaptaSurfaceController controller(surface);
    controller.transitionStart();
    EXPECT_FALSE(surface->mouseEnabled());
    // Switching off the surface alone leaves its children's flags as they were, so nothing has to
    // be restored for them afterwards.
    EXPECT_TRUE(surface->mouseChildren());
    EXPECT_TRUE(child->mouseEnabled());
    controller.transitionEnd();
    EXPECT_TRUE(surface->mouseEnabled());
    // A null scene is accepted and adds nothing.
    controller.addSceneToSurface(nullptr);
    controller.destroy();
    EXPECT_EQ(surface->numChildren(), 0);
    EXPECT_EQ(controller.surface(), nullptr);
}

}  // namespace
}  // namespace scenetest
