/*
 * Sends key events to a stage and checks the focus, pressed-key record and lock that KeyboardUtils
 * keeps in response. That state is static and outlives a test, so the fixture binds it to a fresh
 * stage and releases it again. Input goes in through the stage, while results are read from the
 * stage's focus and the static members.
 */
#include "utils/input/KeyboardUtils.h"

#include <gtest/gtest.h>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"

namespace {

using runtime::KeyboardEvent;
using utils::KeyboardUtils;

class KeyboardUtilsTest : public ::testing::Test {
protected:
    KeyboardUtilsTest() {
        button->setButtonMode(true);
        stage->addChild(button);
        KeyboardUtils::initialise(stage);
    }
    ~KeyboardUtilsTest() override {
        // Without this the next fixture's initialise would be ignored, since a stage already in
        // place is not replaced.
        KeyboardUtils::decomission();
        // A static flag that tests switch on, put back by hand so it cannot leak into the next
        // test.
        KeyboardUtils::flushFocusOnCursorKeys = false;
    }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<runtime::Sprite> button = std::make_shared<runtime::Sprite>();
};

TEST_F(KeyboardUtilsTest, ArrowsClearTheFocusOnlyWhenAsked) {
    struct Case {
        bool flush;
        uint32_t key;
        bool focusKept;
    };
    const Case cases[] = {
        {true, KeyboardEvent::DOWN, false}, {true, KeyboardEvent::UP, false},  {true, KeyboardEvent::LEFT, false},
        {true, KeyboardEvent::RIGHT, false}, {true, KeyboardEvent::SPACE, true}, {false, KeyboardEvent::DOWN, true},
    };
    for (const Case& c : cases) {
        KeyboardUtils::flushFocusOnCursorKeys = c.flush;
        stage->setFocus(button);
        stage->keyDown(c.key);
        EXPECT_EQ(stage->focus() != nullptr, c.focusKept) << c.key << " flush " << c.flush;
        EXPECT_TRUE(KeyboardUtils::keyIsDown(c.key));
        // DOWN occurs in the first and last rows, so each pass releases its key before the next
        // begins.
        stage->keyUp(c.key);
    }
}

TEST_F(KeyboardUtilsTest, KeysDownAndTheLock) {
    KeyboardUtils::flushFocusOnCursorKeys = true;
    stage->setFocus(button);
    EXPECT_FALSE(KeyboardUtils::keyIsDown(KeyboardEvent::DOWN));
    // A key that was never pressed has no entry at all, which differs from a released one below.
    EXPECT_FALSE(KeyboardUtils::keysDown.contains(KeyboardEvent::DOWN));

    stage->keyDown(65);
    stage->keyDown(KeyboardEvent::DOWN);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_TRUE(KeyboardUtils::keyIsDown(KeyboardEvent::DOWN));
    EXPECT_TRUE(KeyboardUtils::keyDownLocked);

    stage->keyUp(KeyboardEvent::DOWN);
    EXPECT_FALSE(KeyboardUtils::keyIsDown(KeyboardEvent::DOWN));
    // Release keeps the entry, so contains() tells that a key has been pressed, not that it is
    // held; use keyIsDown for that.
    EXPECT_TRUE(KeyboardUtils::keysDown.contains(KeyboardEvent::DOWN));
    EXPECT_TRUE(KeyboardUtils::keyIsDown(65));
    // The lock opens when DOWN is released even though key 65 is still held.
    EXPECT_FALSE(KeyboardUtils::keyDownLocked);
}

TEST_F(KeyboardUtilsTest, InitialisesOnceAndAgainAfterDecomission) {
    auto other = std::make_shared<runtime::Stage>(10, 10);
    KeyboardUtils::initialise(other);
    EXPECT_EQ(KeyboardUtils::targetStage(), stage);
    other->keyDown(70);
    EXPECT_FALSE(KeyboardUtils::keyIsDown(70));

    stage->keyDown(71);
    KeyboardUtils::decomission();
    EXPECT_FALSE(KeyboardUtils::isInitialised());
    EXPECT_TRUE(KeyboardUtils::keysDown.empty());
    stage->keyDown(72);
    EXPECT_FALSE(KeyboardUtils::keyIsDown(72));

    KeyboardUtils::initialise(other);
    EXPECT_TRUE(KeyboardUtils::isInitialised());
    other->keyDown(70);
    EXPECT_TRUE(KeyboardUtils::keyIsDown(70));
    KeyboardUtils::decomission();
    // A repeated call must do no harm, because the fixture's destructor makes yet another one.
    KeyboardUtils::decomission();
}

}  // namespace
