/*
 * Drives the playback manager on a simulated clock and compares the exact order of its notifiers
 * and callbacks. Collections are declared under their ids, a request draws an item, and advancing
 * the bench lets sounds end, which leads to the next item or to completion and the callback. The
 * cases differ in how a request ends: by itself, by interruption, by a stop with or without a
 * fade, by a failed sound or by destruction. Effects and music run on their own sub-channels and
 * leave the event log empty.
 */
#include "cranix/audio/AudioPlaybackManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "utils/sound/SoundBench.h"

namespace {

using cranix::AudioCollection;
using cranix::AudioFilter;
using cranix::AudioPlaybackManager;
using soundtest::SoundBench;
using utils::SoundClass;
using SM = utils::SoundManager;
using Events = std::vector<std::string>;
using CollectionPtr = AudioPlaybackManager::CollectionPtr;

// Sub-channel names are the view's id with the global channel name put straight behind it. The
// tests use them to look at the same channels as a manager created with VIEW.
const std::string VIEW = "game:mainView";
const std::string VOX = VIEW + SM::CHANNEL_VOX;
const std::string SFX = VIEW + SM::CHANNEL_SFX;
const std::string MUSIC = VIEW + SM::CHANNEL_MUSIC;

// Linear selection makes the draw predictable, since items come in the order given here. A node
// without items serves as a leaf, and its id is then the reference of the sound to play.
CollectionPtr node(const std::string& id, std::vector<CollectionPtr> items = {},
                   const std::string& sequence = AudioCollection::SEQUENCE_MODE_SINGLE) {
    auto c = std::make_shared<AudioCollection>(id);
    c->setSelectionMode(AudioCollection::SELECTION_MODE_LINEAR);
    c->setSequenceMode(sequence);
    for (auto& item : items) c->addItem(item);
    return c;
}

// A leaf that can be drawn only when the filter passed with the request matches this text.
CollectionPtr filtered(const std::string& id, const std::string& filter) {
    auto c = node(id);
    c->setFilter(filter);
    return c;
}

// Sounds of 100 ms ("long": 1000 ms) and a manager on the view's
// sub-channels whose notifiers and callbacks are written to `events`.
class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() {
        for (const char* id : {"x", "y", "a1", "a2", "g1", "g2", "b"})
            SM::quickRegisterSound(id, SoundClass{"tone_100"});
        SM::quickRegisterSound("long", SoundClass{"tone_1000"});
        record(manager);
    }

    // Turns each notification into one line made of the notifier's name and the collection's id.
    // All notifiers and callbacks share one list, so comparing it checks their order relative to
    // each other as well.
    void record(const std::shared_ptr<AudioPlaybackManager>& m) {
        auto add = [this](AudioPlaybackManager::Notifier& notifier, std::string name) {
            notifier.add([this, name](const CollectionPtr& c) { events.push_back(name + " " + c->id()); });
        };
        add(m->collectionBegin, "collectionBegin");
        add(m->soundBegin, "soundBegin");
        add(m->soundInterrupted, "soundInterrupted");
        add(m->soundComplete, "soundComplete");
        add(m->collectionComplete, "collectionComplete");
    }

    AudioPlaybackManager::Callback callback(const std::string& name) {
        return [this, name] { events.push_back("callback " + name); };
    }

    // Registers a collection under its own id, which is the id that later play requests use.
    void declare(const CollectionPtr& c) { manager->registerCollection(c->id(), c); }

    // Hands out the log and leaves it empty, so the next expectation covers just what happened
    // since this call.
    Events take() { return std::exchange(events, {}); }

    // Has to stay ahead of the manager: members are built in this order and torn down in reverse,
    // so the bench is up when the manager is created and still there when the fixture lets go of
    // it.
    SoundBench bench;
    std::shared_ptr<AudioPlaybackManager> manager = std::make_shared<AudioPlaybackManager>(VIEW);
    Events events;
};

TEST_F(PlaybackTest, AFreeChannelPlaysTheDrawnItemAndCallsBackWhenItEnds) {
    declare(node("intro", {node("x")}));
    manager->playIntroVox(false, callback("intro"));
    EXPECT_EQ(take(), (Events{"collectionBegin intro", "soundBegin x"}));
    EXPECT_EQ(SM::getChannelActiveSoundCount(VOX), 1);
    EXPECT_EQ(manager->lastPlayedSound()->id(), "x");
    bench.advance(100);
    EXPECT_EQ(take(), (Events{"soundComplete x", "collectionComplete intro", "callback intro"}));
    // The record of the last played sound lasts as long as the sound does and is cleared on
    // completion.
    EXPECT_EQ(manager->lastPlayedSound(), nullptr);
}

TEST_F(PlaybackTest, AGroupPlaysItsItemsAndNestedGroupsInTurn) {
    auto g = node("G", {node("g1"), node("g2")}, AudioCollection::SEQUENCE_MODE_GROUP);
    declare(g);
    declare(node("A", {node("a1"), g, node("a2")}, AudioCollection::SEQUENCE_MODE_GROUP));
    manager->playVox("A", false, callback("A"));
    // Four leaves of 100 ms follow one another, 400 ms in all, so a single advance covers the
    // whole group. The nested G begins and completes between a1 and a2, and the request's callback
    // waits for the outer group.
    bench.advance(1000);
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin a1", "soundComplete a1", "collectionBegin G",
                              "soundBegin g1", "soundComplete g1", "soundBegin g2", "soundComplete g2",
                              "collectionComplete G", "soundBegin a2", "soundComplete a2", "collectionComplete A",
                              "callback A"}));
}

TEST_F(PlaybackTest, AnInterruptingRequestCutsTheVoiceOverWhoseCallbackNeverRuns) {
    declare(node("A", {node("long")}));
    declare(node("B", {node("b")}));
    manager->playVox("A", false, callback("A"));
    bench.advance(500);
    take();
    // Cutting A announces the interrupted leaf before B begins. A gets neither a
    // collectionComplete nor its callback, so code that waits on a callback must not count on it
    // once another request may interrupt.
    manager->playVox("B", true, callback("B"));
    EXPECT_EQ(take(), (Events{"soundInterrupted long", "collectionBegin B", "soundBegin b"}));
    EXPECT_EQ(bench.log.lines(), Events{"[LOG]\t\t   >>> SOUND INTERRUPTED: [object AudioCollection]"});
    bench.advance(1000);
    EXPECT_EQ(take(), (Events{"soundComplete b", "collectionComplete B", "callback B"}));
}

TEST_F(PlaybackTest, ARequestWhileBusyIsDroppedAndNeverCallsBack) {
    declare(node("A", {node("long")}));
    declare(node("timeout", {node("b")}));
    manager->playVox("A");
    manager->playTimeoutVox(false, callback("timeout"));
    // Repeats the request on a paused channel. A channel paused in the middle of a sound still
    // counts as busy, so this request is dropped like the one before; neither is queued for later.
    manager->pause();
    manager->playTimeoutVox(false, callback("timeout"));
    manager->unpause();
    bench.advance(2000);
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin long", "soundComplete long", "collectionComplete A"}));
}

TEST_F(PlaybackTest, AnUndeclaredIdCallsBackAtOnceAndAnInterruptStillCuts) {
    declare(node("A", {node("long")}));
    // With no collection under this id there is nothing to wait for, so the callback runs inside
    // the call.
    manager->playVox("nothing", false, callback("free"));
    EXPECT_EQ(take(), (Events{"callback free"}));
    manager->playVox("A", false, callback("A"));
    // The interrupt is carried out even though the id leads to nothing: the long sound is cut
    // first, then the new callback runs, and the channel is left free.
    manager->playVox("nothing", true, callback("cut"));
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin long", "soundInterrupted long", "callback cut"}));
    EXPECT_TRUE(SM::isChannelAvailable(VOX));
    bench.advance(2000);
    EXPECT_TRUE(take().empty());
}

TEST_F(PlaybackTest, NoItemPassingTheFilterCallsBackAtOnce) {
    declare(node("correct", {filtered("x", "k:1")}));
    auto filter = std::make_shared<AudioFilter>();
    filter->setTest("k", 2);
    // With k at 2 the item's k:1 fails and nothing can be drawn. The collection still announces
    // its begin and completion, and the callback runs within the call.
    manager->playCorrectVox(false, callback("correct"), filter);
    EXPECT_EQ(take(), (Events{"collectionBegin correct", "collectionComplete correct", "callback correct"}));
    filter->setTest("k", 1);
    manager->playCorrectVox(false, callback("correct"), filter);
    EXPECT_EQ(take(), (Events{"collectionBegin correct", "soundBegin x"}));
}

TEST_F(PlaybackTest, AGroupEndsWhenItsFilterNoLongerMatchesBetweenItems) {
    declare(node("G", {filtered("x", "k:1"), filtered("y", "k:1")}, AudioCollection::SEQUENCE_MODE_GROUP));
    auto filter = std::make_shared<AudioFilter>();
    filter->setTest("k", 1);
    manager->playVox("G", false, callback("G"), filter);
    // The filter is shared with the running request and consulted again before the next item.
    // Changing k from 1 to 2 while x plays makes y fail, so the group completes after x instead of
    // going on.
    filter->setTest("k", 2);
    bench.advance(1000);
    EXPECT_EQ(take(), (Events{"collectionBegin G", "soundBegin x", "soundComplete x", "collectionComplete G",
                              "callback G"}));
}

TEST_F(PlaybackTest, AVoiceOverStoppedAtOnceNeverCallsBack) {
    declare(node("A", {node("long")}));
    manager->playVox("A", false, callback("A"));
    // A stop without a fade is silent in the log: no soundInterrupted, no completion and no
    // callback. An interrupting request, in contrast, does announce the cut.
    manager->stopVox();
    bench.advance(2000);
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin long"}));
}

TEST_F(PlaybackTest, AFadedVoiceOverThatReachesItsEndCallsBack) {
    declare(node("A", {node("long")}));
    declare(node("B", {node("long")}));
    manager->playVox("A", false, callback("A"));
    manager->stopVox(0.3);  // the fade ends long before the sound would
    bench.advance(2000);
    manager->playVox("B", false, callback("B"));
    // After 800 of 1000 ms the sound has 200 ms left, less than the 300 ms fade that follows. It
    // reaches its natural end first, and so completion and callback still run, unlike in the first
    // round, where the fade was over at 300 ms.
    bench.advance(800);
    manager->stopVox(0.3);  // the sound ends while fading
    // The channel is free as soon as the fade starts, although the sound can still be heard.
    EXPECT_TRUE(SM::isChannelAvailable(VOX));
    bench.advance(1000);
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin long", "collectionBegin B", "soundBegin long",
                              "soundComplete long", "collectionComplete B", "callback B"}));
}

TEST_F(PlaybackTest, AStoppedCollectionStaysBelowANewOneAndGoesOnUnannouncedWhenAskedAgain) {
    declare(node("A", {node("x"), node("y")}));
    declare(node("B", {node("b")}));
    manager->playVox("A", false, callback("A"));
    // Stopping does not rewind A. Its position after x is kept, while the callback of this first
    // request is lost.
    manager->stopVox();
    manager->playVox("B", false, callback("B"));
    bench.advance(100);
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin x", "collectionBegin B", "soundBegin b",
                              "soundComplete b", "collectionComplete B", "callback B"}));
    // A goes on with y, without a second collectionBegin because it was never completed or
    // interrupted. The callback that runs at the end belongs to this request.
    manager->playVox("A", false, callback("A again"));
    bench.advance(100);
    EXPECT_EQ(take(), (Events{"soundBegin y", "soundComplete y", "collectionComplete A", "callback A again"}));
}

TEST_F(PlaybackTest, AnInterruptedLinearCollectionStartsAgainFromItsFirstItem) {
    declare(node("A", {node("x"), node("y")}));
    declare(node("B", {node("b")}));
    manager->playVox("A");
    // Unlike a plain stop, an interruption resets A, so the next request announces it again and
    // starts with x instead of going on with y.
    manager->playVox("B", true);
    bench.advance(100);
    take();
    manager->playVox("A");
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin x"}));
}

TEST_F(PlaybackTest, ALeafThatCannotSoundAnnouncesItsBeginAndNeverCallsBack) {
    // No sound is registered under this id. The leaf is announced before the attempt to play it,
    // which is why a soundBegin can appear without any sound or completion to follow.
    declare(node("A", {node("missing")}));
    declare(node("B", {node("x")}));
    manager->playVox("A", false, callback("A"));
    EXPECT_TRUE(bench.log.contains("*** SOUND MANGER WARNING *** failed attempt to play sound with reference: missing"));
    EXPECT_TRUE(SM::isChannelAvailable(VOX));
    // The second failure comes from the device: x is registered, but one play is refused. The
    // result is the same, with the begin announced and no completion, however far the clock moves.
    bench.audio.device().refuseNextPlays(1);
    manager->playVox("B", false, callback("B"));
    bench.advance(1000);
    EXPECT_EQ(take(),
              (Events{"collectionBegin A", "soundBegin missing", "collectionBegin B", "soundBegin x"}));
    EXPECT_EQ(manager->lastPlayedSound(), nullptr);
}

TEST_F(PlaybackTest, AnOlderFadingVoiceOverDoesNotWipeTheRecordOfANewerOne) {
    declare(node("A", {node("x")}));
    declare(node("B", {node("long")}));
    manager->playVox("A", false, callback("A"));
    // Leaves x 50 ms to play, which is shorter than the 300 ms fade, so its completion arrives
    // after B has started.
    bench.advance(50);
    manager->stopVox(0.3);
    manager->playVox("B");
    bench.advance(100);  // x ends while fading
    // The late end of x is reported as soundComplete, but it must leave the record of the newer
    // sound alone. A's collection does not complete and its callback does not run.
    ASSERT_TRUE(manager->lastPlayedSound());
    EXPECT_EQ(manager->lastPlayedSound()->id(), "long");
    manager->stopVox();
    EXPECT_FALSE(SM::isChannelBusy(VOX));
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin x", "collectionBegin B", "soundBegin long",
                              "soundComplete x"}));
}

TEST_F(PlaybackTest, TheProcessorChoosesTheSoundOfAVoiceOverLeaf) {
    struct Alias : cranix::IAudioCollectionIDProcessor {
        // No sound is registered as "alias", so if x plays, its reference can only have come from
        // this processor.
        std::string processCollectionID(const CollectionPtr& c) override { return c->id() == "alias" ? "x" : ""; }
    };
    declare(node("A", {node("alias")}));
    manager->setVoxCollectionProcessor(std::make_shared<Alias>());
    manager->playVox("A");
    EXPECT_EQ(manager->lastPlayedSound()->id(), "x");
}

TEST_F(PlaybackTest, EffectsPlayOnTheEffectsSubChannelWithoutNotifiers) {
    auto nested = node("nested", {node("y")});
    declare(nested);
    declare(node("sfx", {node("x"), nested}));
    manager->playSFX("sfx");
    // The linear position carries over between requests: the first draws x and the second reaches
    // y through the nested collection. The undeclared id that follows plays nothing.
    manager->playSFX("sfx");
    manager->playSFX("undeclared");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("x", SFX), 1);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("y", SFX), 1);
    // An explicit channel overrides the view's sub-channel. stopSfx then empties the sub-channel
    // and leaves this sound on the global one playing.
    manager->playSFX("sfx", {}, SM::CHANNEL_SFX);
    EXPECT_EQ(SM::getChannelActiveSoundCount(SM::CHANNEL_SFX), 1);
    manager->stopSfx();
    EXPECT_EQ(SM::getChannelActiveSoundCount(SFX), 0);
    EXPECT_EQ(SM::getChannelActiveSoundCount(SM::CHANNEL_SFX), 1);
    EXPECT_TRUE(take().empty());
}

TEST_F(PlaybackTest, StoppingEffectsByRefReachesLeafIdsOnEveryChannel) {
    declare(node("sfx", {node("x")}));
    manager->playSFX("sfx");
    SM::playSoundOnChannel("x", SM::CHANNEL_SFX);
    // This takes a sound reference, not a collection id. Nothing plays under the reference sfx, so
    // both x sounds go on.
    manager->stopSfxWithRef("sfx");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("x"), 2);
    int stopped = 0;
    // The leaf id reaches x on the sub-channel and on the global channel. The callback runs once
    // for the whole call, not once for each of the two sounds.
    manager->stopSfxWithRef("x", 0, [&] { ++stopped; });
    EXPECT_EQ(SM::countSoundsPlayingWithRef("x"), 0);
    EXPECT_EQ(stopped, 1);
}

TEST_F(PlaybackTest, TwoMusicRequestsSoundTogetherAndStopMusicFadesBoth) {
    SM::quickRegisterSound("tune", SoundClass{"tone_20000"});
    declare(node("music", {node("tune")}));
    manager->playMusic();
    manager->playMusic();
    EXPECT_EQ(SM::countSoundsPlayingWithRef("tune", MUSIC), 2);
    // Called without a duration, this still fades. The channel counts no active sounds at once,
    // but the device goes on playing both tunes: two are left after 400 ms and none after 600 ms.
    manager->stopMusic();
    EXPECT_EQ(SM::getChannelActiveSoundCount(MUSIC), 0);
    bench.advance(400);
    EXPECT_EQ(bench.numPlaying(), 2u);
    bench.advance(200);
    EXPECT_EQ(bench.numPlaying(), 0u);
    EXPECT_TRUE(take().empty());
}

TEST_F(PlaybackTest, APausedVoiceOverCompletesOnceAfterUnpause) {
    declare(node("A", {node("long")}));
    manager->playVox("A", false, callback("A"));
    bench.advance(500);
    manager->pause();
    EXPECT_TRUE(SM::channelIsPaused(VOX));
    bench.advance(2000);
    manager->unpause();
    // The 2000 ms spent paused do not count. The sound had played 500 of its 1000 ms, so 499 more
    // leave it just short of its end and the next one completes it.
    bench.advance(499);
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin long"}));
    bench.advance(1);
    EXPECT_EQ(take(), (Events{"soundComplete long", "collectionComplete A", "callback A"}));
    bench.advance(2000);
    EXPECT_TRUE(take().empty());
}

TEST_F(PlaybackTest, StopAllSoundsFreesTheVoiceOverChannelAtOnce) {
    declare(node("A", {node("long")}));
    declare(node("B", {node("x")}));
    manager->playVox("A");
    manager->stopAllSounds();
    // The channel has to be free straight away, since the next request does not interrupt and
    // would be dropped on a busy one.
    EXPECT_TRUE(SM::isChannelAvailable(VOX));
    manager->playVox("B");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("x", VOX), 1);
}

TEST_F(PlaybackTest, DestroyStopsTheSubChannelsAndLaterCompletionsRunNothing) {
    declare(node("A", {node("long")}));
    declare(node("B", {node("long")}));
    manager->playVox("A", false, callback("A"));
    bench.advance(900);
    manager->stopVox(0.3);  // ends by itself 100 ms after the manager is gone
    auto other = std::make_shared<AudioPlaybackManager>("other:mainView");
    // Both managers hold the same collection object under B, so the check below also shows that
    // destroying one manager does not stop a voice-over that the other started from it.
    other->registerCollection("B", manager->voxCollections().at("B"));
    other->playVox("B");
    manager->playSFX("B");
    // Must end the fading A and the effect B, although the fading sound no longer occupies its
    // channel. A's natural end falls within the later advance and must not reach a notifier or
    // callback.
    manager->destroy();
    manager.reset();
    EXPECT_FALSE(SM::registeredChannel(VOX));
    EXPECT_FALSE(SM::registeredChannel(SFX));
    EXPECT_TRUE(SM::registeredChannel(SM::CHANNEL_VOX));
    EXPECT_EQ(SM::countSoundsPlayingWithRef("long"), 1);  // the other view's voice-over plays on
    bench.advance(1000);
    EXPECT_EQ(take(), (Events{"collectionBegin A", "soundBegin long"}));
}

TEST_F(PlaybackTest, ListenersThatDestroyTheManagerEndTheRequest) {
    declare(node("A", {node("x")}));
    manager->collectionBegin.add([this](const CollectionPtr&) {
        manager->destroy();
        manager.reset();
    });
    // The listener resets the fixture's pointer in the middle of playVox. This second owner keeps
    // the manager alive until the call returns.
    auto kept = manager;
    kept->playVox("A", false, callback("A"));
    // The request has to notice after collectionBegin that the manager was destroyed, and must go
    // no further: no sound starts and the callback is not run.
    EXPECT_EQ(SM::globalSoundBuffer().size(), 0u);
    EXPECT_EQ(take(), (Events{"collectionBegin A"}));
}

TEST_F(PlaybackTest, ADifferentCollectionUnderATakenIdIsAnError) {
    auto a = node("A", {node("x")});
    declare(a);
    // Registering the same object again is accepted. It is a different object under the same id
    // that throws, and the first one then stays in place.
    EXPECT_NO_THROW(declare(a));
    try {
        declare(node("A", {node("y")}));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "AudioPlaybackManager : registerCollection : duplicate collection id : A");
    }
    EXPECT_EQ(manager->voxCollections().at("A"), a);
}

TEST(AudioPlaybackManagerTest, WithoutSubChannelIdItPlaysOnTheGlobalChannelsAndKeepsThem) {
    SoundBench bench;
    SM::quickRegisterSound("x", SoundClass{"tone_100"});
    auto manager = std::make_shared<AudioPlaybackManager>();
    manager->registerCollection("intro", node("intro", {node("x")}));
    // Pausing an idle channel does not make it busy: the request below still gets its sound onto
    // the channel.
    manager->pause();
    manager->playIntroVox();
    EXPECT_EQ(SM::getChannelActiveSoundCount(SM::CHANNEL_VOX), 1);
    manager->unpause();
    manager->destroy();
    // The global channels may serve other users as well, so destroying a manager that works on
    // them leaves them registered.
    EXPECT_TRUE(SM::registeredChannel(SM::CHANNEL_VOX));
    EXPECT_TRUE(SM::registeredChannel(SM::CHANNEL_MUSIC));
}

}  // namespace
