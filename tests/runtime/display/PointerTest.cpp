/*
 * Feeds pointer and touch positions to a Stage and checks which object is targeted and which
 * events follow, in order. Most tests build a Scene of nested sprites, attach listeners that write
 * lines to a log, then call the stage's pointer or touch methods and compare the log. The stage
 * remembers state between calls, such as the object pressed, the object under the pointer and the
 * active touches, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

namespace runtime {
namespace {

// Makes a named, filled rectangle at the given x with y left at its default. The name is what the
// logs and expected strings identify it by.
std::shared_ptr<Sprite> button(const std::string& name, double x, double w = 50, double h = 50) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    sprite->setX(x);
    sprite->graphics().beginFill(0x00FF00);
    sprite->graphics().drawRect(0, 0, w, h);
    return sprite;
}

// stage > panel (0,0 100x100) > inner (10,10 30x30) > art Shape (0,0 10x10 in inner)
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
    std::shared_ptr<Sprite> panel = button("panel", 0, 100, 100);
    std::shared_ptr<Sprite> inner = button("inner", 10, 30, 30);
    std::shared_ptr<Shape> art = std::make_shared<Shape>();
    Scene() {
        inner->setY(10);
        art->graphics().beginFill(0);
        art->graphics().drawRect(0, 0, 10, 10);
        art->setX(40);  // in inner's space: 50..60 on the stage, outside inner's own drawing
        stage->addChild(panel);
        panel->addChild(inner);
        inner->addChild(art);
    }
    // Joins the class text and the name, giving strings such as "[object Sprite]inner". The stage
    // has no name here, so a miss reads just "[object Stage]".
    std::string targetAt(double x, double y) { return stage->hitTarget(x, y)->toString() + stage->hitTarget(x, y)->name(); }
};

TEST(Pointer, HitTargetRules) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> setup;
        Point at;
        const char* expected;
    };
    // Inner covers 10..40 on the stage in both directions, so (15, 15) is over it and (90, 90)
    // over the panel alone. The point (55, 15) touches only the art and the panel; a Shape is not
    // itself a target, so the hit goes to its container.
    const Case cases[] = {
        {"innermost interactive", [](Scene&) {}, {15, 15}, "[object Sprite]inner"},
        {"shape hit targets its container", [](Scene&) {}, {55, 15}, "[object Sprite]inner"},
        {"own drawing", [](Scene&) {}, {90, 90}, "[object Sprite]panel"},
        {"nothing hit: the stage", [](Scene&) {}, {150, 150}, "[object Stage]"},
        {"alpha 0 still hits", [](Scene& s) { s.inner->setAlpha(0); }, {15, 15}, "[object Sprite]inner"},
        {"invisible does not", [](Scene& s) { s.inner->setVisible(false); }, {15, 15}, "[object Sprite]panel"},
        {"mouseEnabled false passes through", [](Scene& s) { s.inner->setMouseEnabled(false); }, {15, 15},
         "[object Sprite]panel"},
        {"mouseEnabled false passes shape hits through", [](Scene& s) { s.inner->setMouseEnabled(false); },
         {55, 15}, "[object Sprite]panel"},
        {"mouseChildren false: the container", [](Scene& s) { s.panel->setMouseChildren(false); }, {15, 15},
         "[object Sprite]panel"},
        {"both off: falls to what is below",
         [](Scene& s) { s.panel->setMouseChildren(false), s.panel->setMouseEnabled(false); }, {15, 15},
         "[object Stage]"},
        {"masked out part takes no hit",
         [](Scene& s) {
             // The mask is 20 wide, so (50, 50) is inside the panel's fill but outside the visible
             // strip, and the hit falls to the stage.
             auto m = button("mask", 0, 20, 100);
             s.stage->addChild(m);
             s.panel->setMask(m);
         },
         {50, 50}, "[object Stage]"},
    };
    for (const auto& c : cases) {
        Scene s;
        c.setup(s);
        EXPECT_EQ(s.targetAt(c.at.x, c.at.y), c.expected) << c.name;
    }
}

struct Log {
    std::vector<std::string> lines;
    // The listeners keep the log's address and a reference to the object, so both must outlive any
    // later dispatch to them.
    void watch(DisplayObject& object, std::initializer_list<const char*> types) {
        for (const char* type : types)
            object.addEventListener(type, [this, &object](Event& e) {
                // Names the object being notified, not the one the event began at, so a click on
                // inner that bubbles up is logged as "panel:click".
                if (e.currentTarget() == &object) lines.push_back(object.name() + ":" + e.type());
            });
    }
};

TEST(Pointer, ClickNeedsDownAndUpOnTheSameTarget) {
    Scene s;
    Log log;
    log.watch(*s.inner, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    log.watch(*s.panel, {MouseEvent::CLICK});
    s.stage->pointerDown(15, 15);
    // The release is one pixel away from the press: the target has to match, not the position.
    s.stage->pointerUp(16, 16);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"inner:mouseDown", "inner:mouseUp", "inner:click", "panel:click"}));
    log.lines.clear();
    s.stage->pointerDown(15, 15);
    // The mouseUp goes to the panel, which is watched only for clicks. The log therefore shows
    // that neither object received a click.
    s.stage->pointerUp(90, 90);  // released over the panel
    EXPECT_EQ(log.lines, (std::vector<std::string>{"inner:mouseDown"}));
}

TEST(Pointer, RollEventsGoToEachObjectEnteredOrLeft) {
    Scene s;
    auto other = button("other", 120);
    s.stage->addChild(other);
    Log log;
    for (auto* o : std::initializer_list<DisplayObject*>{s.panel.get(), s.inner.get(), other.get()})
        log.watch(*o, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    struct Step {
        Point at;
        std::vector<std::string> expected;
    };
    // Roll events reach each object entered or left without bubbling, outermost first on entry.
    // Over and out events go to the innermost target and bubble, which explains "panel:mouseOver"
    // in the first row. Moving from inner to the panel in the third row logs "panel:mouseOut" by
    // bubbling, but no "panel:rollOut", since the pointer never left the panel.
    const Step steps[] = {
        {{15, 15}, {"panel:rollOver", "inner:rollOver", "inner:mouseOver", "panel:mouseOver"}},
        {{16, 16}, {}},
        {{90, 90}, {"inner:mouseOut", "panel:mouseOut", "inner:rollOut", "panel:mouseOver"}},
        {{130, 10}, {"panel:mouseOut", "panel:rollOut", "other:rollOver", "other:mouseOver"}},
        {{190, 190}, {"other:mouseOut", "other:rollOut"}},
    };
    for (const auto& step : steps) {
        log.lines.clear();
        s.stage->pointerMove(step.at.x, step.at.y);
        EXPECT_EQ(log.lines, step.expected) << step.at.x << "," << step.at.y;
    }
}

TEST(Pointer, RefreshAfterTheTreeChangedUnderAStillPointer) {
    Scene s;
    Log log;
    for (auto* o : std::initializer_list<DisplayObject*>{s.panel.get(), s.inner.get()})
        log.watch(*o, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    s.stage->pointerMove(15, 15);
    log.lines.clear();
    s.panel->removeChild(s.inner);
    // The pointer has not moved, so this call is what makes the stage look again. Inner is already
    // detached, so its mouseOut no longer bubbles to the panel and the log has no
    // "panel:mouseOut".
    s.stage->refreshPointer();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"inner:mouseOut", "inner:rollOut", "panel:mouseOver"}));
}

TEST(Pointer, MouseEventsCarryStageAndLocalPoints) {
    Scene s;
    double stageX = 0, localX = 0;
    s.inner->addEventListener<MouseEvent>(MouseEvent::MOUSE_DOWN, [&](MouseEvent& e) {
        stageX = e.stageX(), localX = e.localX();
    });
    // Inner sits at x 10 in a panel at 0, so stage x 25 becomes local x 15.
    s.stage->pointerDown(25, 15);
    EXPECT_EQ(stageX, 25);
    EXPECT_EQ(localX, 15);
}

TEST(Pointer, TouchPointsWithIdsPrimaryAndTap) {
    Scene s;
    auto other = button("other", 120);
    s.stage->addChild(other);
    std::vector<std::string> log;
    auto record = [&log](TouchEvent& e) {
        log.push_back(e.targetAs<DisplayObject>()->name() + ":" + e.type() + ":" + std::to_string(e.touchPointID()) +
                      (e.isPrimaryTouchPoint() ? ":primary" : ""));
    };
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END, TouchEvent::TOUCH_TAP})
        s.stage->addEventListener<TouchEvent>(type, record);  // everything bubbles to the stage
    // The first finger down is the primary one. It ends over the object it began on, which yields
    // a tap after its touchEnd.
    s.stage->touchBegin(3, 15, 15);
    s.stage->touchBegin(4, 130, 10);
    // Touch 4 began on the other button, but its move and end go to the panel now under it. Ending
    // on a different object, it gives no tap.
    s.stage->touchMove(4, 90, 90);
    s.stage->touchEnd(4, 90, 90);
    s.stage->touchEnd(3, 16, 16);
    // No touch with id 9 has begun, so this must add nothing to the log.
    s.stage->touchMove(9, 1, 1);  // unknown id
    EXPECT_EQ(log, (std::vector<std::string>{"inner:touchBegin:3:primary", "other:touchBegin:4", "panel:touchMove:4",
                                             "panel:touchEnd:4", "inner:touchEnd:3:primary",
                                             "inner:touchTap:3:primary"}));
}

TEST(Pointer, HandCursorOverButtonModeSprites) {
    Scene s;
    s.panel->setButtonMode(true);
    // The pointer is over inner, which is not in button mode itself; the hand comes from its
    // ancestor, the panel.
    s.stage->pointerMove(15, 15);
    EXPECT_TRUE(s.stage->showsHandCursor());
    s.panel->setUseHandCursor(false);
    // Checked without another move: turning the flag off takes effect while the pointer rests in
    // place.
    EXPECT_FALSE(s.stage->showsHandCursor());
    s.stage->pointerMove(150, 150);
    EXPECT_FALSE(s.stage->showsHandCursor());
}

TEST(Pointer, ClickListenerRemovingItsOwnButtonFromTheStage) {
    Scene s;
    int clicks = 0;
    std::weak_ptr<DisplayObject> watch = s.inner;
    s.inner->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        ++clicks;
        auto* self = e.targetAs<DisplayObject>();
        self->parent()->removeChild(self);
    });
    s.panel->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });  // still hears the bubble
    // Gives up the scene's own pointer, leaving the panel as the owner of inner. The click
    // listener then removes it from the panel during its own dispatch, so it must stay alive until
    // the click has bubbled, making two clicks, and be released afterwards.
    s.inner.reset();
    s.stage->pointerDown(15, 15);
    s.stage->pointerUp(15, 15);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(s.panel->numChildren(), 0);
}

}  // namespace
}  // namespace runtime
