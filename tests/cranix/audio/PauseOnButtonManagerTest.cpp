/*
 * Covers spoken prompts that start when the pointer rests on a button for a full second. A
 * controller built from XML hooks the objects named in pauseOn, roll-over starts a wait, and the
 * prompt is requested as an ordinary voice-over when the wait ends. Roll-out, a click or
 * deactivation cancels the wait. The first group sends mouse events directly, the second moves a
 * pointer across a stage, and the last checks which objects a reference hooks and when it warns.
 */
#include "cranix/audio/PauseOnButtonManager.h"

#include <gtest/gtest.h>

#include "cranix/audio/AudioControllerBench.h"
#include "cranix/audio/PauseOnController.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "utils/ui/ClipButton.h"

namespace {

using namespace audiotest;
using runtime::MouseEvent;

// A start screen: "play" and "home" prompts on two buttons of the skin.
class HoverTest : public ::testing::Test, public ControllerBench {
protected:
    // Puts backButton inside a container instead of directly on the skin, so its plain name in
    // pauseOn has to be found below the top level.
    HoverTest() {
        skin->addChild(playButton);
        skin->addChild(sprite("frame"))->setName("frame");
        std::static_pointer_cast<runtime::Sprite>(skin->getChildByName("frame"))->addChild(backButton);
    }

    std::shared_ptr<SceneAudioController> startScreen() {
        auto c = controller(
            "<sound id='play' pauseOn='playButton'/><sound id='home' pauseOn='backButton'/>"
            "<sound id='intro'><sound id='speech'/></sound>");
        // Recording starts before activation, so that no event of the screen can be missed.
        record(*c->voxManager(), events);
        c->activate();
        return c;
    }

    std::shared_ptr<runtime::Sprite> playButton = sprite("playButton");
    std::shared_ptr<runtime::Sprite> backButton = sprite("backButton");
    Events events;
};

TEST_F(HoverTest, ThePromptPlaysAfterAFullSecondOfHoverAndNotBefore) {
    auto c = startScreen();
    mouse(*playButton, MouseEvent::ROLL_OVER);
    bench.advance(999);
    mouse(*playButton, MouseEvent::ROLL_OUT);
    bench.advance(5000);
    EXPECT_TRUE(events.empty());
    // The earlier 999 ms are not carried over. A new roll-over starts a wait of a full 1000 ms, so
    // the prompt comes with the last millisecond below.
    mouse(*playButton, MouseEvent::ROLL_OVER);
    bench.advance(999);
    EXPECT_TRUE(events.empty());
    bench.advance(1);
    EXPECT_EQ(events, (Events{"collectionBegin play", "soundBegin play"}));
}

TEST_F(HoverTest, AClickDuringTheWaitCancelsThePrompt) {
    auto c = startScreen();
    mouse(*backButton, MouseEvent::ROLL_OVER);
    bench.advance(500);
    mouse(*backButton, MouseEvent::CLICK);
    bench.advance(5000);
    EXPECT_TRUE(events.empty());
}

TEST_F(HoverTest, HoveringAgainPlaysThePromptAgain) {
    auto c = startScreen();
    for (int round = 0; round < 2; ++round) {
        mouse(*playButton, MouseEvent::ROLL_OVER);
        bench.advance(1000);
        mouse(*playButton, MouseEvent::ROLL_OUT);
        // Gives the prompt time to finish as well as ending the hover. If it still held the
        // channel, the second request would be dropped.
        bench.advance(1000);
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "soundBegin play"), 2);
}

TEST_F(HoverTest, APromptIsDroppedWhileAVoiceOverPlays) {
    auto c = startScreen();
    c->voxManager()->playIntroVox();
    mouse(*playButton, MouseEvent::ROLL_OVER);
    // The wait does run out here, but the request does not interrupt, so the busy channel drops it
    // and the speech goes on.
    bench.advance(1000);
    EXPECT_EQ(events, (Events{"collectionBegin intro", "soundBegin speech"}));
}

TEST_F(HoverTest, AButtonThatTakesNoPointerInputStartsNoPrompt) {
    auto c = startScreen();
    playButton->setMouseEnabled(false);
    mouse(*playButton, MouseEvent::ROLL_OVER);
    bench.advance(2000);
    // Ends the ignored hover before the button is enabled again, so that the prompt below can only
    // come from the new roll-over.
    mouse(*playButton, MouseEvent::ROLL_OUT);
    EXPECT_TRUE(events.empty());
    playButton->setMouseEnabled(true);
    mouse(*playButton, MouseEvent::ROLL_OVER);
    bench.advance(1000);
    EXPECT_EQ(events, (Events{"collectionBegin play", "soundBegin play"}));
}

TEST_F(HoverTest, DeactivationTakesTheControllersOffTheButtons) {
    auto c = startScreen();
    EXPECT_EQ(c->voxPauseOnButtonManager()->controllers().size(), 2u);
    // Leaves a wait running when the controller is deactivated. That wait must be cancelled too,
    // not just the hooks for later hovers.
    mouse(*playButton, MouseEvent::ROLL_OVER);
    c->deactivate();
    bench.advance(2000);
    mouse(*playButton, MouseEvent::ROLL_OVER);
    bench.advance(2000);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(c->voxPauseOnButtonManager()->controllers().empty());
    EXPECT_FALSE(playButton->hasEventListener(MouseEvent::ROLL_OVER));
}

TEST_F(HoverTest, APromptMayLeadToTheViewsDestruction) {
    auto c = startScreen();
    // The listener tears down the view from within its own signal, when the wait has just ended.
    // The pointer is captured by reference, so the reset also empties the test's variable and the
    // code that sent the signal has to cope with losing its owner.
    c->voxPauseOnButtonManager()->pauseOnSignal.add([&c](const std::string&) {
        c->deactivate();
        c->destroy();
        c.reset();
    });
    mouse(*playButton, MouseEvent::ROLL_OVER);
    bench.advance(1000);
    EXPECT_EQ(c, nullptr);
    // Has to come before the roll-out, so that the event is sent after the deferred releases and
    // finds no listener left on the button.
    bench.context.context().releaseDeferred();
    mouse(*playButton, MouseEvent::ROLL_OUT);
    EXPECT_FALSE(playButton->hasEventListener(MouseEvent::ROLL_OUT));
}

// A clip button on the stage, hovered through the pointer.
class ClipButtonHoverTest : public ::testing::Test, public ControllerBench {
protected:
    // The drawn area covers x from 100 to 140 and y from 50 to 70 on the stage. The point 110, 60
    // used by the tests is therefore on the button and 300, 300 is off it.
    ClipButtonHoverTest() {
        stage->addChild(skin);
        auto art = clip(1, "playButton");
        art->graphics().beginFill(0x3366CC);
        art->graphics().drawRect(0, 0, 40, 20);
        art->setX(100);
        art->setY(50);
        skin->addChild(art);
        button = utils::ClipButton::create(art);
        c = controller("<sound id='play' pauseOn='playButton'/>");
        record(*c->voxManager(), events);
        c->activate();
    }
    // Moves away first, so that the second move is a true entry even when the pointer already
    // rests on the button.
    void enter() { stage->pointerMove(300, 300), stage->pointerMove(110, 60); }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<utils::ClipButton> button;
    std::shared_ptr<SceneAudioController> c;
    Events events;
};

TEST_F(ClipButtonHoverTest, ThePointerRestingOnTheButtonPlaysItsPrompt) {
    ASSERT_EQ(c->voxPauseOnButtonManager()->controllers().size(), 1u);
    enter();
    bench.advance(999);
    EXPECT_TRUE(events.empty());
    bench.advance(1);
    EXPECT_EQ(events, (Events{"collectionBegin play", "soundBegin play"}));
}

TEST_F(ClipButtonHoverTest, AClickCancelsTheWaitAndADisabledButtonStartsNone) {
    enter();
    bench.advance(500);
    // Pressing and releasing at the same point makes a click, which ends the wait at 500 ms. The
    // pointer stays on the button afterwards, and resting there does not start a new wait.
    stage->pointerDown(110, 60);
    stage->pointerUp(110, 60);
    bench.advance(2000);
    EXPECT_TRUE(events.empty());
    // The pointer enters as before, but a disabled button must not start a wait. Enabling it again
    // brings the prompt back without a new activation.
    button->disableInteraction();
    enter();
    bench.advance(2000);
    EXPECT_TRUE(events.empty());
    button->enableInteraction();
    enter();
    bench.advance(1000);
    EXPECT_EQ(events, (Events{"collectionBegin play", "soundBegin play"}));
}

// Which objects a reference hooks, and what it warns about.
struct ReferenceCase {
    const char* reference;
    std::vector<std::string> hooked;
    int warnings;
};

TEST(PauseOnReferenceTest, AReferenceHooksTheInteractiveObjectsItNames) {
    // A star matches within a name, so menuButton* also takes xmenuButton3. A dot steps from a to
    // its child b, a comma separates paths, and a plain name is found at any depth, as deep shows.
    // A lone star stays with the skin's direct children and leaves out b and deep. A name that
    // finds nothing gives no warning, while the shape, which takes no pointer input, gives one.
    const std::vector<ReferenceCase> cases = {
        {"menuButton*", {"menuButton1", "menuButton2", "xmenuButton3"}, 0},
        {"a.b", {"b"}, 0},
        {"a, b", {"a", "b"}, 0},
        {"deep", {"deep"}, 0},
        {"b[0]", {}, 0},
        {"nothing", {}, 0},
        {"shape", {}, 1},
        {"*", {"menuButton1", "menuButton2", "xmenuButton3", "a"}, 1},
    };
    for (const ReferenceCase& reference : cases) {
        // A new bench for each row keeps hooks and log lines of one reference out of the counts of
        // the next.
        ControllerBench bench;
        for (const char* name : {"menuButton1", "menuButton2", "xmenuButton3"}) bench.skin->addChild(sprite(name));
        auto a = std::static_pointer_cast<runtime::Sprite>(bench.skin->addChild(sprite("a")));
        a->addChild(sprite("b"))->setName("b");
        std::static_pointer_cast<runtime::Sprite>(a->getChildByName("b"))->addChild(sprite("deep"));
        auto shape = std::make_shared<runtime::Shape>();
        shape->setName("shape");
        bench.skin->addChild(shape);
        auto c = bench.controller(std::string("<sound id='p' pauseOn='") + reference.reference + "'/>");
        c->activate();
        std::vector<std::string> hooked;
        for (const auto& controller : c->voxPauseOnButtonManager()->controllers()) {
            hooked.push_back(controller->clip()->name());
            EXPECT_EQ(controller->voxCollectionID(), "p");
        }
        EXPECT_EQ(hooked, reference.hooked) << reference.reference;
        const auto& lines = bench.bench.log.lines();
        // Counts just the lines that name the manager, so other log output does not disturb the
        // number.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("VoxPauseOnButtonManager") != l.npos; }),
                  reference.warnings)
            << reference.reference;
    }
}

TEST(PauseOnReferenceTest, WithoutSkinEachPathWarnsOnce) {
    soundtest::SoundBench bench;
    auto c = SceneAudioController::create(assetsWith(SOUNDS), nullptr, "game:mainView");
    c->initFromXML(runtime::XmlElement::parse("<view><sound id='play' pauseOn='playButton, a.b'/></view>"));
    c->activate();
    const std::string warning =
        "[WARNING]\t  [VoxPauseOnButtonManager :: registerPauseOnControllers] Could not retrieve a valid "
        "InteractiveObject with clip reference \"playButton, a.b\"";
    // The reference holds two paths and gives two warnings. Both quote the whole reference rather
    // than the path concerned, so the lines are identical.
    EXPECT_EQ(bench.log.lines(), (Events{warning, warning}));
}

}  // namespace
