/*
 * Checks keyboard focus on a stage: which object Tab moves to, which events a change of focus
 * sends, where key presses go and when the focus is lost. The focus tests act through the stage,
 * by keyDown() or setFocus(), then look at the focused object or at what listeners logged. They
 * share a fixture that puts one named button on a stage per tab index. The final test turns to the
 * stage's resize event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace runtime {
namespace {

// The items list keeps a share of each button, so one that is taken off the stage stays alive and
// can be added again.
struct Buttons {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::vector<std::shared_ptr<Sprite>> items;
    // One button per tab index (negative = none given), in tree order.
    explicit Buttons(std::vector<int> tabIndices) {
        for (size_t i = 0; i < tabIndices.size(); ++i) {
            auto b = std::make_shared<Sprite>();
            // Names follow the position and not the tab index, so {3, 1, 2} makes buttons a, b, c
            // whose tab order is b, c, a.
            b->setName(std::string(1, char('a' + i)));
            b->setButtonMode(true);
            b->setTabIndex(tabIndices[i]);
            stage->addChild(b);
            items.push_back(b);
        }
    }
    std::string focused() const {
        auto f = stage->focus();
        return f ? f->name() : "-";
    }
    // Presses Tab count times and strings together what has the focus after each press. The first
    // letter is thus where the first press leads, not where the focus was before.
    std::string tabs(int count, bool shift = false) {
        std::string seen;
        for (int i = 0; i < count; ++i) {
            stage->keyDown(KeyboardEvent::TAB, 0, shift);
            seen += focused();
        }
        return seen;
    }
};

TEST(Focus, TabOrder) {
    struct Case {
        const char* name;
        std::vector<int> tabIndices;
        std::function<void(Buttons&)> setup;
        bool shift;
        const char* expected;
    };
    // With {3, 1, 2} the order is b, c, a and then b again. Going backwards with no focus yet
    // starts from the last, which reads a, c, b, a. In {-1, 5, -1} one button has an index, so
    // each press lands on b.
    const Case cases[] = {
        {"ascending tabIndex, wrapping", {3, 1, 2}, nullptr, false, "bcab"},
        {"backwards", {3, 1, 2}, nullptr, true, "acba"},
        {"tree order without indices", {-1, -1, -1}, nullptr, false, "abca"},
        {"unindexed left out once any has one", {-1, 5, -1}, nullptr, false, "bb"},
        {"tab-disabled and invisible skipped", {1, 2, 3},
         [](Buttons& b) { b.items[0]->setTabEnabled(false), b.items[1]->setVisible(false); }, false, "cc"},
        {"tabChildren false hides the children",
         {1, 2},
         [](Buttons& b) {
             // This child has the lowest index, 0, and would come first if its parent did not hide
             // it. The expected "aba" shows that the child is left out while a itself stays.
             auto nested = std::make_shared<Sprite>();
             nested->setName("n");
             nested->setTabEnabled(true);
             nested->setTabIndex(0);
             b.items[0]->addChild(nested);
             b.items[0]->setTabChildren(false);
         },
         false, "aba"},
    };
    for (const auto& c : cases) {
        Buttons b(c.tabIndices);
        // An empty std::function tests as false, so the cases with nullptr go without a setup.
        if (c.setup) c.setup(b);
        // One letter per press, so the length of the expected text is also the number of presses.
        EXPECT_EQ(b.tabs(static_cast<int>(std::string(c.expected).size()), c.shift), c.expected) << c.name;
    }
}

TEST(Focus, FocusEventsBubbleAndKeyFocusChangeCanBeStopped) {
    Buttons b({1, 2});
    std::vector<std::string> log;
    // Listening on the stage is enough because focus events bubble up from the button, which
    // remains the target.
    b.stage->addEventListener<FocusEvent>(FocusEvent::FOCUS_IN, [&](FocusEvent& e) {
        auto related = e.relatedObject();
        log.push_back("in:" + e.targetAs<DisplayObject>()->name() + " from " + (related ? related->name() : "-"));
    });
    b.stage->addEventListener<FocusEvent>(FocusEvent::FOCUS_OUT, [&](FocusEvent& e) {
        log.push_back("out:" + e.targetAs<DisplayObject>()->name());
    });
    b.tabs(2);
    // The first press has nothing to leave, so it sends no out event. On the second, a hears that
    // it lost the focus before b hears that it gained it, and b's event names a as the related
    // object.
    EXPECT_EQ(log, (std::vector<std::string>{"in:a from -", "out:a", "in:b from a"}));
    // Cancelling this event keeps Tab from moving the focus, so b stays. Setting the focus from
    // code, as done below, still works with this listener in place.
    b.stage->addEventListener(FocusEvent::KEY_FOCUS_CHANGE, [](Event& e) { e.preventDefault(); });
    EXPECT_EQ(b.tabs(1), "b");
    b.stage->setFocus(nullptr);
    EXPECT_EQ(b.focused(), "-");
}

TEST(Focus, KeysGoToTheFocusOrTheStage) {
    Buttons b({1});
    std::vector<std::string> log;
    b.stage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& e) {
        log.push_back(e.targetAs<DisplayObject>()->toString() + " " + std::to_string(e.keyCode()));
    });
    // Without a focus the stage itself is the target. Once a button has the focus, the key goes to
    // the button and bubbles up to the same listener.
    b.stage->keyDown(KeyboardEvent::LEFT);
    b.stage->setFocus(b.items[0]);
    b.stage->keyDown(KeyboardEvent::BACK);
    EXPECT_EQ(log, (std::vector<std::string>{"[object Stage] 37", "[object Sprite] 16777238"}));
}

TEST(Focus, SpaceOrEnterClicksAFocusedButton) {
    struct Case {
        const char* name;
        uint32_t key;
        bool buttonMode;
        bool mouseEnabled;
        int clicks;
    };
    // A click needs space or enter, a button in button mode and the mouse enabled on it. The last
    // three cases each take away one of these.
    const Case cases[] = {
        {"space", KeyboardEvent::SPACE, true, true, 1},
        {"enter", KeyboardEvent::ENTER, true, true, 1},
        {"other key", KeyboardEvent::UP, true, true, 0},
        {"not a button", KeyboardEvent::SPACE, false, true, 0},
        {"disabled", KeyboardEvent::SPACE, true, false, 0},
    };
    for (const auto& c : cases) {
        Buttons b({1});
        b.items[0]->setButtonMode(c.buttonMode);
        b.items[0]->setMouseEnabled(c.mouseEnabled);
        b.stage->setFocus(b.items[0]);
        int clicks = 0;
        b.items[0]->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
        b.stage->keyDown(c.key);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST(Focus, LeavingTheStageDropsTheFocus) {
    Buttons b({1});
    b.stage->setFocus(b.items[0]);
    b.stage->removeChild(b.items[0]);
    EXPECT_EQ(b.focused(), "-");
    b.stage->addChild(b.items[0]);
    // Coming back to the stage does not restore the focus; it has to be set again.
    EXPECT_EQ(b.focused(), "-");
    auto offStage = std::make_shared<Sprite>();
    // An object that is not on the stage is refused with an exception and not quietly ignored.
    EXPECT_THROW(b.stage->setFocus(offStage), std::invalid_argument);
}

TEST(Focus, ResizeIsAStageEventCodeCanSendToo) {
    Stage stage(100, 100);
    int resizes = 0;
    stage.addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    stage.setSize(320, 240);
    Event synthetic(Event::RESIZE);
    // The second of the two events counted. Sent by hand, it reaches the same listeners but leaves
    // the size as setSize put it.
    stage.dispatchEvent(synthetic);
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(stage.stageWidth(), 320);
    EXPECT_EQ(stage.stageHeight(), 240);
}

}  // namespace
}  // namespace runtime
