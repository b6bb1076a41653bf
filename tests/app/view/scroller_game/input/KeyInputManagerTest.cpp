/*
 * Feeds key events to a real stage and checks what the key manager makes of them: its record of
 * held keys, its three signals and its effect on the stage's focus. The fixture turns each signal
 * into a line of text in one shared list, so a single comparison covers which signals fired, for
 * which key and in what order.
 */
#include "app/view/scroller_game/input/KeyInputManager.h"

#include <gtest/gtest.h>

#include "runtime/core/Context.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"

namespace app {
namespace {

using runtime::KeyboardEvent;

struct KeyInputManagerTest : testing::Test {
    runtime::ManualContext context;
    // Must stay above keys, whose initialiser takes this stage.
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    KeyInputManager keys{stage};
    std::vector<std::string> heard;

    KeyInputManagerTest() {
        keys.keyDownSignal.add([this](uint32_t k) { heard.push_back("down " + std::to_string(k)); });
        keys.keyUpSignal.add([this](uint32_t k) { heard.push_back("up " + std::to_string(k)); });
        keys.keyStateChangedSignal.add([this](uint32_t k) { heard.push_back("changed " + std::to_string(k)); });
    }
    std::shared_ptr<runtime::Sprite> focusedButton() {
        auto button = std::make_shared<runtime::Sprite>();
        stage->addChild(button);
        stage->setFocus(button);
        return button;
    }
};

TEST_F(KeyInputManagerTest, KeysAreDownBetweenTheirEventsAndNeverPressedOnesAreNot) {
    EXPECT_FALSE(keys.keyIsDown(KeyboardEvent::UP));
    stage->keyDown(KeyboardEvent::UP);
    EXPECT_TRUE(keys.keyIsDown(KeyboardEvent::UP));
    EXPECT_TRUE(keys.keyDownLocked);
    stage->keyUp(KeyboardEvent::UP);
    EXPECT_FALSE(keys.keyIsDown(KeyboardEvent::UP));
    EXPECT_FALSE(keys.keyDownLocked);
    // The specific signal comes before the general one for both events; 38 is the key code of the
    // up arrow.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 38", "changed 38", "up 38", "changed 38"}));
}

TEST_F(KeyInputManagerTest, ArrowsClearTheFocusOnlyWhenAskedTo) {
    auto button = focusedButton();
    stage->keyDown(KeyboardEvent::DOWN);
    EXPECT_EQ(stage->focus(), button);
    keys.flushFocusOnCursorKeys = true;
    stage->keyDown(KeyboardEvent::SPACE);
    EXPECT_EQ(stage->focus(), button) << "not an arrow";
    stage->keyDown(KeyboardEvent::LEFT);
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(KeyInputManagerTest, DestroyStopsListeningAndForgetsTheKeys) {
    stage->keyDown(KeyboardEvent::RIGHT);
    keys.destroy();
    // Drops the lines left by the press of RIGHT, so anything heard from here on would mean a live
    // subscription.
    heard.clear();
    EXPECT_FALSE(keys.keyIsDown(KeyboardEvent::RIGHT));
    stage->keyDown(KeyboardEvent::UP);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(keys.keyIsDown(KeyboardEvent::UP));
    EXPECT_EQ(keys.targetStage, nullptr);
    // A second destroy() must do no harm, although the stage pointer is already null.
    keys.destroy();
}

}  // namespace
}  // namespace app
