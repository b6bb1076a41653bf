/*
 * Drives the application headless through AppHarness to check the harness itself. A replay runs a
 * fixture script with a given seed and returns its failed checks as text, so an empty list means
 * success. The other tests compare random draws after seeded replays and press the play button by
 * touch and by mouse.
 */
#include <gtest/gtest.h>

#include "AppHarness.h"

namespace apptest {
namespace {

// Logical point of the title's play button.
constexpr double kPlayX = 360, kPlayY = 256;

// Stops at the first frame off the splash, after 125 frames at most. A failed ASSERT returns only
// from this helper, so the calling test carries on.
void toTheTitle(AppHarness& app) {
    for (int i = 0; i < 125 && app.currentSceneID() == "splash_scene"; ++i) app.frames(1);
    ASSERT_EQ(app.currentSceneID(), "title_main");
}

TEST(AppHarness, ACommittedScriptReplaysToTheHubAndAFailedCheckIsReported) {
    AppHarness app;
    EXPECT_EQ(app.replay(AppHarness::fixture("replay/splash-to-hub.txt"), 5), std::vector<std::string>{});
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
    EXPECT_EQ(app.replay("wait 1\nexpect-scene title_main\n", 5),
              std::vector<std::string>{"frame 1: title_main is not showing"});
}

TEST(AppHarness, OneSeedReplaysOneRun) {
    auto drawsAfter = [](uint64_t seed) {
        AppHarness app;
        app.replay(AppHarness::fixture("replay/splash-to-hub.txt"), seed);
        // Two draws taken after the replay depend on the seed and on how many draws the run made.
        auto& random = app.context.context().random();
        return std::vector<double>{random.next(), random.next()};
    };
    EXPECT_EQ(drawsAfter(3), drawsAfter(3));
    EXPECT_NE(drawsAfter(3), drawsAfter(4));
}

TEST(AppHarness, AFingerAndTheMouseEachPressAButtonOnce) {
    for (bool byMouse : {false, true}) {
        AppHarness app;
        toTheTitle(app);
        if (byMouse) {
            app.mouse(AppHarness::Phase::Down, kPlayX, kPlayY);
            app.mouse(AppHarness::Phase::Up, kPlayX, kPlayY);
        } else {
            app.finger(7, AppHarness::Phase::Down, kPlayX, kPlayY);
            app.finger(7, AppHarness::Phase::Up, kPlayX, kPlayY);
        }
        app.frames(1);
        EXPECT_EQ(app.currentSceneID(), "hub_scene") << (byMouse ? "mouse" : "finger");
    }
}

}  // namespace
}  // namespace apptest
