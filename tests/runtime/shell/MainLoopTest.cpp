/*
 * Input events are posted to a main loop whose clock is moved by hand, and the tests look at what
 * a single frame does with them. Posting only queues an event; the frame hands the queue to the
 * stage and the loop's signals, then runs timers, tweens, clips and the frame event. An exception
 * from a handler ends in the trace and the frame carries on. Since time moves only in the
 * fixture's frame helper, no test waits or depends on real time.
 */
#include "runtime/shell/MainLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Context.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/tween/Tweener.h"
#include "runtime/tween/TweenerScope.h"

namespace {

using namespace runtime;

class MainLoopTest : public ::testing::Test {
protected:
    // Hits are tested against what is drawn, so the filled square makes the sprite clickable. It
    // is drawn from the sprite's own origin and then moved to x, y.
    std::shared_ptr<Sprite> addButton(double x, double y, double size) {
        auto button = std::make_shared<Sprite>();
        button->graphics().beginFill(0xFF0000);
        button->graphics().drawRect(0, 0, size, size);
        button->setX(x);
        button->setY(y);
        loop.stage().addChild(button);
        return button;
    }
    // One frame: the manual clock moves 40 ms, then the loop runs.
    void frame() {
        // The clock has to move first, or a timer of 40 ms would not yet be due when the loop
        // runs.
        context.clock().advance(40);
        loop.runFrame();
    }

    // Members are built in this order and destroyed in reverse, so the context, audio and tweens
    // exist before the loop and are still there while it is torn down.
    ManualContext context;
    VirtualAudio audio;
    TweenerScope tweens;
    MainLoop loop{std::make_shared<Stage>(720, 440)};
};

TEST_F(MainLoopTest, InputTimersTweensClipsAndFrameEventRunInTickOrder) {
    std::vector<std::string> order;
    auto button = addButton(0, 0, 50);
    button->addEventListener(MouseEvent::CLICK, [&](Event&) { order.push_back("input"); });
    // The delay equals the step of one frame, so the timer comes due in the single frame this test
    // runs.
    Timer timer(40, 1);
    timer.tick.add([&] { order.push_back("timer"); });
    timer.start();
    auto timeline = std::make_shared<Timeline>(2);
    // The handlers are registered in nearly the order they should fire, but the list is filled
    // only during the frame. A frame script that ran as soon as the clip was added would put
    // "clip" first.
    timeline->addFrameScript(1, [&](MovieClip&) { order.push_back("clip"); });
    auto clip = std::make_shared<MovieClip>(timeline);
    loop.stage().addChild(clip);
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("enterFrame"); });
    auto target = std::make_shared<Sprite>();
    // The start callback must wait for the tween's first update; called from here, it would come
    // before "input".
    Tweener::current().to(target, 1.0, {{tweenAlpha, 0.0}},
                          {.onStart = [&] { order.push_back("tween"); }});

    InputEvent down{.kind = InputEvent::Kind::PointerDown, .x = 10, .y = 10};
    InputEvent up = down;
    up.kind = InputEvent::Kind::PointerUp;
    loop.post(down);
    // Press and release at the same point on the button make one click, even when both arrive in
    // the same frame.
    loop.post(up);
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "tween", "clip", "enterFrame"}));
}

TEST_F(MainLoopTest, HandlerThatThrowsIsTracedAndTheFrameGoesOn) {
    TraceCapture trace;
    int frames = 0;
    loop.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    auto button = addButton(0, 0, 50);
    button->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) { throw std::runtime_error("bad press"); });
    loop.post({.kind = InputEvent::Kind::PointerDown, .x = 5, .y = 5});
    frame();
    // The press is handled before the frame event, so a count of 1 shows that the exception did
    // not cut the frame short.
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(trace.contains("bad press"));
}

// A handler that removes and drops its own button while it is being clicked:
// the memory must outlive the dispatch (run under AddressSanitizer).
TEST_F(MainLoopTest, ButtonThatRemovesItselfOnClick) {
    auto button = addButton(0, 0, 50);
    // A weak pointer watches the sprite without keeping it alive.
    std::weak_ptr<Sprite> watch = button;
    button->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto self = e.currentTarget();
        Context::current().deferRelease(button);
        loop.stage().removeChild(button);
        // The handler's closure holds this variable by reference, so the reset empties the test's
        // own pointer while the sprite's click is still being dispatched.
        button.reset();
        (void)self;
    });
    loop.post({.kind = InputEvent::Kind::PointerDown, .x = 5, .y = 5});
    loop.post({.kind = InputEvent::Kind::PointerUp, .x = 5, .y = 5});
    frame();
    // Whatever the deferred release held on to must be let go before the frame returns.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(loop.stage().numChildren(), 0);
}

TEST_F(MainLoopTest, LifecycleKeysResizeAndExit) {
    std::vector<std::string> seen;
    loop.activated.add([&] { seen.push_back("activated"); });
    loop.deactivated.add([&] { seen.push_back("deactivated"); });
    loop.keyNotified.add([&](int code, bool down) { seen.push_back(std::to_string(code) + (down ? "+" : "-")); });
    loop.stage().addEventListener(Event::RESIZE, [&](Event&) { seen.push_back("resize"); });
    loop.post({.kind = InputEvent::Kind::Deactivate});
    loop.post({.kind = InputEvent::Kind::Activate});
    loop.post({.kind = InputEvent::Kind::KeyDown, .keyCode = 37});
    loop.post({.kind = InputEvent::Kind::KeyUp, .keyCode = 37});
    loop.post({.kind = InputEvent::Kind::Resize, .width = 1024, .height = 768});
    frame();
    // Five events of different kinds posted together come out in posting order within one frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivated", "activated", "37+", "37-", "resize"}));
    EXPECT_EQ(loop.stage().stageWidth(), 1024);
    EXPECT_FALSE(loop.exitRequested());
    loop.post({.kind = InputEvent::Kind::Quit});
    frame();
    // Quit only raises a flag; the frame still returns normally, and whoever drives the loop has
    // to look at the flag.
    EXPECT_TRUE(loop.exitRequested());
}

}  // namespace
