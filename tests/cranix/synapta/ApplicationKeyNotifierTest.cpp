/*
 * Checks the link between a main loop and the process-wide key notifier: while linked, key presses
 * are passed on and an exit request reaches the loop. Either side may go first, and the other must
 * then stop using it. The fixture listens to the notifier and posts input events to its own loop.
 */
#include "cranix/synapta/ApplicationKeyNotifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/InputEvent.h"
#include "runtime/shell/MainLoop.h"
#include "utils/log/LogCapture.h"

namespace {

using cranix::ApplicationKeyNotifier;
using Kind = runtime::InputEvent::Kind;

class ApplicationKeyNotifierTest : public ::testing::Test {
protected:
    ApplicationKeyNotifierTest() {
        utils::Debug::setIsVerbose(true);
        utils::Debug::setLoggingFilter(0);
        // The notifier outlives the fixture and the callback captures this, so the key is kept and
        // the destructor removes the listener.
        key_ = ApplicationKeyNotifier::keyDown().add([this](runtime::KeyboardEvent& event) {
            heard.push_back(static_cast<int>(event.keyCode()));
        });
    }
    ~ApplicationKeyNotifierTest() override { ApplicationKeyNotifier::keyDown().remove(key_); }

    void press(Kind kind, int keyCode) {
        runtime::InputEvent event;
        event.kind = kind;
        event.keyCode = keyCode;
        loop.post(event);
        // Posting just queues the event; it is delivered when the frame runs.
        loop.runFrame();
    }

    runtime::ManualContext clock;
    utils::LogCapture capture;
    runtime::MainLoop loop{std::make_shared<runtime::Stage>(720, 440)};
    std::vector<int> heard;

private:
    runtime::ListenerKey key_;
};

TEST_F(ApplicationKeyNotifierTest, ForwardsTheLoopsKeyPressesAndItsExitWhileLinked) {
    auto link = ApplicationKeyNotifier::listenTo(loop);
    press(Kind::KeyDown, 37);
    press(Kind::KeyUp, 37);
    EXPECT_EQ(heard, (std::vector<int>{37})) << "presses only";
    ApplicationKeyNotifier::exitApplication();
    EXPECT_TRUE(loop.exitRequested());

    // The link follows the move: the new owner keeps the forwarding alive, and the emptied one
    // does not end it.
    auto moved = std::move(link);
    press(Kind::KeyDown, 38);
    EXPECT_EQ(heard, (std::vector<int>{37, 38}));
    // Assigning an empty link releases the old one. Key 39 is then not heard, and an exit request
    // finds no loop and logs that instead of failing.
    moved = {};
    press(Kind::KeyDown, 39);
    EXPECT_EQ(heard, (std::vector<int>{37, 38}));
    ApplicationKeyNotifier::exitApplication();
    EXPECT_TRUE(capture.contains("ApplicationKeyNotifier: no main loop to exit"));
}

// The link may outlive its loop (an application object kept past the run):
// the loop's closing lets it go, so neither the link nor an exit touches it.
TEST_F(ApplicationKeyNotifierTest, ALinkThatOutlivesItsLoopLetsGo) {
    ApplicationKeyNotifier::Link link;
    {
        // The loop dies at the end of this block while the link declared outside it lives on.
        runtime::MainLoop shortLived{std::make_shared<runtime::Stage>(10, 10)};
        link = ApplicationKeyNotifier::listenTo(shortLived);
    }
    ApplicationKeyNotifier::exitApplication();
    EXPECT_TRUE(capture.contains("ApplicationKeyNotifier: no main loop to exit"));
    // Releasing the link once its loop is gone must not reach for that loop.
    link = {};
}

}  // namespace
