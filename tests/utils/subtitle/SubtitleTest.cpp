/*
 * Runs subtitles against a simulated clock that the tests move with bench.advance. Cues are
 * registered together with a sound; while it plays, the audio subtitle manager reports the current
 * cue to the SubtitleManager, which passes new text to its views and clears it once no report has
 * come for the flush delay. Some tests skip the sound and set cues or dispatch events directly,
 * and the last two exercise the cue data alone.
 */
#include "utils/subtitle/SubtitleManager.h"

#include <gtest/gtest.h>

#include "../sound/SoundBench.h"
#include "runtime/xml/XmlElement.h"
#include "utils/subtitle/AudioSubtitleManager.h"
#include "utils/subtitle/SubtitleData.h"

namespace {

using soundtest::SoundBench;
using utils::AudioSubtitleCue;
using utils::AudioSubtitleData;
using utils::SubtitleEvent;
using utils::SubtitleEventTypes;
using SM = utils::SoundManager;

// Records every text it is asked to show.
class RecordingView : public utils::ISubtitleView {
public:
    void clear() override { displaySubtitle(""); }
    void displaySubtitle(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class SubtitleTest : public ::testing::Test {
protected:
    SubtitleTest() {
        manager = std::make_shared<utils::SubtitleManager>();
        view = std::make_shared<RecordingView>();
        manager->registerView(view);
        manager->registerObject(SM::audioSubtitleManager());
    }
    ~SubtitleTest() override { manager->destroy(); }

    std::optional<std::string> shows() const { return manager->currentSubtitle(); }

    // Cues at 0 s, 1.5 s and 4 s over a 5 s sound, read from subtitle XML.
    utils::SoundInstancePtr playNarration() {
        utils::SubtitleData data;
        data.initialise(runtime::XmlElement::parse(
            "<subs><subtitle clip='tale' time='0'>one</subtitle><subtitle clip='tale' time='1.5'>two</subtitle>"
            "<subtitle clip='tale' time='4'>three</subtitle></subs>"));
        SM::quickRegisterSound("tale", SoundBench::sound(5000), 1, data.getSubtitleData("tale"));
        return SM::playSoundOnChannel("tale", SM::CHANNEL_VOX);
    }

    // Declared first, so the bench exists before the constructor body asks the sound manager for
    // its subtitle manager, and is destroyed after the manager and the view.
    SoundBench bench;
    std::shared_ptr<utils::SubtitleManager> manager;
    std::shared_ptr<RecordingView> view;
};

TEST_F(SubtitleTest, CuesFollowTheSoundAndTheLastStaysForItsFlushDelayAfterTheEnd) {
    playNarration();
    EXPECT_EQ(shows(), "one") << "at once";
    bench.advance(1499);
    EXPECT_EQ(shows(), "one");
    bench.advance(1);
    EXPECT_EQ(shows(), "two");
    bench.advance(2500);
    EXPECT_EQ(shows(), "three");
    // The current cue is reported again and again while the sound plays, which keeps it from being
    // flushed, but a repeated text does not reach the view twice. The leading empty text arrives
    // before the first cue.
    EXPECT_EQ(view->shown, (std::vector<std::string>{"", "one", "two", "three"})) << "each text once";
    bench.advance(1000);  // the sound ends at 5000; the last report was at 4750
    EXPECT_FALSE(SM::audioSubtitleManager()->soundInst());
    EXPECT_FALSE(SM::audioSubtitleManager()->mainTimer().running());
    // The delay counts from the last report, not from the end of the sound. Cues read from XML
    // carry 2000 ms, so the text is still there at 6749 and goes at 4750 + 2000 = 6750.
    bench.advance(6749 - bench.now());
    EXPECT_EQ(shows(), "three");
    bench.advance(1);
    EXPECT_EQ(shows(), std::nullopt);
    EXPECT_EQ(view->shown.back(), "");
}

TEST_F(SubtitleTest, PausingPastTheFlushDelayClearsAndResumingBringsTheCueBack) {
    auto sound = playNarration();
    bench.advance(1600);
    SM::pauseChannel(SM::CHANNEL_VOX);
    // A paused sound sends no reports, so the flush falls due at 1500 + 2000 = 3500. This step
    // stops at 1600 + 1899 = 3499.
    bench.advance(1899);
    EXPECT_EQ(shows(), "two");
    bench.advance(1);  // 2000 ms after the report at 1500
    EXPECT_EQ(shows(), std::nullopt);
    SM::resumeChannel(SM::CHANNEL_VOX);
    // The sound goes on from 1600 ms, between the cues at 1500 and 4000, so the next report brings
    // "two" back although it was shown before.
    bench.advance(250);
    EXPECT_EQ(shows(), "two");
}

TEST_F(SubtitleTest, StoppingTheSoundEndsTheFollowing) {
    auto sound = playNarration();
    SM::stopSound("tale");
    // The clock has not moved since the stop, so the manager has to let go at once and not at its
    // next timer tick.
    EXPECT_FALSE(SM::audioSubtitleManager()->soundInst());
    EXPECT_FALSE(SM::audioSubtitleManager()->mainTimer().running());
}

TEST_F(SubtitleTest, ASecondSubtitledSoundReplacesTheFirst) {
    playNarration();
    auto other = std::make_shared<AudioSubtitleData>();
    other->pushCue(std::make_shared<AudioSubtitleCue>("other", 0));
    SM::quickRegisterSound("aside", SoundBench::sound(1000), 1, other);
    auto aside = SM::playSoundOnChannel("aside", SM::CHANNEL_SFX);
    EXPECT_EQ(shows(), "other");
    EXPECT_EQ(SM::audioSubtitleManager()->soundInst(), aside);
    // This takes the narration past its cue at 1500, so "two" would show here if it were still
    // followed. The aside has ended by now, but its text is still within its flush delay.
    bench.advance(2000);
    EXPECT_EQ(shows(), "other") << "the narration is no longer followed";
}

struct FlushCase {
    // -1 means the cue has no delay of its own and the manager's default applies. A cue's own
    // delay wins over the default: 300 against 1000 clears after 300.
    double cueDelay;
    double defaultDelay;  // -1: leave the default of 5000
    int64_t clearedAfter;
};

class FlushDelays : public SubtitleTest, public ::testing::WithParamInterface<FlushCase> {};

TEST_P(FlushDelays, ClearTheSubtitleWhenNoCueCameForTheDelay) {
    const FlushCase c = GetParam();
    if (c.defaultDelay >= 0) manager->setDefaultFlushDelay(c.defaultDelay);
    manager->setSubtitle(std::make_shared<AudioSubtitleCue>("hello", -1, -1, c.cueDelay));
    // Checks both sides of the deadline: for a delay of 300 the text is there at 299 and gone at
    // 300.
    bench.advance(c.clearedAfter - 1);
    EXPECT_EQ(shows(), "hello");
    bench.advance(1);
    EXPECT_EQ(shows(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(SubtitleManager, FlushDelays,
                         ::testing::Values(FlushCase{-1, -1, 5000}, FlushCase{-1, 1000, 1000},
                                           FlushCase{300, 1000, 300}));

TEST_F(SubtitleTest, TheSameTextAgainRestartsTheTimerWithoutUpdatingTheViews) {
    manager->setSubtitle(std::make_shared<AudioSubtitleCue>("same", -1, -1, 1000));
    bench.advance(800);
    // Moves the deadline from 1000 to 800 + 1000 = 1800, so the text survives 1799 and is cleared
    // one millisecond later.
    manager->setSubtitle(std::make_shared<AudioSubtitleCue>("same", -1, -1, 1000));
    EXPECT_EQ(view->shown, (std::vector<std::string>{"", "same"}));
    bench.advance(999);
    EXPECT_EQ(shows(), "same");
    bench.advance(1);
    EXPECT_EQ(shows(), std::nullopt);
}

TEST_F(SubtitleTest, ClearEventsClearAndUnregisteredSourcesAreNoLongerHeard) {
    auto source = std::make_shared<utils::SubtitleDispatcher>();
    manager->registerObject(source);
    source->dispatchSubtitleEvent(SubtitleEvent(std::make_shared<AudioSubtitleCue>("x")));
    EXPECT_EQ(shows(), "x");
    // A clear event needs no cue, so the pointer may be null for this type.
    source->dispatchSubtitleEvent(SubtitleEvent(nullptr, SubtitleEventTypes::CLEAR_SUBTITLE));
    EXPECT_EQ(shows(), std::nullopt);
    EXPECT_TRUE(manager->unregister(source));
    EXPECT_FALSE(manager->unregister(source));
    source->dispatchSubtitleEvent(SubtitleEvent(std::make_shared<AudioSubtitleCue>("y")));
    EXPECT_EQ(shows(), std::nullopt);
}

TEST(SubtitleData, GroupsRunsOfOneClipAndAnswersTheFirstGroupOfAName) {
    utils::SubtitleData data;
    data.initialise(runtime::XmlElement::parse(
        "<s><subtitle clip='a' time='0'>a1</subtitle><subtitle clip='a' time='1.2345'>a2</subtitle>"
        "<subtitle time='2'>lead-in</subtitle><subtitle clip='b' time='3'>b1</subtitle>"
        "<subtitle clip='a' time='4'>a3</subtitle></s>"));
    // A group ends where the clip name changes, so the later "a" forms a third group instead of
    // joining the first. Lookup by name stops at the first match and does not return a3.
    EXPECT_EQ(data.subtitleNames(), (std::vector<std::string>{"a", "b", "a"}));
    const auto& first = data.getSubtitleData("a")->cues();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1]->value, "a2");
    // 1.2345 s is 1234.5 ms; the half millisecond is dropped.
    EXPECT_EQ(first[1]->time_ms, 1234);
    EXPECT_EQ(first[1]->flushDelay, 2000);
    EXPECT_EQ(first[1]->progress, -1);
    EXPECT_EQ(data.getSubtitleData("b")->cues().front()->value, "lead-in") << "joins the group after it";
    EXPECT_EQ(data.getSubtitleData("c"), nullptr);
}

TEST(AudioSubtitleData, LooksUpTheLastCueReachedByProgressOrTime) {
    AudioSubtitleData data;
    data.pushCue(std::make_shared<AudioSubtitleCue>("t0", 0));
    // -1 marks the measure a cue does not use. This one has no time, so the lookup at 1999 passes
    // over it and answers "t0", although "half" was added later.
    data.pushCue(std::make_shared<AudioSubtitleCue>("half", -1, 0.5));
    data.pushCue(std::make_shared<AudioSubtitleCue>("t2", 2000));
    EXPECT_EQ(data.getSubtitleCueByTime(1999)->value, "t0");
    EXPECT_EQ(data.getSubtitleCueByTime(2000)->value, "t2");
    // Cues placed by time do not count here: below 0.5 the answer is null, not "t0".
    EXPECT_EQ(data.getSubtitleCueByProgress(0.4), nullptr);
    EXPECT_EQ(data.getSubtitleCueByProgress(0.5)->value, "half");
    // Being looked up marks a cue as fired, and the mark stays until the flags are reset.
    EXPECT_TRUE(data.cues()[1]->alreadyFired);
    data.resetFiredFlags();
    EXPECT_FALSE(data.cues()[1]->alreadyFired);
}

}  // namespace
