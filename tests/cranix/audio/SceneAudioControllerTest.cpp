/*
 * Builds audio controllers from small XML views and checks what they do to the sounds, channels
 * and log around them. Sounds are registered and played through static SoundManager calls, so
 * several controllers in one test see the same registrations. The usual path is create,
 * initFromXML, activate, then play calls or bench.advance to move time in milliseconds, and
 * finally deactivate or destroy. Subclasses defined here hook into init, onTimeout and
 * unregisterSounds to show which steps can be overridden and when they run.
 */
#include "cranix/audio/SceneAudioController.h"

#include <gtest/gtest.h>

#include <set>

#include "cranix/audio/TimeoutManager.h"
#include "cranix/audio/AudioControllerBench.h"
#include "cranix/audio/CharacterController.h"

namespace {

using namespace audiotest;
using cranix::TimeoutManager;
using SM = utils::SoundManager;

// Copies the collection ids into a sorted set, so the expectations below do not depend on the
// order in which the manager keeps its collections.
std::set<std::string> ids(const SceneAudioController& c) {
    std::set<std::string> out;
    for (const auto& [id, collection] : c.voxManager()->voxCollections()) out.insert(id);
    return out;
}

class SceneAudioControllerTest : public ::testing::Test, public ControllerBench {};

// The outer element gets 0 before its unnamed child gets 1, and the sibling after them gets 2. The
// second controller starts at 0 again, so the counter is not shared between controllers. The named
// leaves x and y use up no number.
TEST_F(SceneAudioControllerTest, ElementsWithoutIdAreNumberedPerControllerParentsFirst) {
    const std::string xml =
        "<sound><sound><sound id='x'/></sound></sound>"
        "<sound sequenceMode='group'><sound id='y'/></sound>";
    auto first = controller(xml);
    auto second = controller(xml, "other:mainView");
    for (const auto& c : {first, second}) {
        EXPECT_EQ(ids(*c), (std::set<std::string>{"autoID__0", "autoID__1", "autoID__2"}));
        EXPECT_EQ(c->voxManager()->voxCollections().at("autoID__0")->getItemAt(0)->id(), "autoID__1");
        EXPECT_EQ(c->voxManager()->voxCollections().at("autoID__2")->sequenceMode(), "group");
    }
}

// A fraction is cut off, not rounded, so 2.9 gives 2, and text that is no number gives 0 instead
// of an error. "max" becomes the largest 32-bit int.
TEST_F(SceneAudioControllerTest, LoopsAreMaxOrTheIntegerPartOfANumber) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"max", 2147483647}, {"2", 2}, {"2.9", 2}, {"two", 0}, {"", 0}};
    for (const auto& [text, loops] : cases) {
        auto c = controller("<sound id='x' loops='" + text + "'/>", "view" + text);
        EXPECT_EQ(c->voxManager()->voxCollections().at("x")->loops(), loops) << text;
        // Destroying the controller unregisters x, so the next case starts by registering it
        // afresh.
        c->destroy();
    }
}

// A nested leaf such as x or tune is registered as a sound but gets no collection of its own,
// while home does because it carries pauseOn. Collections with children, such as grp, are not
// registered as sounds. Elements inside localUI are not read at all, so hint appears in neither
// list.
TEST_F(SceneAudioControllerTest, TopLevelElementsParentsAndPauseOnLeavesArePlayableById) {
    auto c = controller(
        "<sound id='intro' selectionMode='' filter=''><sound id='x'/><sound id='grp'><sound id='y'/></sound></sound>"
        "<sound id='play' pauseOn='playButton'/>"
        "<sound id='music'><sound id='tune' loops='max'/><sound id='home' pauseOn='backButton'/></sound>"
        "<localUI><sound id='hint'/></localUI>");
    EXPECT_EQ(ids(*c), (std::set<std::string>{"intro", "grp", "play", "music", "home"}));
    const auto& intro = c->voxManager()->voxCollections().at("intro");
    EXPECT_EQ(intro->selectionMode(), AudioCollection::SELECTION_MODE_RANDOM);
    EXPECT_FALSE(intro->filter().has_value());
    // Item 1 of intro is grp and its item 0 is y, so the parent link must lead from the leaf back
    // to the nested collection, not to the top-level one.
    EXPECT_EQ(intro->getItemAt(1)->getItemAt(0)->parent()->id(), "grp");
    EXPECT_EQ(c->registeredSounds(), (std::vector<std::string>{"x", "y", "play", "tune", "home"}));
    EXPECT_FALSE(SM::soundIsRegistered("hint"));
}

TEST_F(SceneAudioControllerTest, TwoPlayableCollectionsOfOneIdAreRefused) {
    EXPECT_THROW(controller("<sound id='a'><sound id='x'/></sound><sound id='a'><sound id='y'/></sound>"),
                 std::invalid_argument);
    // The outer element takes the name autoID__0 explicitly. The unnamed child is the first to
    // need a number and is given the same id, so a generated id can clash with a written one and
    // is refused just like a repeated one.
    EXPECT_THROW(controller("<sound id='autoID__0'><sound><sound id='x'/></sound></sound>", "other:mainView"),
                 std::invalid_argument);
}

TEST_F(SceneAudioControllerTest, AMissingAssetIsLoggedAndLeftUnregisteredWhileReadingGoesOn) {
    auto c = controller("<sound id='missing'/><sound id='x'/>");
    EXPECT_EQ(bench.log.lines(),
              Events{"[LOG]\t\t  WARNING : SceneVoxLogic : collectionFromXML : unable to register sound with id : missing"});
    EXPECT_FALSE(SM::soundIsRegistered("missing"));
    EXPECT_TRUE(SM::soundIsRegistered("x"));
    // The controller's own list keeps the id although registration failed, so being listed here
    // does not prove that the SoundManager knows the sound.
    EXPECT_EQ(c->registeredSounds(), (std::vector<std::string>{"missing", "x"}));
}

TEST_F(SceneAudioControllerTest, AControllerUnregistersWhatItRegisteredAndOnlyThat) {
    auto below = controller("<sound id='x'/><sound id='y'/>");
    auto modal = controller("<sound id='y'/><sound id='play'/>", "modal:mainView");
    // y was already registered by the controller below, so the modal does not list it and must not
    // unregister it later.
    EXPECT_EQ(modal->registeredSounds(), (std::vector<std::string>{"play"}));
    // y is playing on the modal's own channel when the modal is destroyed, and its registration
    // still has to survive, because it belongs to the other controller.
    auto playing = SM::playSoundOnChannel("y", "modal:mainView" + SM::CHANNEL_SFX);
    modal->destroy();
    EXPECT_FALSE(SM::soundIsRegistered("play"));
    EXPECT_TRUE(SM::soundIsRegistered("y"));
    below->destroy();
    EXPECT_FALSE(SM::soundIsRegistered("x"));
    EXPECT_FALSE(SM::soundIsRegistered("y"));
}

// A controller whose init needs what its constructor stored.
class GameAudioController : public SceneAudioController {
public:
    // The two extra arguments reach their fields only after the base constructor has returned. A
    // virtual call made from the base constructor would not reach this class's init, and the
    // fields would not be set yet, so init has to run after construction is complete.
    GameAudioController(Key key, AssetsPtr assets, ContainerPtr skin, std::string view, double period,
                        std::string character)
        : SceneAudioController(key, std::move(assets), std::move(skin), std::move(view)),
          period_(period),
          character_(std::move(character)) {}

    // Opens the inherited timer to the test steps, which restart or stop it directly.
    TimeoutManager& timeout() { return *timeoutManager; }

protected:
    // The base step runs first, so the period and the character set here replace whatever values
    // it may have left.
    void init() override {
        SceneAudioController::init();
        timeoutManager->setDelay(period_);
        _voxFilter->setTest("character", character_);
    }

private:
    double period_;
    std::string character_;
};

TEST_F(SceneAudioControllerTest, ASubclassInitRunsAfterItsConstructorStoredItsArguments) {
    auto c = SceneAudioController::create<GameAudioController>(assetsWith(SOUNDS), skin, "game:mainView", 20000.0,
                                                               std::string("nuna"));
    // Only y matches the character nuna that init put into the filter, so the prompt has to choose
    // y although x comes first.
    c->initFromXML(runtime::XmlElement::parse(
        "<view><sound id='timeout'><sound id='x' filter='character:bix'/><sound id='y' filter='character:nuna'/>"
        "</sound></view>"));
    Events events;
    record(*c->voxManager(), events);
    c->activate();
    // One millisecond short of the 20000 passed to create nothing may have begun. The next
    // millisecond completes the period, which shows that init used the stored value.
    bench.advance(19999);
    EXPECT_TRUE(events.empty());
    bench.advance(1);
    EXPECT_EQ(events, (Events{"collectionBegin timeout", "soundBegin y"}));
}

// The idle prompt: the times at which the "timeout" collection begins.
struct IdleCase {
    const char* name;
    // Times count from activation and must ascend, because the loop advances the clock by the
    // difference to the previous step.
    std::vector<std::pair<int64_t, std::function<void(GameAudioController&)>>> steps;
    std::vector<int64_t> begins;
};

// With a period of 16000 an undisturbed run prompts at 16000 and 32000. A voice-over that is still
// busy makes the first prompt drop out without shifting the second. A restart at 10000 gives 10000
// + 16000 = 26000. Unpausing at 12000 gives 28000, so a pause discards the time already waited and
// a full period starts anew. After a stop, a restart at 6000 still leads to a prompt at 22000.
TEST_F(SceneAudioControllerTest, TheIdlePromptComesEveryPeriodUnlessSkippedRestartedOrPaused) {
    const std::vector<IdleCase> cases = {
        {"plain", {}, {16000, 32000}},
        {"busy voice-over", {{0, [](auto& c) { c.voxManager()->playVox("intro"); }}}, {32000}},
        {"restarted", {{10000, [](auto& c) { c.timeout().restartTimer(); }}}, {26000}},
        {"under a modal",
         {{8000, [](auto& c) { c.pause(); }}, {12000, [](auto& c) { c.unpause(); }}},
         {28000}},
        {"stopped, restarted, then paused",
         {{5000, [](auto& c) { c.timeout().stop(); }},
          {6000, [](auto& c) { c.timeout().restartTimer(); }},
          {23000, [](auto& c) { c.pause(); }},
          {24000, [](auto& c) { c.unpause(); }}},
         {22000}},
    };
    for (const IdleCase& idle : cases) {
        auto c = SceneAudioController::create<GameAudioController>(assetsWith(SOUNDS), skin, "game:mainView",
                                                                   16000.0, std::string());
        c->initFromXML(runtime::XmlElement::parse(
            "<view><sound id='timeout'><sound id='x'/></sound><sound id='intro'><sound id='speech'/></sound></view>"));
        std::vector<int64_t> begins;
        // The bench clock runs on from case to case, so begin times are taken relative to this
        // moment.
        const int64_t start = bench.now();
        c->voxManager()->collectionBegin.add([&](const AudioCollection::Ptr& collection) {
            // The intro collection announces its begin through the same signal and has to be left
            // out.
            if (collection->id() == "timeout") begins.push_back(bench.now() - start);
        });
        c->activate();
        int64_t at = 0;
        for (const auto& [time, action] : idle.steps) {
            bench.advance(time - at);
            at = time;
            action(*c);
        }
        // Each case lasts 33000 in total whatever its steps were, just long enough for a second
        // prompt at 32000.
        bench.advance(33000 - at);
        EXPECT_EQ(begins, idle.begins) << idle.name;
        c->deactivate();
        c->destroy();
    }
}

// The wait is long enough for the idle timer to fire, and a tick that finds no collection named
// timeout must neither throw nor play anything.
TEST_F(SceneAudioControllerTest, AViewWithoutTimeoutCollectionStaysSilentAtItsIdlePrompt) {
    auto c = controller("<sound id='x'/>");
    c->activate();
    bench.advance(40000);
    EXPECT_EQ(bench.numPlaying(), 0u);
    EXPECT_TRUE(SM::soundIsRegistered("x"));
}

TEST_F(SceneAudioControllerTest, DeactivationLogsAndFadesMusicOverHalfASecondTheRestOverThreeTenths) {
    auto c = controller(
        "<sound id='music'><sound id='tune'/></sound><sound id='intro'><sound id='speech'/></sound>"
        "<sound id='timeout'><sound id='x'/></sound>");
    c->activate();
    c->voxManager()->playMusic();
    c->voxManager()->playIntroVox();
    bench.advance(1000);
    c->deactivate();
    EXPECT_TRUE(bench.log.contains("££££ deactivate audio controller"));
    // The message must also be the last line, so nothing else is logged by the deactivation after
    // it.
    EXPECT_EQ(bench.log.lines().back(), "[LOG]\t\t  ££££ deactivate audio controller");
    // At 250 both sounds are still fading. At 350 the voice, with its 300 fade, is gone and the
    // music remains. At 550 the 500 fade of the music is over too.
    bench.advance(250);
    EXPECT_EQ(bench.numPlaying(), 2u);
    bench.advance(100);
    EXPECT_EQ(bench.numPlaying(), 1u);
    bench.advance(200);
    EXPECT_EQ(bench.numPlaying(), 0u);
    bench.advance(20000);
    EXPECT_EQ(bench.numPlaying(), 0u);  // no idle prompt after deactivation
}

TEST_F(SceneAudioControllerTest, PauseSilencesTheSubChannelsAndUnpauseResumesThem) {
    auto c = controller("<sound id='intro'><sound id='speech'/></sound>");
    c->activate();
    c->voxManager()->playIntroVox();
    c->pause();
    EXPECT_TRUE(SM::channelIsPaused("game:mainView" + SM::CHANNEL_VOX));
    // A paused sound does not count as playing, yet it is kept: unpausing brings the count back to
    // 1 without a new play call.
    EXPECT_EQ(bench.numPlaying(), 0u);
    c->unpause();
    EXPECT_EQ(bench.numPlaying(), 1u);
}

TEST_F(SceneAudioControllerTest, DestroyStopsTheGlobalVoiceAndMusicChannelsButNotOtherViews) {
    auto c = controller("<sound id='tune'/><sound id='x'/>");
    auto other = controller("<sound id='speech'/>", "other:mainView");
    // This channel name has no view prefix, so it belongs to no single view, and destroying the
    // controller stops it all the same. The next sound uses the channel of the other view and is
    // the one that survives.
    SM::playSoundOnChannel("tune", SM::CHANNEL_MUSIC);
    SM::playSoundOnChannel("speech", "other:mainView" + SM::CHANNEL_MUSIC);
    c->voxManager()->playVox("x");
    EXPECT_EQ(bench.numPlaying(), 3u);
    c->destroy();
    EXPECT_EQ(bench.numPlaying(), 1u);
    EXPECT_EQ(SM::getChannelActiveSoundCount("other:mainView" + SM::CHANNEL_MUSIC), 1);
    c->activate();  // a destroyed controller ignores the calls
    c->pause();
    c->destroy();
}

TEST_F(SceneAudioControllerTest, AnIdlePromptMayDestroyAndDropItsController) {
    struct Leaving : SceneAudioController {
        using SceneAudioController::SceneAudioController;
        // Points at the test's own pointer, so the handler can drop the last reference the test
        // holds while the handler is still running.
        std::shared_ptr<SceneAudioController>* owner = nullptr;
        void onTimeout(runtime::Event& event) override {
            SceneAudioController::onTimeout(event);
            destroy();
            // Comes last because the object may lose its owner here, and no member may be touched
            // afterwards.
            owner->reset();
        }
    };
    auto leaving = SceneAudioController::create<Leaving>(assetsWith(SOUNDS), skin, "game:mainView");
    std::shared_ptr<SceneAudioController> held = leaving;
    leaving->owner = &held;
    leaving->initFromXML(runtime::XmlElement::parse("<view><sound id='timeout'><sound id='x'/></sound></view>"));
    leaving->activate();
    std::weak_ptr<SceneAudioController> watch = held;
    // Leaves held as the only strong reference in the test. Otherwise the weak pointer could not
    // expire.
    leaving.reset();
    bench.advance(16000);
    EXPECT_EQ(held, nullptr);
    // References that were put off during the callback are let go here, so expiry is checked only
    // after this call.
    bench.context.context().releaseDeferred();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(bench.numPlaying(), 0u);
}

TEST_F(SceneAudioControllerTest, AControllerThatKeepsItsSoundsLeavesThemRegistered) {
    struct Keeping : SceneAudioController {
        using SceneAudioController::SceneAudioController;
        // destroy reaches this empty override, so x stays registered after the controller is gone.
        void unregisterSounds() override {}
    };
    auto c = SceneAudioController::create<Keeping>(assetsWith(SOUNDS), skin, "title:mainView");
    c->initFromXML(runtime::XmlElement::parse("<view><sound id='x'/></view>"));
    c->destroy();
    EXPECT_TRUE(SM::soundIsRegistered("x"));
}

TEST_F(SceneAudioControllerTest, ALeafNamingACharacterNeedsItsController) {
    auto c = SceneAudioController::create(assetsWith(SOUNDS), skin, "game:mainView");
    // The inner handler compares the message and rethrows the same exception, so that the outer
    // macro can still check its type.
    EXPECT_THROW(
        {
            try {
                c->initFromXML(runtime::XmlElement::parse("<view><sound id='x' character='bix'/></view>"));
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "SceneVoxLogic : initFromXML : no characterController has been defined for bix");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(SceneAudioControllerTest, CharacterClipsAreMadeFromTheCharacterAndLeafIds) {
    auto assets = assetsWith(SOUNDS, {"bix_x"});
    auto c = SceneAudioController::create(assets, skin, "game:mainView");
    // The character has to be known before the XML is read, because a leaf that names an unknown
    // one throws.
    auto character = c->registerCharacter("bix", sprite("mouth"));
    c->initFromXML(runtime::XmlElement::parse(
        "<view><sound id='intro' selectionMode='linear'><sound id='x' character='bix'/>"
        "<sound id='y' character='bix'/></sound></view>"));
    // The clip name joins character and leaf id with an underscore. Only bix_x was supplied, so
    // the y leaf is logged as failed and reading goes on.
    EXPECT_EQ(bench.log.lines(), (Events{"[LOG]\t\t      WARNING : bix_x successfully registered",
                                         "[LOG]\t\t      WARNING : bix_y unable to register with character controller"}));
    // Linear selection starts with the first leaf, which makes bix_x the expected clip.
    c->voxManager()->playVox("intro");
    EXPECT_EQ(character->state(), cranix::CharacterController::STATE_TALKING);
    EXPECT_EQ(character->clip()->name(), "bix_x");
}

}  // namespace
