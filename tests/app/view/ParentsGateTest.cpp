/*
 * Runs the adult gate inside the whole application by tapping stage positions and reading back the
 * labels the player would see. The tests first walk from the splash screen to the title or the
 * hub, then open the gate there. The displayed sum is matched with the configured questions to
 * find the right answer, and the matching button is tapped or avoided. What follows is judged by
 * the current scene, the links given to the system and the exit flag of the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/ParentGateQuestion.h"
#include "app/view/ParentsGateButton.h"
#include "app/view/ParentsGateSceneView.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"

namespace apptest {
namespace {

// The adult gate in the real application, over the title (parents' button)
// and over the hub (more button), on the manual clock with the fakes.
class ParentsGateTest : public ::testing::Test {
protected:
    void toTheTitle() {
        // The splash screen ends by itself as frames pass. The limit of 125 frames makes a splash
        // that never ends fail the check below instead of looping forever.
        for (int i = 0; i < 125 && app.currentSceneID() == "splash_scene"; ++i) app.frames(1);
        ASSERT_EQ(app.currentSceneID(), "title_main");
    }
    void toTheHub() {
        toTheTitle();
        // The title has to be reached first, because this position only means the way to the hub
        // while the title is shown.
        app.tap(360, 256);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
    // The parents' gate from the title.
    std::shared_ptr<app::ParentsGateSceneView> openParentsGate() {
        // Works only from the title. The scene check does not stop the test, so a caller may still
        // receive null and has to check the pointer before using it.
        app.tap(668, 392);
        EXPECT_EQ(app.currentSceneID(), "parents_gate");
        return gate();
    }
    std::shared_ptr<app::ParentsGateSceneView> gate() const {
        return app.currentView<app::ParentsGateSceneView>();
    }
    static std::string text(const app::ParentsGateSceneView& view, const char* name) {
        const auto skin = view.sceneSkin();
        // Both a missing child and a child that is no text field give "<missing>", so a comparison
        // fails with a readable value instead of a null access.
        const auto field = std::dynamic_pointer_cast<runtime::TextField>(skin->getChildByName(name));
        return field ? field->text() : std::string("<missing>");
    }
    // The question the gate shows, as configured.
    app::ParentGateQuestion shownQuestion(const app::ParentsGateSceneView& view) const {
        // The displayed sum is the key into the first entry of the gate data. Reading the answers
        // from the configuration keeps the tests independent of which question was drawn.
        const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
        for (const auto& question : app::ParentGateQuestion::readAll(config->parentsGateData.front()))
            if (question.question == text(view, "sumText")) return question;
        // A sum that is not configured marks the test as failed but does not end it; the caller
        // goes on with an empty question.
        ADD_FAILURE() << "the gate shows an unknown question: " << text(view, "sumText");
        return {};
    }
    // Compares the text drawn on each button with the configured answer. The result is null when
    // no button matches, and the callers dereference it at once, so they rely on the gate showing
    // the right answer.
    std::shared_ptr<app::ParentsGateButton> rightAnswer(const app::ParentsGateSceneView& view) const {
        const auto question = shownQuestion(view);
        for (const auto& button : view.answerButtons())
            if (shownLabel(*button) == question.answerCorrect) return button;
        return nullptr;
    }
    static std::string shownLabel(const app::ParentsGateButton& button) {
        const auto field =
            std::dynamic_pointer_cast<runtime::TextField>(button.clip()->getChildByName("textOutput"));
        return field ? field->text() : std::string("<missing>");
    }

    AppHarness app;
};

TEST_F(ParentsGateTest, EverySlotHoldsTheRightAnswerOverManyVisitsAndEachVisitShowsTheFiveWrongOnes) {
    toTheTitle();
    std::array<int, app::ParentsGateSceneView::SLOTS> rightBySlot{};
    std::set<std::string> questions;
    // The real random source is used here, so the number of visits carries the test. If all six
    // slots are equally likely, one given slot misses the right answer in all 60 visits with a
    // chance of (5/6)^60, about 0.002 percent.
    for (int visit = 0; visit < 60; ++visit) {
        const auto view = openParentsGate();
        ASSERT_TRUE(view);
        EXPECT_EQ(text(*view, "messageText"), "Hello! Are you an adult?");
        const auto question = shownQuestion(*view);
        questions.insert(question.question);
        std::vector<std::string> wrong;
        for (size_t slot = 0; slot < view->answerButtons().size(); ++slot) {
            const auto label = shownLabel(*view->answerButtons()[slot]);
            if (label == question.answerCorrect) ++rightBySlot[slot];
            else wrong.push_back(label);
        }
        // Slot order varies from visit to visit, so both lists are sorted before comparing.
        // Comparing vectors rather than sets also notices a wrong answer shown twice.
        std::sort(wrong.begin(), wrong.end());
        auto expected = question.answersIncorrect;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(wrong, expected) << question.question;
        app.tap(610, 70);  // the close button
        // The next visit taps a position on the title, so the loop can't go on from another scene.
        ASSERT_EQ(app.currentSceneID(), "title_main");
    }
    for (size_t slot = 0; slot < rightBySlot.size(); ++slot) EXPECT_GT(rightBySlot[slot], 0) << "slot " << slot + 1;
    EXPECT_GT(questions.size(), 3u);
}

TEST_F(ParentsGateTest, SlotsAreDrawnInTurnAndTakeTheWrongAnswersFromTheLast) {
    // With draw 0.0 the first free slot is taken each time: 35, the last wrong answer, lands in
    // slot 1, then 49, 41, 48 and 36 follow, and the right answer 42 gets the slot left over. With
    // 0.99 the last free slot is taken, so 63 lands in slot 6 and the right answer 49 ends in slot
    // 1.
    struct Case {
        double draw;  // every draw: the question's, then each slot's
        std::vector<std::string> labels;
    };
    // "6 x 7" is the first question, its wrong answers "36,48,41,49,35";
    // 0.99 draws the tenth, "7 x 7" with "42,56,47,48,63", and the last
    // slot left each time.
    const std::vector<Case> cases{{0.0, {"35", "49", "41", "48", "36", "42"}},
                                  {0.99, {"49", "42", "56", "47", "48", "63"}}};
    toTheTitle();
    for (const auto& c : cases) {
        // The scripted source has to be in place before the gate opens, since the labels are
        // already settled when they are read just after opening.
        app.context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::vector<double>{c.draw}));
        const auto view = openParentsGate();
        std::vector<std::string> labels;
        for (const auto& button : view->answerButtons()) labels.push_back(shownLabel(*button));
        EXPECT_EQ(labels, c.labels) << c.draw;
        app.tap(610, 70);
    }
}

TEST_F(ParentsGateTest, ALabelStaysWhileTheAnswerIsHoveredAndDisabled) {
    toTheTitle();
    const auto view = openParentsGate();
    const auto& button = *view->answerButtons().front();
    const auto label = shownLabel(button);
    // The text field is looked up again on each frame, so a frame that brings in its own field
    // with other text would be noticed.
    for (const char* frame : {"over", "disabled", "up"}) {
        button.clip()->gotoAndStop(frame);
        EXPECT_EQ(shownLabel(button), label) << frame;
    }
}

TEST_F(ParentsGateTest, AWrongAnswerClosesTheGateAndTheNextVisitBuildsAFreshOne) {
    toTheTitle();
    const auto first = openParentsGate();
    const auto question = shownQuestion(*first);
    // Five of the six labels are wrong answers, so the search finds one and its result is
    // dereferenced without a check against the end.
    const auto wrong = std::find_if(first->answerButtons().begin(), first->answerButtons().end(),
                                    [&](const auto& b) { return shownLabel(*b) != question.answerCorrect; });
    app.tapOn(**wrong);
    EXPECT_EQ(app.currentSceneID(), "title_main");
    EXPECT_TRUE(first->isDestroyed());
    const auto second = openParentsGate();
    // The first view is still held here, so its address can't be reused and different pointers do
    // mean different views.
    EXPECT_NE(second, first);
    EXPECT_TRUE(app.webViews->made().empty());
}

TEST_F(ParentsGateTest, TheRightAnswerOnTheParentsGateReachesTheParentsPage) {
    toTheTitle();
    const auto view = openParentsGate();
    app.tapOn(*rightAnswer(*view));
    EXPECT_EQ(app.currentSceneID(), "parents_scene");
    EXPECT_TRUE(app.opener->opened.empty());
}

TEST_F(ParentsGateTest, TheRightAnswerOnTheMoreGateOpensTheMoreLinkAndReturnsToTheHub) {
    toTheHub();
    app.tap(672, 398);  // the more button
    ASSERT_EQ(app.currentSceneID(), "parents_gate_more");
    const auto view = gate();
    app.tapOn(*rightAnswer(*view));
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
    // The more link is opened without its scene ever being entered; the list below also proves it
    // was opened exactly once.
    EXPECT_FALSE(app.trace.contains("more_scene"));
    EXPECT_EQ(app.opener->opened, std::vector<std::string>{"https://www.example.org/bixnuna/more"});
}

TEST_F(ParentsGateTest, TheGateIgnoresKeysWhileTheTitleBelowLeavesOnTheBackKey) {
    toTheTitle();
    openParentsGate();
    for (int code : {int(runtime::KeyboardEvent::SPACE), int(runtime::KeyboardEvent::ENTER), 65})
        app.key(code);
    EXPECT_EQ(app.currentSceneID(), "parents_gate");
    // Checked before the back key is sent, so that the exit request found afterwards can only come
    // from that key.
    EXPECT_FALSE(app.loop.exitRequested());
    app.key(runtime::KeyboardEvent::BACK);
    EXPECT_TRUE(app.loop.exitRequested());
}

// The same key that asks the application to exit when the gate lies over the title changes the
// scene when it lies over the hub.
TEST_F(ParentsGateTest, OverTheHubTheBackKeyStillGoesBackToTheTitle) {
    toTheHub();
    app.tap(672, 398);
    ASSERT_EQ(app.currentSceneID(), "parents_gate_more");
    app.key(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(app.currentSceneID(), "title_main");
}

}  // namespace
}  // namespace apptest
