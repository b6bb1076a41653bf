/*
 * Checks the sound manager as a whole: registered sounds are played on named channels, and volume,
 * mute, pause, lock and stop act on a channel or on the master. A play passes from the sound's
 * factory to an instance, which stands in both its channel's list and a global buffer until it
 * ends or is stopped. The manager's state is static and shared by the tests; the fixture's bench
 * resets it when a test ends. Time and audio are virtual, so fades, queues and completions are
 * checked to the millisecond, and several tests compare exact log or error texts.
 */
#include "utils/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "SoundBench.h"
#include "runtime/audio/AudioSystem.h"
#include "utils/sound/CollectionSoundFactory.h"

namespace {

using soundtest::EventLog;
using soundtest::SoundBench;
using utils::SoundClass;
using utils::SoundEvent;
using SM = utils::SoundManager;

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // The class names are resolved by the bench to tones of 100, 1000 and 20000 ms. The bench
        // is a member, so its resolver is in place before this body runs.
        SM::quickRegisterSound("short", SoundClass{"tone_100"});
        SM::quickRegisterSound("voice", SoundClass{"tone_1000"});
        SM::quickRegisterSound("music", SoundClass{"tone_20000"});
    }

    runtime::SoundTransform master() { return bench.audio.system().masterTransform(); }

    SoundBench bench;
    int callbacks = 0;
    // Counts into the fixture and is handed over as a completion or a stop callback; where a test
    // uses it for both, the total tells which of them ran.
    std::function<void()> count = [this] { ++callbacks; };
};

TEST_F(SoundManagerTest, GlobalChannelsAppearAtFirstUseAndUnknownIdsFallBackToTheDefault) {
    // Asking for a channel does not create it; the play on the next line does.
    EXPECT_FALSE(SM::registeredChannel(SM::CHANNEL_SFX));
    auto click = SM::playSoundOnChannel("short", SM::CHANNEL_SFX);
    ASSERT_TRUE(click);
    EXPECT_TRUE(SM::isChannelBusy(SM::CHANNEL_SFX));
    EXPECT_FALSE(SM::registeredChannel("nowhere"));
    auto stray = SM::playSoundOnChannel("voice", "nowhere");
    EXPECT_EQ(SM::getChannelActiveSoundCount(SM::CHANNEL_DEFAULT), 1);
    // The count answers -1 for an id that is not registered, so it can be told from an empty
    // channel's 0, and it does not use the fall-back.
    EXPECT_EQ(SM::getChannelActiveSoundCount("nowhere"), -1);
    // Changing the default channel must reach the stray sound, which proves that it plays there
    // and not merely that a count went up.
    SM::setChannelVolume(SM::CHANNEL_DEFAULT, 0.5);
    SM::pauseChannel(SM::CHANNEL_DEFAULT);
    EXPECT_DOUBLE_EQ(stray->soundChannel()->soundTransform().volume, 0.5);
    EXPECT_TRUE(stray->isPaused());
}

TEST_F(SoundManagerTest, AnUnregisteredSoundLogsTheWarningAndAnswersNothing) {
    EXPECT_EQ(SM::playSoundOnChannel("nothing", SM::CHANNEL_SFX), nullptr);
    EXPECT_EQ(bench.log.lines(), std::vector<std::string>{
                                     "[LOG]\t\t  *** SOUND MANGER WARNING *** failed attempt to play sound with "
                                     "reference: nothing"});
    EXPECT_TRUE(SM::globalSoundBuffer().empty());
}

TEST_F(SoundManagerTest, ASoundObjectPlaysOnceUnderAOneOffId) {
    auto instance = SM::playSoundOnChannel(SoundBench::sound(100), SM::CHANNEL_SFX);
    ASSERT_TRUE(instance);
    // Only the start of the id is compared; what follows the dot is left open.
    EXPECT_EQ(instance->id().rfind("oneOffSound0.", 0), 0u) << instance->id();
}

TEST_F(SoundManagerTest, ARefusedStartIsNotReportedAsStarted) {
    bench.audio.device().refuseNextPlays(1);
    EXPECT_EQ(SM::playSoundOnChannel("short", SM::CHANNEL_SFX, 1, 0, 0, 0, count), nullptr);
    EXPECT_FALSE(SM::isChannelBusy(SM::CHANNEL_SFX));
    EXPECT_TRUE(bench.log.lines().empty());
    // The sound would have ended by now, so a completion callback for the refused start would show
    // here.
    bench.advance(1000);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SoundManagerTest, ACompletedSoundLeavesBothListsBeforeItsCallbackRuns) {
    bool freeInCallback = false;
    SM::playSoundOnChannel("short", SM::CHANNEL_VOX, 1, 0, 0, 0, [&] {
        // A callback may rely on this to play the next sound on the channel it has just left.
        freeInCallback = SM::isChannelAvailable(SM::CHANNEL_VOX) && SM::globalSoundBuffer().empty();
    });
    bench.advance(100);
    EXPECT_TRUE(freeInCallback);
}

// The start of the name sets the expectation: "cascades" means the change must reach the
// sub-channel, anything else means it must not.
struct ParentChange {
    const char* name;
    std::function<void()> change;
    std::function<bool()> reached;  // read on the sub-channel
};

class SubChannels : public SoundManagerTest, public ::testing::WithParamInterface<ParentChange> {};

TEST_P(SubChannels, FollowTheParentsLaterPauseAndMuteOnly) {
    SM::createChannel("view" + SM::CHANNEL_VOX, SM::CHANNEL_VOX);
    // The change comes after the sub-channel is made, because a new one copies its parent's volume
    // and mute, which would hide whether a later change cascades.
    GetParam().change();
    EXPECT_EQ(GetParam().reached(), std::string(GetParam().name).rfind("cascades", 0) == 0) << GetParam().name;
}

// Must spell the same id as the channel made in the test body above, since the lambdas below look
// the sub-channel up by it.
const std::string kSub = "view" + SM::CHANNEL_VOX;

INSTANTIATE_TEST_SUITE_P(
    SoundManager, SubChannels,
    ::testing::Values(
        ParentChange{"cascades: pause", [] { SM::pauseChannel(SM::CHANNEL_VOX); }, [] { return SM::channelIsPaused(kSub); }},
        ParentChange{"cascades: resume",
                     [] {
                         // The sub-channel is paused on its own here, so the parent's resume lifts
                         // a pause that the parent never set. The unmute case works the same way.
                         SM::pauseChannel(kSub);
                         SM::resumeChannel(SM::CHANNEL_VOX);
                     },
                     [] { return !SM::channelIsPaused(kSub); }},
        ParentChange{"cascades: mute", [] { SM::mute(SM::CHANNEL_VOX); }, [] { return SM::isMuted(kSub); }},
        ParentChange{"cascades: unmute",
                     [] {
                         SM::mute(kSub);
                         SM::unmute(SM::CHANNEL_VOX);
                     },
                     [] { return !SM::isMuted(kSub); }},
        ParentChange{"stays: volume", [] { SM::setChannelVolume(SM::CHANNEL_VOX, 0.3); },
                     [] { return SM::getChannelVolume(kSub) == 0.3; }},
        ParentChange{"stays: lock", [] { SM::lockChannel(SM::CHANNEL_VOX); },
                     [] { return SM::isChannelLocked(kSub) || !SM::playSoundOnChannel("short", kSub); }},
        ParentChange{"stays: mute of a child",
                     [] {
                         // One level deeper: the mute of a grandchild must not travel up to the
                         // sub-channel.
                         SM::createChannel("child", kSub);
                         SM::mute("child");
                     },
                     [] { return SM::isMuted(kSub); }}));

TEST_F(SoundManagerTest, ASubChannelTakesItsParentsVolumeAndMuteButNotItsPause) {
    SM::setChannelVolume(SM::CHANNEL_MUSIC, 0.5);  // not yet registered: ignored
    // Looking up a known global id registers the channel, so the same volume call now takes
    // effect.
    SM::getChannelFromID(SM::CHANNEL_MUSIC);
    SM::setChannelVolume(SM::CHANNEL_MUSIC, 0.5);
    SM::mute(SM::CHANNEL_MUSIC);
    SM::pauseChannel(SM::CHANNEL_MUSIC);
    auto sub = SM::createChannel("viewMusic", SM::CHANNEL_MUSIC);
    EXPECT_DOUBLE_EQ(sub->volume(), 0.5);
    EXPECT_TRUE(sub->isMuted());
    // A sub-channel made under a paused parent starts running; only a later pause of the parent
    // reaches it.
    EXPECT_FALSE(sub->isPaused());
    EXPECT_EQ(SM::registeredChannel(SM::CHANNEL_MUSIC)->subChannels(), std::vector<std::string>{"viewMusic"});
    // Destroying the sub-channel also takes its id out of the parent's list, so no stale id is
    // left there.
    SM::destroyChannel("viewMusic");
    EXPECT_TRUE(SM::registeredChannel(SM::CHANNEL_MUSIC)->subChannels().empty());
    EXPECT_FALSE(SM::registeredChannel("viewMusic"));
}

TEST_F(SoundManagerTest, AStaleSubChannelIdNeverReachesTheDefaultChannel) {
    SM::getChannelFromID(SM::CHANNEL_DEFAULT);
    // No channel has this id. If the cascade fell back to the default channel as a play does,
    // pausing the default would call itself without end, and muting the voice channel further down
    // would mute the default.
    SM::registeredChannel(SM::CHANNEL_DEFAULT)->addSubChannel("gone");
    SM::pauseChannel(SM::CHANNEL_DEFAULT);
    SM::resumeChannel(SM::CHANNEL_DEFAULT);
    auto vox = SM::getChannelFromID(SM::CHANNEL_VOX);
    vox->addSubChannel("gone");
    SM::mute(SM::CHANNEL_VOX);
    EXPECT_FALSE(SM::isMuted(SM::CHANNEL_DEFAULT));
}

TEST_F(SoundManagerTest, StopChannelStopsEverySoundAndFreesTheChannel) {
    std::vector<utils::SoundInstancePtr> sounds;
    for (int i = 0; i < 3; ++i) sounds.push_back(SM::playSoundOnChannel("voice", SM::CHANNEL_SFX, 1, 0, 0, 0, count));
    EXPECT_EQ(SM::countSoundsPlayingWithRef("voice"), 3);
    EXPECT_TRUE(SM::stopChannel(SM::CHANNEL_SFX, 0, count));
    // The same counter is the completion callback of three sounds and the stop callback, so 1
    // means that only the latter ran.
    EXPECT_EQ(callbacks, 1) << "the stop callback, and no completion";
    EXPECT_EQ(SM::countSoundsPlayingWithRef("voice"), 0);
    EXPECT_FALSE(SM::isChannelBusy(SM::CHANNEL_SFX));
    EXPECT_EQ(bench.numPlaying(), 0u);
    bench.advance(2000);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SoundManagerTest, StopChannelOnAnEmptyOrUnknownChannel) {
    SM::getChannelFromID(SM::CHANNEL_SFX);
    // False says that nothing was stopped. The callback still runs for a registered channel, so
    // code waiting for silence goes on, but a wrong id leaves it waiting.
    EXPECT_FALSE(SM::stopChannel(SM::CHANNEL_SFX, 0, count));
    EXPECT_EQ(callbacks, 1) << "registered: the callback runs at once";
    EXPECT_FALSE(SM::stopChannel("unknown", 0, count));
    bench.advance(1000);
    EXPECT_EQ(callbacks, 1) << "unregistered: never";
}

TEST_F(SoundManagerTest, AFadedStopFreesTheChannelAtOnceAndStopsOnTheSixteenthTick) {
    auto instance = SM::playSoundOnChannel("music", SM::CHANNEL_MUSIC);
    EventLog events(*instance);
    // 0.5 s holds 16 whole ticks of 30 ms, so the stop comes at 480 ms. The advances below reach
    // 30, 479 and 480.
    EXPECT_TRUE(SM::stopSound("music", 0.5, count));
    EXPECT_TRUE(SM::isChannelAvailable(SM::CHANNEL_MUSIC));
    EXPECT_EQ(SM::countSoundsPlayingWithRef("music"), 0) << "fading sounds are not counted";
    // The sound has already left its channel and belongs to the fade alone, which is why channel
    // changes pass it by.
    SM::mute(SM::CHANNEL_MUSIC);
    bench.advance(30);
    EXPECT_NEAR(instance->soundChannel()->soundTransform().volume, 15.0 / 16, 1e-12)
        << "a later mute of the channel does not reach it";
    bench.advance(449);
    EXPECT_EQ(events.count(SoundEvent::STOP), 0);
    bench.advance(1);
    EXPECT_EQ(events.count(SoundEvent::STOP), 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SoundManagerTest, ASoundThatEndsWhileFadingStillCompletes) {
    SM::playSoundOnChannel("voice", SM::CHANNEL_VOX, 1, 0, 0, 0, count);
    bench.advance(900);
    int stopped = 0;
    // Ten ticks take the fade from 900 to 1200 ms, while the sound ends by itself at 1000. Its own
    // callback runs then, and the stop callback still waits for the end of the fade.
    SM::stopChannel(SM::CHANNEL_VOX, 0.3, [&] { ++stopped; });
    bench.advance(100);
    EXPECT_EQ(callbacks, 1) << "its completion callback";
    bench.advance(200);
    EXPECT_EQ(stopped, 1);
}

TEST_F(SoundManagerTest, StopSoundReachesEveryChannelAndOneInstanceAlone) {
    auto a = SM::playSoundOnChannel("voice", SM::CHANNEL_SFX);
    auto b = SM::playSoundOnChannel("voice", SM::CHANNEL_VOX);
    auto c = SM::playSoundOnChannel("voice", SM::CHANNEL_VOX);
    // Given an instance, the stop leaves the other sound with the same name on that channel alone;
    // given a name, it takes every channel.
    EXPECT_TRUE(SM::stopSound(c));
    EXPECT_EQ(SM::countSoundsPlayingWithRef("voice", SM::CHANNEL_VOX), 1);
    EXPECT_TRUE(SM::stopSound("voice"));
    EXPECT_EQ(SM::countSoundsPlayingWithRef("voice"), 0);
    // Nothing of that name is left, so the second stop answers false.
    EXPECT_FALSE(SM::stopSound("voice"));
    EXPECT_EQ(bench.numPlaying(), 0u);
}

TEST_F(SoundManagerTest, CountsIncludePausedSounds) {
    SM::playSoundOnChannel("voice", SM::CHANNEL_SFX);
    SM::playSoundOnChannel("short", SM::CHANNEL_SFX);
    SM::pauseChannel(SM::CHANNEL_SFX);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("voice", SM::CHANNEL_SFX), 1);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("voice", "unregistered"), 1) << "falls back to the global list";
}

TEST_F(SoundManagerTest, LockedIdsRefuseWithTheLogLineAndUnlockingLetsThemPlay) {
    SM::lockChannel(SM::CHANNEL_VOX);
    // A second lock is not stored again, so the single unlock below is enough to free the channel.
    SM::lockChannel(SM::CHANNEL_VOX);
    EXPECT_EQ(SM::lockedChannelRefs().size(), 1u);
    EXPECT_EQ(SM::playSoundOnChannel("short", SM::CHANNEL_VOX), nullptr);
    EXPECT_EQ(bench.log.lines(), std::vector<std::string>{"[LOG]\t\t  -- attempt to play sound with ref short failed "
                                                          "because channel SoundManager.CHANNEL_VOX is locked"});
    EXPECT_TRUE(SM::channelIsLocked(SM::CHANNEL_VOX));
    EXPECT_FALSE(SM::isChannelAvailable(SM::CHANNEL_VOX));
    SM::lockChannel(SM::CHANNEL_DEFAULT);
    // The sound lands on the locked default channel and plays, because the lock is looked up under
    // the id that was asked for.
    EXPECT_TRUE(SM::playSoundOnChannel("short", "unregistered")) << "the lock is tested before the fall-back";
    SM::unlockChannel(SM::CHANNEL_VOX);
    EXPECT_TRUE(SM::playSoundOnChannel("short", SM::CHANNEL_VOX));
}

TEST_F(SoundManagerTest, APlayOnAnUnmutedChannelAtVolumeZeroPutsItBackToOne) {
    auto looping = SM::playSoundOnChannel("music", SM::CHANNEL_SFX);
    SM::setChannelVolume(SM::CHANNEL_SFX, 0);
    EXPECT_DOUBLE_EQ(looping->soundChannel()->soundTransform().volume, 0);
    // Any play on the channel does this, so a volume of 0 does not keep it silent, and sounds
    // already running become audible again. A mute is what lasts, as the queue test shows.
    SM::playSoundOnChannel("short", SM::CHANNEL_SFX);
    EXPECT_DOUBLE_EQ(SM::getChannelVolume(SM::CHANNEL_SFX), 1);
    EXPECT_DOUBLE_EQ(looping->soundChannel()->soundTransform().volume, 1);
}

TEST_F(SoundManagerTest, MasterVolumeAndGlobalMuteGoToTheMixer) {
    SM::setVolume(0.8);
    EXPECT_DOUBLE_EQ(master().volume, 0.8);
    SM::mute();
    EXPECT_EQ(master(), (runtime::SoundTransform{0, 0}));
    // While muted, the new volume is only remembered: the mixer and volume() stay at 0, and the
    // unmute brings back 0.5, not the earlier 0.8.
    SM::setVolume(0.5);
    EXPECT_DOUBLE_EQ(master().volume, 0);
    EXPECT_DOUBLE_EQ(SM::volume(), 0);
    EXPECT_TRUE(SM::isMuted());
    SM::unmute();
    EXPECT_DOUBLE_EQ(master().volume, 0.5);
    EXPECT_DOUBLE_EQ(SM::volume(), 0.5);
}

TEST_F(SoundManagerTest, UnderTheGlobalMuteSoundsRunOnSilently) {
    bench.audio.device().setCapturing(true);
    auto instance = SM::playSoundOnChannel("music", SM::CHANNEL_MUSIC);
    SM::mute();
    bench.advance(100);
    const auto silent = bench.audio.device().takeCaptured();
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0; }));
    // Unlike a pause, the mute lets the position run on, so after the unmute the music is heard
    // from where it would have been.
    EXPECT_DOUBLE_EQ(instance->position(), 100);
    SM::unmute();
    bench.advance(100);
    const auto heard = bench.audio.device().takeCaptured();
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](float s) { return s != 0; }));
}

TEST_F(SoundManagerTest, AQueuedSoundThePlatformRefusesIsSkipped) {
    SM::queueSoundOnChannel("short", SM::CHANNEL_VOX);
    // Set after the first sound has started, or that one would take the refusal. The second is
    // started only when the first ends at 100 ms; it is refused then, and the third starts at the
    // same moment.
    bench.audio.device().refuseNextPlays(1);
    auto refused = SM::queueSoundOnChannel("voice", SM::CHANNEL_VOX);
    auto third = SM::queueSoundOnChannel("short", SM::CHANNEL_VOX);
    bench.advance(100);
    EXPECT_EQ(SM::registeredChannel(SM::CHANNEL_VOX)->playingQueueSound(), third);
    EXPECT_FALSE(refused->soundChannel());
}

TEST_F(SoundManagerTest, ResumeAllReachesASubChannelsSoundsOnceAndTheyCompleteOnce) {
    SM::createChannel(kSub, SM::CHANNEL_VOX);
    auto instance = SM::playSoundOnChannel("voice", kSub, 1, 0, 0, 0, count);
    bench.advance(300);
    SM::pauseAllChannels();
    bench.advance(500);
    // The sub-channel can be resumed twice here, by its parent's cascade and in its own right. The
    // second resume must not start another copy, which would also complete a second time.
    SM::resumeAllChannels();
    EXPECT_EQ(bench.numPlaying(), 1u);
    EXPECT_DOUBLE_EQ(instance->position(), 300);
    // 300 ms were played before the pause, so 700 are left; the 500 ms of the pause do not count.
    bench.advance(699);
    EXPECT_EQ(callbacks, 0);
    bench.advance(1);
    EXPECT_EQ(callbacks, 1);
    bench.advance(2000);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SoundManagerTest, QueuedSoundsPlayOneAfterAnotherAndStartSilentOnAMutedChannel) {
    SM::mute(SM::CHANNEL_VOX);
    // The last argument is the callback that runs when the sound completes; the one before it is
    // left empty.
    auto first = SM::queueSoundOnChannel("short", SM::CHANNEL_VOX, 1, 0, 0, 0, {}, count);
    auto second = SM::queueSoundOnChannel("voice", SM::CHANNEL_VOX);
    auto channel = SM::registeredChannel(SM::CHANNEL_VOX);
    EXPECT_EQ(channel->playingQueueSound(), first);
    EXPECT_DOUBLE_EQ(first->soundChannel()->soundTransform().volume, 0);
    // Only the head of the queue has a playback; the others get theirs when their turn comes.
    EXPECT_FALSE(second->soundChannel());
    bench.advance(100);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(channel->playingQueueSound(), second);
    EXPECT_TRUE(second->soundChannel());
    // The mute is applied again when the second sound starts, not just to the first.
    EXPECT_DOUBLE_EQ(second->soundChannel()->soundTransform().volume, 0);
    EXPECT_TRUE(SM::stopSound(second));
    EXPECT_FALSE(channel->isPlayingQueue());
}

// Texts are compared character by character, and the two forms for an unknown channel differ:
// pause, resume and the paused query say "Channel x not defined", volume and mute "Channelx not
// found". Queueing an unregistered sound throws, whereas playing one only logs and answers null.
struct ErrorCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<void()> call;
    const char* message;
};

class Errors : public SoundManagerTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(Errors, CarryTheirExactText) {
    try {
        GetParam().call();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SoundManager, Errors,
    ::testing::Values(ErrorCase{"paused", [] { SM::channelIsPaused("x"); }, "Channel x not defined"},
                      ErrorCase{"pause", [] { SM::pauseChannel("x"); }, "Channel x not defined"},
                      ErrorCase{"resume", [] { SM::resumeChannel("x"); }, "Channel x not defined"},
                      ErrorCase{"volume", [] { SM::getChannelVolume("x"); }, "Channelx not found"},
                      ErrorCase{"muted", [] { SM::isMuted("x"); }, "Channelx not found"},
                      ErrorCase{"queue", [] { SM::queueSoundOnChannel("x", SM::CHANNEL_VOX); }, "Sound not found :: x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, RegistrationsReplaceAndDestroySoundStopsItsInstances) {
    EXPECT_TRUE(SM::soundIsRegistered("voice"));
    auto old = SM::playSoundOnChannel("voice", SM::CHANNEL_SFX);
    // A new registration replaces the factory for later plays and leaves running sounds alone.
    SM::quickRegisterSound("voice", SoundClass{"tone_300"});
    EXPECT_TRUE(old->soundChannel()) << "sounds of the replaced factory play on";
    auto fresh = SM::playSoundOnChannel("voice", SM::CHANNEL_SFX);
    EXPECT_DOUBLE_EQ(fresh->length(), 300);
    // The destroy goes by the name, so it stops the sound of the old factory as well as that of
    // the new one.
    SM::destroySound("voice");
    EXPECT_FALSE(SM::soundIsRegistered("voice"));
    EXPECT_EQ(bench.numPlaying(), 0u);
}

TEST_F(SoundManagerTest, AnUnknownAssetClassRegistersASoundWhosePlaysFail) {
    // The bench resolves only names that begin with "tone_", so this one yields no sound.
    // Registering does not report that; each play fails and logs instead.
    SM::quickRegisterSound("missing", SoundClass{"no_such_class"});
    EXPECT_EQ(SM::playSoundOnChannel("missing", SM::CHANNEL_SFX), nullptr);
    EXPECT_FALSE(SM::isChannelBusy(SM::CHANNEL_SFX));
    EXPECT_TRUE(bench.log.contains("Warning: Sound failed to play ( missing )"));
}

TEST_F(SoundManagerTest, QuickCollectionsPickPseudoRandomlyByDefault) {
    auto factory = SM::quickRegisterCollection("set", {SoundBench::sound(100), SoundBench::sound(200)});
    // The call hands back the general factory type, so a cast is needed to read the mode and the
    // range.
    auto collection = std::dynamic_pointer_cast<utils::CollectionSoundFactory>(factory);
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->selectMode(), static_cast<int>(utils::CollectionSoundFactory::PSUEDO_RANDOM));
    EXPECT_DOUBLE_EQ(collection->minMult(), 1);
}

TEST_F(SoundManagerTest, FlushEmptiesTheRegistries) {
    SM::createChannel(kSub, SM::CHANNEL_VOX);
    // Played on the sub-channel, so the flush has a sound, a sub-channel and its parent to clear,
    // and must stop the playback too.
    SM::playSoundOnChannel("voice", kSub);
    SM::flush();
    EXPECT_FALSE(SM::soundIsRegistered("voice"));
    EXPECT_FALSE(SM::registeredChannel(kSub));
    EXPECT_FALSE(SM::registeredChannel(SM::CHANNEL_VOX));
    EXPECT_EQ(bench.numPlaying(), 0u);
}

}  // namespace
