/*
 * Checks how an application scene completes the navigation elements its view sends. One without a
 * usable id is replaced by the global element of the same signal, while one with an id is followed
 * as written. The tests start the shared shell hub at "titles", send an element from its view and
 * ask which scene is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/BixNunaBaseScene.h"
#include "app/scene/ShellSceneFixture.h"

namespace apptest {
namespace {

class BixNunaBaseSceneTest : public ShellSceneFixture {};

TEST_F(BixNunaBaseSceneTest, AnElementWithoutTargetTakesTheGlobalElementOfItsSignal) {
    // The three forms of a missing target: no id, an empty id and the text "null".
    for (const std::string element : {R"(<navigation signal="home"/>)", R"(<navigation signal="home" id=""/>)",
                                      R"(<navigation signal="home" id="null"/>)"}) {
        start("titles");
        navigateFrom("titles", element);
        EXPECT_EQ(current(), "hub_scene") << element;
        // Each round starts a new shell, so the scenes are destroyed first and then the
        // configuration they were built with.
        root->destroy();
        root.reset();
        bix->destroy();
    }
}

TEST_F(BixNunaBaseSceneTest, AGlobalModalElementKeepsItsModalAttribute) {
    start("titles");
    navigateFrom("titles", R"(<navigation signal="help"/>)");
    EXPECT_EQ(current(), "help");
    // The sent element says nothing of modal; the value comes from localUI and leaves "titles"
    // paused beneath the overlay.
    EXPECT_FALSE(sceneNamed("titles")->updateEnabled());
}

TEST_F(BixNunaBaseSceneTest, AnElementWithATargetIsNotReplaced) {
    start("titles");
    navigateFrom("titles", R"(<navigation signal="home" id="game"/>)");
    EXPECT_EQ(current(), "game");
}

TEST_F(BixNunaBaseSceneTest, AnElementWithoutTargetOrGlobalElementIsIgnoredQuietly) {
    start("titles");
    capture.clear();
    EXPECT_NO_THROW(navigateFrom("titles", R"(<navigation signal="nowhere"/>)"));
    EXPECT_EQ(current(), "titles");
    EXPECT_EQ(sceneNamed("titles")->state(), cranix::SceneStates::STATE_ACTIVATED);
}

TEST_F(BixNunaBaseSceneTest, DestroyLogsSceneDestroyWithTheSceneID) {
    start("titles");
    capture.clear();
    sceneNamed("titles")->destroy();
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_NE(capture.lines().front().find("Scene Destroy titles"), std::string::npos) << capture.lines().front();
}

TEST_F(BixNunaBaseSceneTest, ConfigurationAndViewAccessors) {
    start("titles");
    const auto titles = std::dynamic_pointer_cast<app::BixNunaBaseScene>(sceneNamed("titles"));
    EXPECT_EQ(titles->bixnunaConfig(), bix);
    ASSERT_EQ(titles->drawable(), viewOf("titles"));
    titles->setVisible(false);
    EXPECT_FALSE(viewOf("titles")->visible());
}

}  // namespace
}  // namespace apptest
