/*
 * Checks two small helpers of the drawing screen. A KeyInputManager is fed key events through a
 * Stage, and its held keys, lock, signals and effect on the stage focus are compared after each
 * step. A ToolPointer is wrapped around clips from an inline asset library, and the frame of the
 * clip shows which state the pointer has chosen.
 */
#include "easelkit/utils/KeyInputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "easelkit/create/tools/ToolPointer.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"

namespace {

using runtime::KeyboardEvent;

TEST(KeyInputManager, TracksHeldKeysAndSignalsEachChange) {
    runtime::ManualContext context;
    auto stage = std::make_shared<runtime::Stage>(720, 440);
    auto focusable = std::make_shared<runtime::Sprite>();
    stage->addChild(focusable);
    easelkit::KeyInputManager keys(stage);
    std::vector<std::string> heard;
    keys.keyDownSignal.add([&](uint32_t k) { heard.push_back("down " + std::to_string(k)); });
    keys.keyUpSignal.add([&](uint32_t k) { heard.push_back("up " + std::to_string(k)); });
    keys.keyStateChangedSignal.add([&](uint32_t k) { heard.push_back("changed " + std::to_string(k)); });

    EXPECT_FALSE(keys.keyIsDown(KeyboardEvent::LEFT));
    stage->setFocus(focusable);
    stage->keyDown(KeyboardEvent::LEFT);
    EXPECT_TRUE(keys.keyIsDown(KeyboardEvent::LEFT));
    // The lock is set by the first press and is gone after LEFT is released below, although SPACE
    // and DOWN are still held then.
    EXPECT_TRUE(keys.keyDownLocked());
    EXPECT_EQ(stage->focus(), focusable);  // kept unless asked to flush

    // From here on an arrow key takes the focus away from the sprite. SPACE is tried first to show
    // that other keys leave it in place.
    keys.flushFocusOnCursorKeys = true;
    stage->keyDown(KeyboardEvent::SPACE);
    EXPECT_EQ(stage->focus(), focusable);  // not an arrow key
    stage->keyDown(KeyboardEvent::DOWN);
    EXPECT_EQ(stage->focus(), nullptr);
    stage->keyUp(KeyboardEvent::LEFT);
    EXPECT_FALSE(keys.keyIsDown(KeyboardEvent::LEFT));
    EXPECT_FALSE(keys.keyDownLocked());
    // The specific signal comes before the general one for the same key. The codes are 37 for
    // LEFT, 32 for SPACE and 40 for DOWN.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 37", "changed 37", "down 32", "changed 32", "down 40",
                                               "changed 40", "up 37", "changed 37"}));

    keys.destroy();
    stage->keyDown(KeyboardEvent::UP);
    EXPECT_FALSE(keys.keyIsDown(KeyboardEvent::UP));
}

TEST(ToolPointer, ShowsItsDownAndUpFramesOrFrameOne) {
    runtime::AssetLibrary library("pointers.xml", R"(<assets>
      <clip name="Labelled" frames="3"><label name="up" frame="2"/><label name="down" frame="3"/></clip>
      <clip name="Plain" frames="3"/>
    </assets>)");
    auto labelled = library.newClip("Labelled");
    auto pointer = std::make_shared<easelkit::ToolPointer>(labelled);
    // Wrapping the clip is enough to move it to its "up" label, frame 2, before any call to
    // setIsDown.
    EXPECT_EQ(labelled->currentFrame(), 2);
    pointer->setIsDown(true);
    EXPECT_TRUE(pointer->isDown());
    EXPECT_EQ(labelled->currentFrame(), 3);

    auto plain = library.newClip("Plain");
    // Moved off frame 1 beforehand, so that ending on frame 1 proves the pointer sent it there.
    plain->gotoAndStop(2);
    auto unlabelled = std::make_shared<easelkit::ToolPointer>(plain);
    unlabelled->setIsDown(true);
    EXPECT_EQ(plain->currentFrame(), 1);

    pointer->destroy();
    EXPECT_FALSE(pointer->isDown());
    EXPECT_EQ(pointer->numChildren(), 0);
}

}  // namespace
