/*
 * Checks the life cycle of a display object that is created on reaching the stage and destroyed on
 * leaving it, and whose subscriptions last just as long. A counting subclass records both hooks
 * and subscribes to a separate dispatcher in create(), so pinging that dispatcher shows how many
 * subscriptions are alive. The last test covers stepping a timeline backwards, which is driven by
 * the stage's frame events.
 */
#include "app/view/scroller_game/physics_utils/Entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Timeline.h"

namespace app {
namespace {

using runtime::Event;

// Each ping adds one entry to heard for each live subscription made in create(), so a listener
// left over from an earlier life would show as a second entry.
class CountingEntity : public Entity {
public:
    int creates = 0, destroys = 0;
    std::vector<int> heard;
    // Kept off the stage and owned here, so it stays alive across lives and could still reach a
    // listener that was not removed.
    std::shared_ptr<runtime::Sprite> source = std::make_shared<runtime::Sprite>();

protected:
    void create() override {
        ++creates;
        listenWhileVisible(*source, "ping", [this](Event&) { heard.push_back(-1); });
    }
    void destroy() override { ++destroys; }
};

struct EntityTest : testing::Test {
    runtime::ManualContext context;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<CountingEntity> entity = std::make_shared<CountingEntity>();

    void ping() {
        Event e("ping");
        entity->source->dispatchEvent(e);
    }
};

TEST_F(EntityTest, EachArrivalCreatesAndEachDepartureDestroysDroppingTheSubscriptions) {
    stage->addChild(entity);
    stage->removeChild(entity);
    stage->addChild(entity);
    EXPECT_EQ(entity->creates, 2);
    EXPECT_EQ(entity->destroys, 1);
    ping();
    EXPECT_EQ(entity->heard.size(), 1u);  // the first life's listener did not survive
    stage->removeChild(entity);
    EXPECT_FALSE(entity->created);
    EXPECT_TRUE(entity->listeningTo.isEmpty());
    ping();
    EXPECT_EQ(entity->heard.size(), 1u);
    entity->ensureDestroyed();  // a second destroy changes nothing
    // Two departures, two destroys: the extra call found the entity already destroyed.
    EXPECT_EQ(entity->destroys, 2);
}

TEST_F(EntityTest, DisabledEntityIsNeitherCreatedNorDestroyed) {
    entity->disabled = true;
    stage->addChild(entity);
    EXPECT_EQ(entity->creates, 0);
    stage->removeChild(entity);
    entity->disabled = false;
    stage->addChild(entity);
    // Disabled after creation, so the departure skips destroy() and created stays true, as the
    // last checks show.
    entity->disabled = true;
    stage->removeChild(entity);
    EXPECT_EQ(entity->creates, 1);
    EXPECT_EQ(entity->destroys, 0);
    EXPECT_TRUE(entity->created);
}

TEST_F(EntityTest, ListenNTimesCallsWithTheIndexThenStops) {
    stage->addChild(entity);
    std::vector<int> indices;
    auto counted = [&](Event&, int index) { indices.push_back(index); };
    entity->listenNTimesWhileVisible(3, *entity->source, "ping", counted);
    // A count of zero subscribes nothing and returns an empty key.
    EXPECT_EQ(entity->listenNTimesWhileVisible(0, *entity->source, "ping", counted), runtime::ListenerKey());
    int once = 0;
    entity->listenOnceWhileVisible(*entity->source, "ping", [&](Event&) { ++once; });
    for (int i = 0; i < 5; ++i) ping();
    // Five pings were sent, but the counted listener ended itself after the third.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(entity->heard.size(), 5u);  // the create() listener goes on
}

TEST_F(EntityTest, StopListeningAndRemoveAllListenersEndEachSubscriptionOnce) {
    stage->addChild(entity);
    int calls = 0;
    auto key = entity->listenWhileVisible(*entity->source, "ping", [&](Event&) { ++calls; });
    entity->listenWhileVisible(*entity->source, "pong", [&](Event&) { ++calls; }, true);
    entity->stopListening(*entity->source, "ping", key);
    ping();
    EXPECT_EQ(calls, 0);
    // The key ended one subscription; the one from create(), on the same dispatcher and event,
    // still heard the ping.
    EXPECT_EQ(entity->heard.size(), 1u);
    entity->removeAllListeners();
    EXPECT_TRUE(entity->listeningTo.isEmpty());
    // The subscription made in create() is gone as well, not just those added by the test.
    EXPECT_FALSE(entity->source->hasEventListener("ping"));
}

TEST_F(EntityTest, SubscriptionOnADispatcherThatIsGoneIsSkipped) {
    stage->addChild(entity);
    auto other = std::make_shared<runtime::Sprite>();
    entity->listenWhileVisible(*other, "x", [](Event&) {});
    // Frees the dispatcher while the entity still has the subscription on record.
    other.reset();
    stage->removeChild(entity);  // ends the subscription without touching the freed dispatcher
    EXPECT_TRUE(entity->listeningTo.isEmpty());
}

TEST_F(EntityTest, PlayReverseStepsBackFromTheFirstFrameToTheLastUntilPlayOrStop) {
    entity->setTimeline(std::make_shared<runtime::Timeline>(4));
    stage->addChild(entity);
    // Starts on the first frame, so the first step back has to wrap to frame 4.
    entity->gotoAndStop(1);
    entity->playReverse();
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        stage->dispatchEnterFrame();
        frames.push_back(entity->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 3, 2, 1, 4}));
    entity->stop();
    stage->dispatchEnterFrame();
    EXPECT_EQ(entity->currentFrame(), 4);
    entity->playReverse();
    entity->play();
    EXPECT_TRUE(entity->isPlaying());
    stage->dispatchEnterFrame();
    // Still 4: play() ended the backward stepping, which would have given 3, and this frame event
    // alone does not move the timeline forward.
    EXPECT_EQ(entity->currentFrame(), 4);
}

}  // namespace
}  // namespace app
