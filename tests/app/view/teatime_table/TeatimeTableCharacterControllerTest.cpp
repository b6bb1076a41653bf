/*
 * Drives one character controller over a small clip defined in the test, with updates called by
 * hand and mouse or focus events sent straight to its skin. Listeners count what comes out:
 * roll-overs, taps, landed plates and finished animations. A label picks a frame of the skin, that
 * frame holds a nested animation named "clip", and each update moves the nested animation on until
 * it reports its end. Input can be switched off without stopping the animations.
 */
#include "app/view/teatime_table/components/character_animation/TeatimeTableCharacterController.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/MouseEvent.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/log/LogCapture.h"

namespace apptest {
namespace {

using app::TeatimeTableCharacterController;
using runtime::MouseEvent;

// Frames 1 to 3 show the three-frame animation, frame 4 the plate animation and frame 5 the
// one-frame animation, all under the same instance name. The label alone therefore decides how
// long an animation lasts. The plate event is sent from frame 3 of the nested clip and bubbles up
// to the skin.
constexpr const char* CLIPS = R"(<assets>
  <clip name="Three" frames="3"/>
  <clip name="One" frames="1"/>
  <clip name="Plate" frames="4">
    <actions frame="3"><dispatch type="plate" bubbles="true"/></actions>
  </clip>
  <clip name="Friend" frames="5">
    <label name="idle" frame="1"/><label name="stateRollOver" frame="2"/><label name="stateRollOut" frame="3"/>
    <label name="plateReturn" frame="4"/><label name="hitState" frame="5"/>
    <instance symbol="Three" name="clip" from="1" to="3"/>
    <instance symbol="Plate" name="clip" from="4" to="4"/>
    <instance symbol="One" name="clip" from="5" to="5"/>
  </clip>
</assets>)";

class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        // The skin must be on the stage, as the focus tests set and read the focus there.
        stage->addChild(skin);
        controller.rolloverSignal->add([this](std::string ref) { rollOvers.push_back(ref); });
        controller.clickedSignal->add([this](std::string ref) { taps.push_back(ref); });
        controller.plateSignal->add([this] { ++plates; });
        controller.animCompleteSignal->add([this](app::AbstractCharacterController* c) {
            EXPECT_EQ(c, &controller);
            ++completions;
        });
    }
    ~CharacterControllerTest() override {
        // The controller is shut down while the skin and stage still exist. The accessibility
        // manager is global and is reset so that nothing registered here reaches the next test.
        controller.destroy();
        utils::AccessibilityManager::reset();
    }

    // The update on which the animation reports its end, counted from 1.
    int updatesToComplete() {
        const int before = completions;
        for (int n = 1; n <= 20; ++n) {
            controller.update();
            if (completions > before) return n;
        }
        return -1;
    }
    // Sends the event directly to the skin, without a pointer position or hit test, so a test can
    // repeat a roll-over with no roll-out between.
    void send(const char* type) {
        MouseEvent event(type);
        skin->dispatchEvent(event);
    }
    void focus() { stage->setFocus(skin); }

    // Members are built in this order: the context comes before the library, stage and clip, and
    // the skin before the controller that takes it.
    runtime::ManualContext context;
    utils::LogCapture log;
    runtime::AssetLibrary library{"assets/test/Friend.xml", CLIPS};
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<runtime::MovieClip> skin = library.newClip("Friend");
    TeatimeTableCharacterController controller{skin, "nuna"};
    std::vector<std::string> rollOvers, taps;
    int plates = 0, completions = 0;
};

TEST_F(CharacterControllerTest, AnNFrameAnimationEndsOnTheNthUpdateAndHoldsItsLastFrame) {
    EXPECT_EQ(controller.currentAnimRef(), "idle");
    // Two updates go from frame 1 to frame 3, and the third finds the end and reports it. By the
    // same rule a one-frame animation reports on its first update.
    EXPECT_EQ(updatesToComplete(), 3);
    const auto nested = std::dynamic_pointer_cast<runtime::MovieClip>(skin->getChildByName("clip"));
    EXPECT_EQ(nested->currentFrame(), 3);
    controller.update();
    EXPECT_EQ(completions, 1) << "a finished animation reports once";

    controller.setAnim("hitState");
    EXPECT_EQ(updatesToComplete(), 1) << "a one-frame animation ends on the first update";
}

TEST_F(CharacterControllerTest, TheSameLabelRestartsItsAnimation) {
    controller.update();
    controller.update();
    // One more update would have ended the animation. Setting the same label goes back to frame 1,
    // so the full three updates are needed again.
    controller.setAnim("idle");
    EXPECT_EQ(controller.currentAnim()->currentFrame(), 1);
    EXPECT_EQ(updatesToComplete(), 3);
}

TEST_F(CharacterControllerTest, ARollOverIsReportedOnceUntilReArmedAndFocusEveryTime) {
    send(MouseEvent::ROLL_OVER);
    send(MouseEvent::ROLL_OVER);
    EXPECT_EQ(rollOvers.size(), 1u);
    EXPECT_TRUE(controller.mouseOver);

    send(MouseEvent::ROLL_OUT);
    // This roll-out arrives during "idle", so it must not start the roll-out animation.
    EXPECT_EQ(controller.currentAnimRef(), "idle") << "roll-out plays only over the roll-over animation";
    controller.setAnim("stateRollOver");
    send(MouseEvent::ROLL_OUT);
    EXPECT_EQ(controller.currentAnimRef(), "stateRollOut");
    EXPECT_FALSE(controller.mouseOver);
    send(MouseEvent::ROLL_OVER);
    EXPECT_EQ(rollOvers.size(), 2u) << "the pointer leaving re-arms the roll-over";

    send(MouseEvent::CLICK);
    EXPECT_EQ(taps, std::vector<std::string>{"nuna"});
    EXPECT_FALSE(controller.mouseOver);
    send(MouseEvent::ROLL_OVER);
    EXPECT_EQ(rollOvers.size(), 3u) << "a tap re-arms the roll-over";

    send(MouseEvent::CLICK);
    focus();
    // The focus is taken away in between so that the second call gives it anew. The count goes
    // from 3 to 5, one for each time the skin gains it.
    stage->setFocus(nullptr);
    focus();
    EXPECT_EQ(rollOvers.size(), 5u) << "focus reports every time and disarms nothing";
}

TEST_F(CharacterControllerTest, ThePlateLandsWithInputOff) {
    controller.disableInteraction();
    EXPECT_FALSE(controller.isInteractable());
    controller.setAnim("plateReturn");
    controller.update();
    EXPECT_EQ(plates, 0);
    // The first update reaches frame 2 of the plate animation and the second reaches frame 3,
    // which sends the event. Switched-off input stops taps and roll-overs but not this signal.
    controller.update();
    EXPECT_EQ(plates, 1);
    send(MouseEvent::CLICK);
    send(MouseEvent::ROLL_OVER);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(rollOvers.empty());
}

TEST_F(CharacterControllerTest, DisablingInputClearsTheFocusAndAccessibilityGivesATabIndex) {
    controller.makeAccessible("NunaCharacterController", "Nuna", 50000);
    EXPECT_EQ(skin->tabIndex(), 50000);
    focus();
    EXPECT_TRUE(controller.hasTabFocus());
    // A disabled character must not keep the keyboard focus, so the stage's focus becomes null and
    // the skin leaves the tab order. Enabling it again puts the skin back in that order.
    controller.disableInteraction();
    EXPECT_FALSE(controller.hasTabFocus());
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(skin->tabEnabled());
    controller.enableInteraction();
    EXPECT_TRUE(skin->tabEnabled());
}

}  // namespace
}  // namespace apptest
