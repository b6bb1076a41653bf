/*
 * Sends pointer and key events through a real Stage and checks what a DrawManager makes of them:
 * when a stroke starts and ends, where its points lie and which input mode is current. The tool
 * and the listeners of the start and end signals write into one shared journal, so a test can
 * compare the exact order of tool calls and signals. Events alone start and end strokes, while
 * update calls have to be made by hand to get an update entry. Stage input counts only after
 * enableInteraction, whereas setIsDrawing works without it.
 */
#include "easelkit/create/manager/DrawManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaintingFixtures.h"
#include "easelkit/create/manager/interfaces/IUnselectToolOnEnd.h"
#include "easelkit/create/manager/interfaces/IUnselectToolOnStart.h"
#include "easelkit/create/tools/BaseTool.h"
#include "runtime/core/Context.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "utils/log/LogCapture.h"

namespace {

using easelkit::DrawManager;
using runtime::KeyboardEvent;

// Writes what the draw manager asks of it into a shared journal.
class JournalTool : public easelkit::BaseTool {
public:
    explicit JournalTool(std::vector<std::string>& journal, std::string name = "tool")
        : journal_(journal), name_(std::move(name)) {}
    void startDraw(easelkit::EaselKitCanvas&, double x, double y) override { note("start", x, y); }
    void updateDraw(easelkit::EaselKitCanvas&, double x, double y) override { note("update", x, y); }
    void endDraw(easelkit::EaselKitCanvas&, double x, double y) override { note("end", x, y); }

private:
    void note(const std::string& what, double x, double y) {
        // The casts cut towards zero, so a start at 107, 96.5 is written as "tool start 107,96".
        journal_.push_back(name_ + " " + what + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    // Only a reference: the journal belongs to the fixture and must outlive the tool's last call.
    std::vector<std::string>& journal_;
    std::string name_;
};

// Overrides nothing. It differs from JournalTool only in the marker type it carries, so a
// different journal order comes from the manager's handling of that type.
struct DropsOnStart : JournalTool, easelkit::IUnselectToolOnStart {
    using JournalTool::JournalTool;
};
struct DropsOnEnd : JournalTool, easelkit::IUnselectToolOnEnd {
    using JournalTool::JournalTool;
};

class DrawManagerTest : public ::testing::Test {
protected:
    // The target covers only the left half of the 720 wide stage, x from 0 to 360. Points such as
    // 600,300 are therefore on the stage but off the target, which the release tests rely on.
    DrawManagerTest() {
        canvas->init({0, 0, 720, 440});
        stage->addChild(canvas->view());
        target->graphics().beginFill(0x000000);
        target->graphics().drawRect(0, 0, 360, 440);
        stage->addChild(target);
        stage->addChild(pointers);
        manager->setCanvas(canvas);
        manager->setTool(tool);
        manager->startDrawSignal.add([this] { journal.push_back("startDrawSignal"); });
        // Asks for the tool while the signal is being sent, so the entry shows whether the manager
        // had already let go of it by then.
        manager->endDrawSignal.add([this] {
            journal.push_back(std::string("endDrawSignal") + (manager->tool() ? "" : " without tool"));
        });
    }
    // Has to run here, while the journal still exists. Members die in reverse order, so the
    // journal goes before the manager, and a late call to the tool or a listener would write into
    // a dead vector.
    ~DrawManagerTest() override { manager->destroy(); }

    runtime::ManualContext context;
    utils::LogCapture log;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<easelkit::EaselKitCanvas> canvas = std::make_shared<easelkit::EaselKitCanvas>(0.5);
    std::shared_ptr<runtime::Sprite> target = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> pointers = std::make_shared<runtime::Sprite>();
    std::shared_ptr<DrawManager> manager = std::make_shared<DrawManager>(stage, pointers, target);
    std::vector<std::string> journal;
    std::shared_ptr<JournalTool> tool = std::make_shared<JournalTool>(journal);
};

TEST_F(DrawManagerTest, HoldModeDrawsFromAPressOnTheTargetUntilAReleaseAnywhere) {
    manager->enableInteraction();
    // Nobody sets this rectangle in the test; it equals both the stage size and the rectangle
    // given to the canvas.
    EXPECT_EQ(manager->pointerRect(), (runtime::Rectangle{0, 0, 720, 440}));
    stage->pointerDown(100, 50);
    // The second press adds no start, yet its position counts: the update below reports 120,60 and
    // not 100,50.
    stage->pointerDown(120, 60);  // already drawing: no second start
    manager->update();
    stage->pointerUp(600, 300);  // outside the target
    EXPECT_EQ(journal, (std::vector<std::string>{"tool start 100,50", "startDrawSignal", "tool update 120,60",
                                                 "tool end 600,300", "endDrawSignal"}));
    EXPECT_FALSE(manager->isDrawing());
}

// In this mode a press does nothing by itself. The releases at 10,10 and 20,20 start and end the
// stroke, and the one at x 600 between them is ignored because the target ends at 360.
TEST_F(DrawManagerTest, ToggleModeFlipsOnEachReleaseOverTheTarget) {
    manager->selectedMouseInputMode = DrawManager::DRAWING_MODE_MOUSETOGGLE;
    manager->enableInteraction();
    stage->pointerMove(10, 10);
    EXPECT_EQ(manager->drawingMode(), DrawManager::DRAWING_MODE_MOUSETOGGLE);
    stage->pointerDown(10, 10);
    EXPECT_FALSE(manager->isDrawing());
    stage->pointerUp(10, 10);
    EXPECT_TRUE(manager->isDrawing());
    stage->pointerUp(600, 10);  // not over the target
    EXPECT_TRUE(manager->isDrawing());
    stage->pointerUp(20, 20);
    EXPECT_FALSE(manager->isDrawing());
}

TEST_F(DrawManagerTest, KeysEnterKeyboardModeMoveThePointAndAPointerMoveLeavesIt) {
    manager->enableInteraction();
    stage->pointerMove(100, 100);
    stage->keyDown(KeyboardEvent::RIGHT);
    EXPECT_EQ(manager->drawingMode(), DrawManager::DRAWING_MODE_KEYBOARD);
    manager->update();
    manager->update();
    stage->keyUp(KeyboardEvent::RIGHT);
    stage->keyDown(KeyboardEvent::UP);
    manager->update();
    stage->keyUp(KeyboardEvent::UP);
    // Two updates with RIGHT held give 2 * 3.5 = 7, and one with UP held gives -3.5. Added to the
    // pointer at 100,100 this makes the start point 107, 96.5.
    EXPECT_EQ(manager->keyboardPointerOffset, (runtime::Point{7, -3.5}));
    stage->keyDown(KeyboardEvent::SPACE);
    stage->keyUp(KeyboardEvent::SPACE);
    EXPECT_TRUE(manager->isDrawing());
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "tool start 107,96");

    // One real pointer move undoes the keyboard state as a whole: the mode returns to hold, the
    // offset to zero, and the running stroke ends.
    stage->pointerMove(200, 100);
    EXPECT_EQ(manager->drawingMode(), DrawManager::DRAWING_MODE_MOUSEHOLD);
    EXPECT_EQ(manager->keyboardPointerOffset, (runtime::Point{0, 0}));
    EXPECT_FALSE(manager->isDrawing());
    stage->pointerMove(210, 100);  // in the hold mode a move changes nothing
    EXPECT_EQ(journal.back(), "endDrawSignal");
}

TEST_F(DrawManagerTest, TabEndsAKeyboardStroke) {
    manager->enableInteraction();
    stage->keyDown(KeyboardEvent::SPACE);
    stage->keyUp(KeyboardEvent::SPACE);
    EXPECT_TRUE(manager->isDrawing());
    // The key press is enough; no release of TAB is sent before the check.
    stage->keyDown(KeyboardEvent::TAB);
    EXPECT_FALSE(manager->isDrawing());
}

// Calls setIsDrawing directly, with no pointer input, which is why the points are 0,0. With the
// start marker the stroke ends inside its own start, so the end entries come before
// startDrawSignal and the later setIsDrawing(false) adds nothing. With the end marker the tool is
// already gone when endDrawSignal is sent.
TEST_F(DrawManagerTest, SignalsFollowEachUnselectMarker) {
    struct Case {
        const char* what;
        std::shared_ptr<JournalTool> tool;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"plain", std::make_shared<JournalTool>(journal),
         {"tool start 0,0", "startDrawSignal", "tool end 0,0", "endDrawSignal"}},
        {"unselect on start", std::make_shared<DropsOnStart>(journal),
         {"tool start 0,0", "tool end 0,0", "endDrawSignal", "startDrawSignal"}},
        {"unselect on end", std::make_shared<DropsOnEnd>(journal),
         {"tool start 0,0", "startDrawSignal", "tool end 0,0", "endDrawSignal without tool"}},
    };
    for (const auto& c : cases) {
        manager->setTool(c.tool);
        // Cleared after setTool, so that nothing written during the change of tools counts for the
        // case.
        journal.clear();
        manager->setIsDrawing(true);
        manager->setIsDrawing(false);
        EXPECT_EQ(journal, c.journal) << c.what;
        EXPECT_FALSE(manager->isDrawing()) << c.what;
    }
    // Holds because the last case is the tool that is dropped on end; moving the cases around
    // would change this result.
    EXPECT_EQ(manager->tool(), nullptr);
}

TEST_F(DrawManagerTest, ANewToolOrAModeChangeEndsTheStroke) {
    manager->enableInteraction();
    stage->pointerDown(40, 30);
    auto other = std::make_shared<JournalTool>(journal, "other");
    // The old tool gets its end call at the last point, 40,30, and the new one hears nothing until
    // the next press.
    manager->setTool(other);
    EXPECT_EQ(journal, (std::vector<std::string>{"tool start 40,30", "startDrawSignal", "tool end 40,30",
                                                 "endDrawSignal"}));
    EXPECT_EQ(manager->tool(), other);

    stage->pointerDown(50, 30);
    // An arrow key switches to keyboard mode, and that change ends the stroke begun by the
    // pointer. The tool's end call comes just before the signal, hence the look at the last entry
    // but one.
    stage->keyDown(KeyboardEvent::LEFT);
    EXPECT_EQ(journal.back(), "endDrawSignal");
    EXPECT_EQ(journal[journal.size() - 2], "other end 50,30");
    EXPECT_FALSE(manager->isDrawing());
}

TEST_F(DrawManagerTest, WithoutAToolOrACanvasNothingStarts) {
    manager->unSetTool();
    manager->setIsDrawing(true);
    EXPECT_FALSE(manager->isDrawing());
    // The tool is put back first, so that the missing canvas is the only thing left to prevent the
    // start.
    manager->setTool(tool);
    manager->setCanvas(nullptr);
    manager->setIsDrawing(true);
    EXPECT_FALSE(manager->isDrawing());
    EXPECT_TRUE(journal.empty());
}

TEST_F(DrawManagerTest, EnablingTwiceListensOnceAndDisablingStopsAllInput) {
    manager->enableInteraction();
    manager->enableInteraction();
    manager->disableInteraction();
    manager->disableInteraction();
    EXPECT_FALSE(manager->isInteractable());
    // This press lies over the target and would start a stroke if a listener were left. The keys
    // after it would likewise change the mode, which is checked at the end.
    stage->pointerDown(10, 10);
    stage->keyDown(KeyboardEvent::SPACE);
    stage->keyUp(KeyboardEvent::SPACE);
    stage->pointerMove(20, 20);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->drawingMode(), DrawManager::DRAWING_MODE_MOUSEHOLD);
}

TEST_F(DrawManagerTest, DisablingKeepsARunningStroke) {
    manager->enableInteraction();
    stage->pointerDown(10, 10);
    manager->disableInteraction();
    EXPECT_TRUE(manager->isDrawing());
    // The stroke goes on from the last known position, since no further input reaches the manager.
    manager->update();
    EXPECT_EQ(journal.back(), "tool update 10,10");
}

}  // namespace
