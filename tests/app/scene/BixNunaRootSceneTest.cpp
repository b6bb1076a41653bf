/*
 * Covers what the application's root scene does on top of showing scenes: it fills the global
 * navigation table, takes fade transitions from its XML and sets up the keyboard. Most tests use
 * start(), which builds, prepares and activates in one go; the last builds the root by hand
 * because there the view must reach the stage before prepare(). The keyboard state is static and
 * so outlives a test unless it is reset.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/transition/FadeTransitionEffector.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/scene/TransitionTable.h"
#include "app/scene/ShellSceneFixture.h"

namespace apptest {
namespace {

using app::FadeTransitionEffector;

class BixNunaRootSceneTest : public ShellSceneFixture {};

TEST_F(BixNunaRootSceneTest, FillsTheGlobalTableFromLocalUIThenTheRootViewWins) {
    start("hub_scene");
    const auto& table = bix->navigationTable;
    EXPECT_EQ(table->getNavigationNode("home").attribute("id"), "hub_scene");
    EXPECT_EQ(table->getNavigationNode("help").attribute("id"), "help");
    // localUI maps this signal to local_parents and the root's own view to root_parents; the
    // view's entry replaces the other.
    EXPECT_EQ(table->getNavigationNode("parents").attribute("id"), "root_parents");
}

TEST_F(BixNunaRootSceneTest, AHubWithoutLocalUIFailsToBuild) {
    std::string hub = SHELL_HUB;
    // 10 is the length of the closing tag, so the erased span includes it.
    hub.erase(hub.find("<localUI>"), hub.find("</localUI>") + 10 - hub.find("<localUI>"));
    EXPECT_THROW(start("hub_scene", hub), std::runtime_error);
}

TEST_F(BixNunaRootSceneTest, FadeTransitionsAreParsedFromTheRootElement) {
    start("hub_scene");
    struct Row {
        const char* id;
        unsigned direction;
    };
    // Only "out" gives the outward direction; "sideways" and a missing attribute both fade in.
    for (const Row& row : {Row{"fadeOut", FadeTransitionEffector::DIRECTION_OUT},
                           Row{"fadeOther", FadeTransitionEffector::DIRECTION_IN},
                           Row{"fadePlain", FadeTransitionEffector::DIRECTION_IN}}) {
        const auto fade = std::dynamic_pointer_cast<FadeTransitionEffector>(
            root->transitionTable->getTransitionForID(row.id));
        ASSERT_TRUE(fade) << row.id;
        EXPECT_EQ(fade->direction(), row.direction) << row.id;
        EXPECT_DOUBLE_EQ(fade->speed(), 0.5) << row.id;
    }
}

TEST_F(BixNunaRootSceneTest, SetsUpTheKeyboardOnceWhenTheRootFirstReachesTheStage) {
    // Static, so it is set to a known value before the shell starts.
    utils::KeyboardUtils::flushFocusOnCursorKeys = false;
    start("hub_scene");
    EXPECT_FALSE(utils::KeyboardUtils::isInitialised());
    stage->addChild(root->view());
    EXPECT_TRUE(utils::KeyboardUtils::isInitialised());
    EXPECT_EQ(utils::KeyboardUtils::targetStage(), stage);
    EXPECT_TRUE(utils::KeyboardUtils::flushFocusOnCursorKeys);

    // Undoes the set-up by hand, then brings the view to the stage a second time. Both values must
    // stay false, which shows that only the first arrival counts.
    utils::KeyboardUtils::decomission();
    utils::KeyboardUtils::flushFocusOnCursorKeys = false;
    stage->removeChild(root->view());
    stage->addChild(root->view());
    EXPECT_FALSE(utils::KeyboardUtils::isInitialised());
    EXPECT_FALSE(utils::KeyboardUtils::flushFocusOnCursorKeys);
}

TEST_F(BixNunaRootSceneTest, SetsUpTheKeyboardAtOnceWhenTheRootIsOnTheStageBeforeItIsPrepared) {
    std::string hub = SHELL_HUB;
    hub.replace(hub.find("ENTRY"), 5, "hub_scene");
    bix = makeConfig(hub);
    root = std::dynamic_pointer_cast<cranix::SynaptaRootScene>(
        cranix::SynaptaSceneFactory::fromXML(bix->rootSceneNode(), bix));
    stage->addChild(root->view());
    EXPECT_FALSE(utils::KeyboardUtils::isInitialised());
    root->prepare();
    EXPECT_TRUE(utils::KeyboardUtils::isInitialised());
}

}  // namespace
}  // namespace apptest
