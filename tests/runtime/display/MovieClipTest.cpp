/*
 * Drives timeline clips one tick at a time and checks the current frame, the children present and
 * the frame scripts that ran. A Timeline holds spans, labels and scripts; a MovieClip built on it
 * creates and drops children as frames are entered, and Stage::advanceClips moves the clips on the
 * stage. The first tick only enters frame 1 and runs its scripts, so frame n is reached on tick n.
 * Tests that need no ticks use a clip without a stage and jump with the goto methods. The last
 * test turns to enter-frame dispatch and listener priority.
 */
#include "runtime/display/MovieClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace runtime {
namespace {

// The returned factory keeps a reference to the counter, so the counter must outlive the timeline
// holding the factory, while make is copied into it. With no make given, each call yields a plain
// Sprite.
ChildFactory counting(int& made, std::function<std::shared_ptr<DisplayObject>()> make = nullptr) {
    return [&made, make] {
        ++made;
        return make ? make() : std::make_shared<Sprite>();
    };
}

// Joins the names in child order, so one string comparison checks both which children exist and
// how they are stacked. An empty container gives an empty string.
std::string names(const DisplayObjectContainer& c) {
    std::string text;
    for (const auto& child : c.children()) text += (text.empty() ? "" : ",") + child->name();
    return text;
}

struct OnStage {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<MovieClip> clip;
    // The clip is initialised from the timeline before the body runs, so it is ready when it joins
    // the stage.
    explicit OnStage(std::shared_ptr<const Timeline> timeline) : clip(std::make_shared<MovieClip>(timeline)) {
        stage->addChild(clip);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) stage->advanceClips();
    }
};

TEST(MovieClip, SpansKeepIdentityAndEnteringChildrenAreNew) {
    int bodies = 0, hats = 0;
    auto t = std::make_shared<Timeline>(4);
    t->addSpan({.firstFrame = 1, .lastFrame = 4, .depth = 1, .name = "body", .factory = counting(bodies)});
    t->addSpan({.firstFrame = 2, .lastFrame = 3, .depth = 2, .name = "hat", .factory = counting(hats)});
    OnStage s(t);
    // Found before any tick: building the clip already creates the children of frame 1.
    auto body = s.clip->getChildByName("body");
    struct Step {
        int frame;
        const char* children;
        int hatsMade;
    };
    // The hat's span covers frames 2 and 3, so it is made once for both, dropped on frame 4 and
    // made again on the second pass, which takes hatsMade from 1 to 2. The body spans the whole
    // loop and survives the wrap from 4 to 1.
    const Step steps[] = {{1, "body", 0}, {2, "body,hat", 1}, {3, "body,hat", 1}, {4, "body", 1},
                          {1, "body", 1}, {2, "body,hat", 2}};
    s.ticks(1);  // frame 1 entered: its scripts run, no move yet
    for (const auto& step : steps) {
        EXPECT_EQ(s.clip->currentFrame(), step.frame);
        EXPECT_EQ(names(*s.clip), step.children) << "frame " << step.frame;
        EXPECT_EQ(hats, step.hatsMade) << "frame " << step.frame;
        // Compares pointers, not names: a body rebuilt under the same name would fail here.
        EXPECT_EQ(s.clip->getChildByName("body"), body) << "frame " << step.frame;
        s.ticks(1);
    }
    EXPECT_EQ(bodies, 1);
}

TEST(MovieClip, NestedClipsStartAtFrameOneAndPlayWhileTheParentIsStopped) {
    auto innerTimeline = std::make_shared<Timeline>(3);
    auto t = std::make_shared<Timeline>(3);
    t->addSpan({.firstFrame = 2, .lastFrame = 3, .name = "anim",
                .factory = [innerTimeline] { return std::make_shared<MovieClip>(innerTimeline); }});
    OnStage s(t);
    s.clip->gotoAndStop(2);
    auto anim = std::dynamic_pointer_cast<MovieClip>(s.clip->getChildByName("anim"));  // visible at once
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->currentFrame(), 1);
    // The inner clip spends its first tick entering frame 1, then moves to 2 and 3, while its
    // stopped parent stays on frame 2.
    s.ticks(3);
    EXPECT_EQ(s.clip->currentFrame(), 2);
    EXPECT_EQ(anim->currentFrame(), 3);
    s.clip->gotoAndStop(3);
    EXPECT_EQ(s.clip->getChildByName("anim"), anim);  // same span, same child
    // Frame 1 lies outside the span, so the child is dropped there and returning to frame 2 calls
    // the factory again. Holding anim keeps the old clip alive, so the two pointers can't match by
    // reuse of its address.
    s.clip->gotoAndStop(1);
    s.clip->gotoAndStop(2);
    auto again = std::dynamic_pointer_cast<MovieClip>(s.clip->getChildByName("anim"));
    EXPECT_NE(again, anim);
    EXPECT_EQ(again->currentFrame(), 1);
}

TEST(MovieClip, FrameScriptsRunOnEveryEntryByPlayOrByCode) {
    auto t = std::make_shared<Timeline>(3);
    std::vector<int> log;
    // f is captured by value because each script must keep its own frame number; log is shared by
    // reference.
    for (int f = 1; f <= 3; ++f) t->addFrameScript(f, [&log, f](MovieClip&) { log.push_back(f); });
    OnStage s(t);
    struct Step {
        const char* name;
        std::function<void(OnStage&)> op;
        std::vector<int> ran;
    };
    // The rows run on one clip and depend on their order, each starting where the previous one
    // ended. In the play row, three ticks from frame 1 enter 2, 3 and, after the wrap, 1. In the
    // last row, gotoAndPlay runs the script of frame 1 at once and the tick then enters 2.
    const Step steps[] = {
        {"first tick enters frame 1", [](OnStage& o) { o.ticks(1); }, {1}},
        {"play", [](OnStage& o) { o.ticks(3); }, {2, 3, 1}},
        {"gotoAndStop", [](OnStage& o) { o.clip->gotoAndStop(3); }, {3}},
        {"same frame enters nothing", [](OnStage& o) { o.clip->gotoAndStop(3); }, {}},
        {"stopped clips stay", [](OnStage& o) { o.ticks(2); }, {}},
        {"prevFrame", [](OnStage& o) { o.clip->prevFrame(); }, {2}},
        {"nextFrame", [](OnStage& o) { o.clip->nextFrame(); }, {3}},
        {"nextFrame at the end", [](OnStage& o) { o.clip->nextFrame(); }, {}},
        {"gotoAndPlay then play", [](OnStage& o) { o.clip->gotoAndPlay(1), o.ticks(1); }, {1, 2}},
    };
    for (const auto& step : steps) {
        log.clear();
        step.op(s);
        EXPECT_EQ(log, step.ran) << step.name;
    }
}

TEST(MovieClip, ScriptsOnOneFrameRunInOrderAndAStopHolds) {
    auto t = std::make_shared<Timeline>(3);
    std::vector<std::string> log;
    t->addFrameScript(3, [&log](MovieClip&) { log.push_back("bix_noise"); });
    t->addFrameScript(3, [&log](MovieClip& c) { log.push_back("nuna_noise"), c.stop(); });
    OnStage s(t);
    // Frame 3 is entered on tick 3 and the stop holds it there. Without the stop, the clip would
    // loop and enter frame 3 again on tick 6, doubling the log.
    s.ticks(6);
    EXPECT_EQ(log, (std::vector<std::string>{"bix_noise", "nuna_noise"}));
    EXPECT_EQ(s.clip->currentFrame(), 3);
    EXPECT_FALSE(s.clip->isPlaying());
}

TEST(MovieClip, Labels) {
    auto t = std::make_shared<Timeline>(10);
    // Added out of frame order on purpose: currentLabels must list them sorted by frame, 1, 5, 8.
    t->addLabel("walk", 5).addLabel("idle", 1).addLabel("jump", 8);
    MovieClip clip(t);
    EXPECT_EQ(clip.currentLabels(), (std::vector<FrameLabel>{{"idle", 1}, {"walk", 5}, {"jump", 8}}));
    clip.gotoAndStop("walk");
    EXPECT_EQ(clip.currentFrame(), 5);
    // Moves to frame 6, which has no label of its own. currentLabel still reports the latest label
    // at or before it, while currentFrameLabel is empty.
    clip.nextFrame();
    EXPECT_EQ(clip.currentLabel(), "walk");
    EXPECT_EQ(clip.currentFrameLabel(), "");
    clip.gotoAndPlay("jump");
    EXPECT_TRUE(clip.isPlaying());
    EXPECT_EQ(clip.currentFrameLabel(), "jump");
    EXPECT_TRUE(clip.hasLabel("idle"));
    EXPECT_FALSE(clip.hasLabel("Idle"));
    // An unknown label throws with the label quoted in the message, and the clip must remain on
    // frame 8, where the jump left it.
    try {
        clip.gotoAndStop("unselected");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"unselected\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(clip.currentFrame(), 8);
    // A frame number past the end is clamped to the last frame, whereas adding a label beyond the
    // end, as below, throws.
    clip.gotoAndStop(99);
    EXPECT_EQ(clip.currentFrame(), 10);
    EXPECT_THROW(Timeline(3).addLabel("x", 4), std::invalid_argument);
}

TEST(MovieClip, PerFrameStatesAnimateAndStaticFramesLeaveCodeAlone) {
    auto t = std::make_shared<Timeline>(4);
    // The span lists one state per frame: x is 0, 10, 10, 0. A state is applied only when it
    // differs from the previous frame's, which is why the 50 set by code survives frame 3 and is
    // overwritten on frame 4.
    ChildFrameState at0{.matrix = Matrix::translation(0, 0)}, at10{.matrix = Matrix::translation(10, 0)};
    t->addSpan({.firstFrame = 1, .lastFrame = 4, .name = "mover", .factory = [] { return std::make_shared<Sprite>(); },
                .frames = {at0, at10, at10, at0}});
    MovieClip clip(t);
    auto mover = clip.getChildByName("mover");
    clip.gotoAndStop(2);
    EXPECT_EQ(mover->x(), 10);
    mover->setX(50);  // code moves it; frame 3 has the same state as frame 2
    clip.gotoAndStop(3);
    EXPECT_EQ(mover->x(), 50);
    clip.gotoAndStop(4);
    EXPECT_EQ(mover->x(), 0);
    Sprite layer;
    layer.addChild(mover);  // code takes the child out of the timeline
    // Frame 2 would put the mover at x 10 if the timeline still controlled it. Its x stays 0
    // because its new parent has taken it over.
    clip.gotoAndStop(2);
    EXPECT_EQ(mover->x(), 0);
    EXPECT_EQ(clip.getChildByName("mover"), nullptr);  // not recreated inside its span
}

TEST(MovieClip, DepthOrdersTimelineChildrenBeneathCodeAddedOnes) {
    auto t = std::make_shared<Timeline>(2);
    auto make = [] { return std::make_shared<Sprite>(); };
    // The spans are added from the highest depth to the lowest, so insertion order alone would
    // give the wrong stacking.
    t->addSpan({.firstFrame = 1, .lastFrame = 2, .depth = 3, .name = "top", .factory = make});
    t->addSpan({.firstFrame = 2, .lastFrame = 2, .depth = 2, .name = "middle", .factory = make});
    t->addSpan({.firstFrame = 1, .lastFrame = 2, .depth = 1, .name = "bottom", .factory = make});
    MovieClip clip(t);
    auto extra = std::make_shared<Sprite>();
    extra->setName("code");
    clip.addChild(extra);
    EXPECT_EQ(names(clip), "bottom,top,code");
    // The middle child enters after the code-added one yet must be inserted below it, between
    // depths 1 and 3.
    clip.gotoAndStop(2);
    EXPECT_EQ(names(clip), "bottom,middle,top,code");
}

TEST(MovieClip, FrameScriptRemovingItsOwnClipFromTheStage) {
    auto t = std::make_shared<Timeline>(2);
    t->addFrameScript(2, [](MovieClip& clip) { clip.parent()->removeChild(&clip); });
    auto stage = std::make_shared<Stage>(100, 100);
    // A weak pointer observes the clip without keeping it alive. Once the block below ends, the
    // test holds no owning pointer to it.
    std::weak_ptr<MovieClip> watch;
    {
        auto doomed = std::make_shared<MovieClip>(t);
        doomed->addEventListener(Event::REMOVED_FROM_STAGE, [](Event& e) {
            e.targetAs<MovieClip>()->gotoAndStop(1);  // touches the clip while it leaves
        });
        stage->addChild(doomed);
        watch = doomed;
    }
    auto survivor = std::make_shared<MovieClip>(std::make_shared<Timeline>(3));
    stage->addChild(survivor);
    stage->advanceClips();
    // This second tick enters frame 2, whose script removes the clip in the middle of the stage's
    // pass. The clip must last until its script and the removal listener have returned, and the
    // survivor behind it must still get its turn.
    stage->advanceClips();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_EQ(survivor->currentFrame(), 2);
}

TEST(MovieClip, FailingFrameScriptIsTracedAndOtherClipsGoOn) {
    auto failing = std::make_shared<Timeline>(2);
    failing->addFrameScript(2, [](MovieClip&) { throw std::runtime_error("bad frame script"); });
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = std::make_shared<MovieClip>(failing), b = std::make_shared<MovieClip>(std::make_shared<Timeline>(3));
    stage->addChild(a);
    stage->addChild(b);
    // Has to exist before the ticks, because the exception is reported as trace output while they
    // run and does not reach the test.
    TraceCapture trace;
    stage->advanceClips();
    stage->advanceClips();
    EXPECT_TRUE(trace.contains("bad frame script"));
    EXPECT_EQ(b->currentFrame(), 2);
}

// A C++ class bound to a symbol: attaches a frame script in its constructor,
// gets its timeline from the builder afterwards, and intercepts stop().
class SeedClip : public MovieClip {
public:
    SeedClip() {
        setClassName("SeedClip_typeA");
        // Attached before there is a timeline, so the script must survive the later setTimeline
        // and run alongside the timeline's own script on frame 3.
        addFrameScript(3, [this] { dispatchEvent(ended); });
    }
    // The timeline script calls stop through a MovieClip reference, so it arrives here by virtual
    // dispatch. The base call is what actually halts playback.
    void stop() override {
        ++stops;
        MovieClip::stop();
    }
    // The second argument makes the event bubble, which lets a listener on the stage hear it.
    Event ended{"animEnd", true};
    int stops = 0;
};

TEST(MovieClip, SubclassesAttachScriptsAndInterceptStop) {
    auto t = std::make_shared<Timeline>(3);
    t->addFrameScript(3, [](MovieClip& c) { c.stop(); });
    auto stage = std::make_shared<Stage>(100, 100);
    auto seed = std::make_shared<SeedClip>();
    seed->setTimeline(t);
    int heard = 0;
    stage->addEventListener("animEnd", [&](Event&) { ++heard; });
    stage->addChild(seed);
    // Frame 3 is reached on the third tick and the clip stops there, so the two further ticks add
    // no event and no stop.
    for (int i = 0; i < 5; ++i) stage->advanceClips();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(seed->stops, 1);
    EXPECT_EQ(seed->toString(), "[object SeedClip_typeA]");
}

TEST(MovieClip, EnterFrameReachesEveryListenerByPriority) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto onStage = std::make_shared<Sprite>();
    auto offStage = std::make_shared<Sprite>();
    stage->addChild(onStage);
    std::vector<std::string> log;
    onStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("on:0"); });
    // This sprite is never added to the stage, yet it hears the event, and its priority of 10 puts
    // it ahead of listeners registered earlier with the default priority.
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("off:10"); }, 10);
    stage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("stage:0");
        // Together with the reset below, this drops the test's hold on the sprite during the
        // dispatch. The lower-priority listener must still be called afterwards, and the sprite's
        // own listener must be gone in the next dispatch.
        stage->removeChild(onStage);  // the view navigates away in its update
        onStage.reset();
    });
    ListenerKey key = offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("off:-5"); }, -5);
    stage->dispatchEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"off:10", "on:0", "stage:0", "off:-5"}));
    log.clear();
    offStage->removeEventListener(Event::ENTER_FRAME, key);
    stage->dispatchEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"off:10", "stage:0"}));
}

}  // namespace
}  // namespace runtime
