/*
 * Checks a clip that waits, plays its frames once and then rests, with both times taken from its
 * instance name. Two things drive it: timers on the manual clock move it from waiting to playing,
 * and update calls step its frames and send it back to waiting. The tests advance these separately
 * to show which of the two causes each change.
 */
#include "app/view/UpdatebleIncidental.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view/IncidentalFixture.h"

namespace apptest {
namespace {

using app::UpdatebleIncidental;

TEST(UpdatebleIncidentalName, FirstDelayAndIntervalAreTheLeadingDigitsOfParts1And2) {
    struct Row {
        const char* name;
        int64_t delay, interval;
    };
    // Parts are split at underscores and part 0 is the name. In "bee_12ms_x" part 1 gives 12 and
    // part 2, with no leading digit, gives 0; "-5" also gives 0, as the sign is not a digit. A
    // number too large is held at 2147483647.
    const std::vector<Row> rows = {
        {"bee_2000_5000", 2000, 5000}, {"bee", 0, 0},        {"bee_12ms_x", 12, 0},
        {"bee__300", 0, 300},          {"a_1_2_3", 1, 2},    {"bee_-5_7", 0, 7},
        {"bee_99999999999999999999_1", 2147483647, 1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(UpdatebleIncidental::namePart(row.name, 1), row.delay) << row.name;
        EXPECT_EQ(UpdatebleIncidental::namePart(row.name, 2), row.interval) << row.name;
    }
}

class UpdatebleIncidentalTest : public ::testing::Test {
protected:
    // Declared before the clip, so it is constructed first and destroyed last.
    runtime::ManualContext clock;
    std::shared_ptr<runtime::MovieClip> bee = clipIn(*incidentalAssets()->getClip("GameSkin"), "bee_2000_5000");
};

TEST_F(UpdatebleIncidentalTest, WaitsTheFirstDelayPlaysEachFrameOnceThenRestsForTheInterval) {
    // Moved off frame 1 so that the rewind done by create can be seen.
    bee->gotoAndStop(2);
    const auto incidental = UpdatebleIncidental::create(bee);
    EXPECT_EQ(bee->currentFrame(), 1);
    incidental->update();
    EXPECT_EQ(bee->currentFrame(), 1);

    clock.advance(1999);
    EXPECT_EQ(incidental->state(), UpdatebleIncidental::STATE_WAITING);
    clock.advance(1);
    EXPECT_EQ(incidental->state(), UpdatebleIncidental::STATE_PLAYING);

    std::vector<int> frames;
    for (int step = 0; step < 4; ++step) {
        incidental->update();
        frames.push_back(bee->currentFrame());
    }
    // Updates one and two show frames 2 and 3. The third finds the last frame, rewinds and starts
    // the rest; the fourth comes during the rest and changes nothing.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 1}));
    EXPECT_EQ(incidental->state(), UpdatebleIncidental::STATE_WAITING);
    EXPECT_FALSE(bee->isPlaying());

    clock.advance(4999);
    EXPECT_EQ(incidental->state(), UpdatebleIncidental::STATE_WAITING);
    clock.advance(1);
    EXPECT_EQ(incidental->state(), UpdatebleIncidental::STATE_PLAYING);
    incidental->update();
    EXPECT_EQ(bee->currentFrame(), 2);
}

TEST_F(UpdatebleIncidentalTest, ATimerEndingWithoutUpdatesOnlyPutsTheClipOnFrame1Playing) {
    const auto incidental = UpdatebleIncidental::create(bee);
    // Far more than the 2000 and 5000 ms of one cycle, yet no rest begins, because only an update
    // can find the last frame.
    clock.advance(60000);
    EXPECT_EQ(incidental->state(), UpdatebleIncidental::STATE_PLAYING);
    EXPECT_EQ(bee->currentFrame(), 1);
}

TEST_F(UpdatebleIncidentalTest, DestroyCancelsThePendingTimer) {
    const auto pendingBefore = runtime::Context::current().scheduler().size();
    const auto incidental = UpdatebleIncidental::create(bee);
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pendingBefore + 1);
    incidental->destroy();
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pendingBefore);
    // Past the 2000 ms delay, so a timer still pending would have switched the state to playing.
    clock.advance(3000);
    EXPECT_EQ(incidental->state(), UpdatebleIncidental::STATE_WAITING);
    EXPECT_EQ(bee->currentFrame(), 1);
}

}  // namespace
}  // namespace apptest
