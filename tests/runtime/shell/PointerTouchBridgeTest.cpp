/*
 * Mouse and finger input must end in the same pointer and touch events, and that is checked at
 * three levels. The bridge alone appends events to a list, which is compared as text. The fixture
 * then sends SDL events through the input translator into a main loop and logs what the stage's
 * listeners hear, and the last test posts a parsed script into that same loop. Touch ids count up
 * by press and are never the device's own finger ids, so the logs can tell one press from the
 * next.
 */
#include "runtime/shell/PointerTouchBridge.h"

#include <gtest/gtest.h>

#include <SDL_events.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Context.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/shell/InputScript.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/SdlInput.h"
#include "runtime/tween/TweenerScope.h"

namespace {

using namespace runtime;
using Kind = InputEvent::Kind;
using Phase = PointerTouchBridge::Phase;

// Writes a list of events as one line, with the touch id after touch events and a p for the
// primary one, as in "touchBegin:3p touchBegin:4". It takes pointer and touch events only, since
// other kinds have no name in the table.
std::string describe(const std::vector<InputEvent>& events) {
    std::string text;
    for (const auto& e : events) {
        // Indexed by the value of the kind, so the names must stay in the order of the enum's
        // first six values.
        static const char* names[] = {"pointerDown", "pointerUp", "pointerMove", "touchBegin", "touchMove", "touchEnd"};
        text += std::string(text.empty() ? "" : " ") + names[static_cast<int>(e.kind)];
        // Relies on the touch kinds being numbered after the pointer kinds.
        if (e.kind >= Kind::TouchBegin) text += ":" + std::to_string(e.touchId) + (e.primary ? "p" : "");
    }
    return text;
}

TEST(PointerTouchBridge, EachMousePressIsOneTouchPointWithAFreshId) {
    PointerTouchBridge bridge;
    std::vector<InputEvent> out;
    bridge.mouse(Phase::Move, 1, 1, out);  // hovering: the pointer alone
    bridge.mouse(Phase::Down, 1, 1, out);
    bridge.mouse(Phase::Move, 5, 1, out);
    bridge.mouse(Phase::Up, 5, 1, out);
    // The device's id 70 turns into touch 2, the next number after the mouse press before it.
    bridge.finger(70, Phase::Down, 2, 2, out);
    bridge.finger(70, Phase::Up, 2, 2, out);
    bridge.mouse(Phase::Down, 3, 3, out);
    bridge.finger(71, Phase::Down, 4, 4, out);  // a finger while the mouse is down
    bridge.finger(71, Phase::Up, 4, 4, out);
    bridge.mouse(Phase::Up, 3, 3, out);
    bridge.mouse(Phase::Up, 3, 3, out);  // a release without a press
    // A mouse press gives the pointer event first and then the touch, while a finger gives the
    // touch first. Finger 71 lands while the mouse is down, so it is touch 4 without the p and
    // moves no pointer. The stray release at the end still yields a pointerUp, but no touchEnd, as
    // no touch is open.
    EXPECT_EQ(describe(out),
              "pointerMove pointerDown touchBegin:1p pointerMove touchMove:1p pointerUp touchEnd:1p "
              "touchBegin:2p pointerDown touchEnd:2p pointerUp "
              "pointerDown touchBegin:3p touchBegin:4 touchEnd:4 pointerUp touchEnd:3p pointerUp");
}

TEST(PointerTouchBridge, APressWhoseReleaseWasLostEndsBeforeTheNextBegins) {
    PointerTouchBridge bridge;
    std::vector<InputEvent> out;
    bridge.mouse(Phase::Down, 1, 1, out);
    bridge.mouse(Phase::Down, 2, 2, out);
    bridge.mouse(Phase::Up, 2, 2, out);
    // The second press closes touch 1 before it opens touch 2, so no touch is left hanging. No
    // pointerUp is made up for the lost release.
    EXPECT_EQ(describe(out), "pointerDown touchBegin:1p touchEnd:1p pointerDown touchBegin:2p pointerUp touchEnd:2p");
}

TEST(PointerTouchBridge, UnknownFingersAreDropped) {
    PointerTouchBridge bridge;
    std::vector<InputEvent> out;
    // Without a press first, neither a move nor a release of this finger has a touch to belong to.
    bridge.finger(5, Phase::Move, 1, 1, out);
    bridge.finger(5, Phase::Up, 1, 1, out);
    EXPECT_TRUE(out.empty());
}

// The real input path, SDL events to the stage's listeners: a drag by mouse
// and by finger deliver the same pointer and the same touch sequence, each
// exactly once, and a button pressed either way clicks once.
class BothDevicesTest : public ::testing::Test {
protected:
    BothDevicesTest() {
        // The window has the size of the stage and a scale of 1, so window and stage coordinates
        // agree until a test changes them.
        input.setWindowSize(windowWidth, windowHeight, 1.0);
        button->graphics().beginFill(0xFF0000);
        button->graphics().drawRect(0, 0, 50, 50);
        button->setName("button");
        loop.stage().addChild(button);
        button->addEventListener(MouseEvent::CLICK, [this](Event&) { ++clicks; });
        // Listening on the stage rather than the button also catches the moves that happen outside
        // the button.
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP})
            loop.stage().addEventListener(type, [this](Event& e) { pointerLog.push_back(e.type()); });
        for (const char* type :
             {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END, TouchEvent::TOUCH_TAP})
            loop.stage().addEventListener<TouchEvent>(type, [this](TouchEvent& e) {
                touchLog.push_back(e.type() + (e.isPrimaryTouchPoint() ? ":primary" : ""));
                touchIds.push_back(e.touchPointID());
            });
    }
    // Takes one SDL event all the way through: it may become several input events or none, which
    // are queued together and handled in one frame.
    void send(const SDL_Event& event) {
        std::vector<InputEvent> out;
        input.translate(event, out);
        for (const auto& e : out) loop.post(e);
        context.clock().advance(40);
        loop.runFrame();
    }
    // One phase of the left mouse button or of one finger, through SDL.
    void press(bool byMouse, Phase phase, int x, int y) {
        // Zeroing matters for the mouse: its device id stays 0 and so is not the one SDL gives to
        // mouse events made from touches, which the translator drops.
        SDL_Event e{};
        if (byMouse && phase == Phase::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = x;
            e.motion.y = y;
        } else if (byMouse) {
            e.type = phase == Phase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        } else {
            e.type = phase == Phase::Down ? SDL_FINGERDOWN : phase == Phase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
            // The same finger id serves every press, so fresh touch ids cannot come from the
            // device.
            e.tfinger.fingerId = 42;
            // SDL reports fingers as fractions of the window: x 10 in a window 200 wide is 0.05.
            // Without the cast the integer division would give 0.
            e.tfinger.x = float(x) / windowWidth;
            e.tfinger.y = float(y) / windowHeight;
        }
        send(e);
    }
    // Down on the button, out of it, back and up on it.
    void drag(bool byMouse) {
        press(byMouse, Phase::Down, 10, 10);
        press(byMouse, Phase::Move, 120, 60);
        press(byMouse, Phase::Move, 20, 20);
        press(byMouse, Phase::Up, 20, 20);
    }
    // Empties the logs but leaves the translator alone, so touch ids go on counting from one drag
    // to the next.
    void clear() {
        pointerLog.clear();
        touchLog.clear();
        touchIds.clear();
        clicks = 0;
    }

    ManualContext context;
    VirtualAudio audio;
    TweenerScope tweens;
    MainLoop loop{std::make_shared<Stage>(200, 100)};
    SdlInput input;
    // Used to turn finger positions into fractions. A test that resizes the window must change
    // these together with the translator's size, or fingers land elsewhere than the mouse.
    int windowWidth = 200, windowHeight = 100;
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::vector<std::string> pointerLog, touchLog;
    std::vector<int> touchIds;
    int clicks = 0;
};

TEST_F(BothDevicesTest, MouseDragAndFingerDragDeliverTheSameEventsOnce) {
    const std::vector<std::string> pointer = {"mouseDown", "mouseMove", "mouseMove", "mouseUp"};
    const std::vector<std::string> touch = {"touchBegin:primary", "touchMove:primary", "touchMove:primary",
                                            "touchEnd:primary", "touchTap:primary"};
    std::vector<int> firstIds;
    // The mouse comes twice, so that its second press can be compared with its first as well as
    // with the finger's.
    for (bool byMouse : {true, false, true}) {
        clear();
        drag(byMouse);
        EXPECT_EQ(pointerLog, pointer) << (byMouse ? "mouse" : "finger");
        EXPECT_EQ(touchLog, touch) << (byMouse ? "mouse" : "finger");
        EXPECT_EQ(clicks, 1) << (byMouse ? "mouse" : "finger");
        ASSERT_FALSE(touchIds.empty());
        // The five are the begin, two moves, the end and the tap.
        EXPECT_EQ(std::count(touchIds.begin(), touchIds.end(), touchIds.front()), 5) << "one touch point a drag";
        firstIds.push_back(touchIds.front());
    }
    // Every press, the mouse's second one too, has an id of its own.
    EXPECT_NE(firstIds[0], firstIds[1]);
    EXPECT_NE(firstIds[0], firstIds[2]);
    EXPECT_NE(firstIds[1], firstIds[2]);
}

// The 200 by 100 stage in a 400 by 400 window: twice the size, with bands of
// 100 window pixels above and below.
TEST_F(BothDevicesTest, TapsLandWhereTheyAreSeenInALetterboxedWindow) {
    windowWidth = windowHeight = 400;
    input.setWindowSize(400, 400, 1.0);
    // The scale is the smaller of 400 / 200 and 400 / 100, so 2. The stage then takes 200 of the
    // 400 rows, which leaves 100 above and 100 below.
    input.setStageMapping(StageMapping(200, 100, 400, 400));
    for (bool byMouse : {true, false}) {
        clear();
        // Across, 90 / 2 is 45; down, the band comes off first: (190 - 100) / 2 is 45.
        press(byMouse, Phase::Down, 90, 190);  // the button's corner (45, 45) on the stage
        press(byMouse, Phase::Up, 90, 190);
        EXPECT_EQ(clicks, 1) << (byMouse ? "mouse" : "finger");
        EXPECT_DOUBLE_EQ(loop.stage().mouseX(), 45);
        EXPECT_DOUBLE_EQ(loop.stage().mouseY(), 45);
        // This maps to a y of (20 - 100) / 2, or -40, off the stage. If the band were ignored it
        // would map to 10, 10 and click the button.
        press(byMouse, Phase::Down, 20, 20);  // the band above it
        press(byMouse, Phase::Up, 20, 20);
        EXPECT_EQ(clicks, 1) << (byMouse ? "mouse" : "finger");
    }
}

TEST_F(BothDevicesTest, ScriptMouseAndFingersTakeTheSamePath) {
    auto script = InputScript::parse("tap 10 10\ntouch 9 down 10 10\ntouch 9 up 10 10\ndown 10 10\nup 10 10\n");
    // The script has no waits, so the steps' frame numbers are passed over and three whole presses
    // go into one frame.
    for (const auto& step : script.steps())
        for (const auto& e : step.events) loop.post(e);
    loop.runFrame();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(touchLog, (std::vector<std::string>{"touchBegin:primary", "touchEnd:primary", "touchTap:primary",
                                                  "touchBegin:primary", "touchEnd:primary", "touchTap:primary",
                                                  "touchBegin:primary", "touchEnd:primary", "touchTap:primary"}));
    // Begin, end and tap share an id, and the script's own finger number 9 does not show up.
    EXPECT_EQ(touchIds, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

}  // namespace
