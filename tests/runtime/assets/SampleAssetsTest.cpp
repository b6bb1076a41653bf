/*
 * Exercises the sample symbols through the library built into the binary: lookup by name, frames
 * and labels, tweened children, frame events, sounds and bitmap pixels. All tests share that one
 * library, so they only read from it and make fresh instances, and nothing registered or changed
 * on it should be added here. Tests that depend on playback put the clip on a stage and advance it
 * from there; the others jump to a frame directly.
 */
#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/render/BitmapData.h"

namespace runtime {
namespace {

// The sample symbols under assets/samples, as compiled into the binary.
AssetLibrary& samples() { return AssetLibrary::builtIn(); }

// Joins name and frame, as in "over@2", so that one vector comparison covers names, positions and
// order.
std::vector<std::string> labelNames(const MovieClip& clip) {
    std::vector<std::string> out;
    for (const auto& label : clip.currentLabels()) out.push_back(label.name + "@" + std::to_string(label.frame));
    return out;
}

TEST(SampleAssets, EveryDataFileIsCompiledIn) {
    std::vector<std::string> paths;
    for (const auto& file : embeddedAssetFiles()) paths.emplace_back(file.path);
    // Looks for one known path and not for an exact list, so adding sample files does not break
    // the test.
    EXPECT_NE(std::find(paths.begin(), paths.end(), "assets/samples/SampleButton.xml"), paths.end());
    EXPECT_TRUE(samples().has("SampleButton"));
}

TEST(SampleAssets, ButtonHasItsFramesLabelsAndChildren) {
    auto button = samples().newClip("SampleButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->className(), "SampleButton");
    EXPECT_EQ(button->totalFrames(), 3);
    EXPECT_EQ(labelNames(*button), (std::vector<std::string>{"up@1", "over@2", "disabled@3"}));

    auto caption = button->getChildByName("textOutput");
    ASSERT_NE(caption, nullptr);
    // The star exists only on the "over" frame; the lookups before and after it show that it is
    // added on entry and removed on leaving.
    EXPECT_EQ(button->getChildByName("star"), nullptr);

    button->gotoAndStop("over");
    // Looked up after the jump, since the child is not there on the first frame.
    auto star = button->getChildByName("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->className(), "SampleStar");
    EXPECT_EQ(star->scaleX(), 0.5);
    EXPECT_EQ(star->filters().size(), 1u);
    EXPECT_EQ(button->getChildByName("textOutput"), caption);  // one field over all frames

    button->gotoAndStop("disabled");
    EXPECT_EQ(button->getChildByName("star"), nullptr);
    EXPECT_EQ(button->getChildByName("textOutput"), caption);
}

TEST(SampleAssets, ButtonStopsOnItsFirstFrame) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto button = samples().newClip("SampleButton");
    // The stage advances the clips in its display tree, so the button has to be attached first.
    stage->addChild(button);
    // Two steps would carry a playing three-frame clip off frame 1, so remaining there shows that
    // it stopped.
    stage->advanceClips();
    stage->advanceClips();
    EXPECT_FALSE(button->isPlaying());
    EXPECT_EQ(button->currentFrame(), 1);
}

TEST(SampleAssets, TwoLookupsGiveTwoDistinctInstances) {
    auto a = samples().newClip("SampleButton");
    auto b = samples().newClip("SampleButton");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->getChildByName("textOutput"), b->getChildByName("textOutput"));
    // Moving one instance must leave the other's playhead alone.
    a->gotoAndStop(3);
    EXPECT_EQ(b->currentFrame(), 1);
    EXPECT_NE(samples().newDisplayObject("SampleBall"), samples().newDisplayObject("SampleBall"));
    // The factory can be called repeatedly and gives a new object each time. For a sound there is
    // nothing to display, so the returned factory is empty.
    auto makeSpark = samples().displayFactory("SampleSpark");
    ASSERT_TRUE(makeSpark);
    auto spark = makeSpark();
    EXPECT_EQ(spark->className(), "SampleSpark");
    EXPECT_NE(spark, makeSpark());
    EXPECT_FALSE(samples().displayFactory("sample_click"));
}

TEST(SampleAssets, KeyframedChildIsInBetweenOnInBetweenFrames) {
    auto clip = samples().newClip("SampleBounce");
    ASSERT_NE(clip, nullptr);
    // On frame 13 the way back is 2/10 done; quadratic in-out gives 2 * 0.2 * 0.2 = 0.08. So x is
    // 200 * 0.92 = 184, the rotation 360 * 0.08 = 28.8 and alpha 1 - 0.5 * 0.08 = 0.96. Each leg
    // is a full turn, which reads as 0 again on frames 11 and 21.
    struct Case {
        int frame;
        double x, rotation, alpha;
    };
    // Linear from x 0 (frame 1) to 200 (frame 11); quadratic in-out back to 0 at frame 21.
    for (const Case& c : {Case{1, 0, 0, 1}, Case{6, 100, 180, 1}, Case{11, 200, 0, 1}, Case{13, 184, 28.8, 0.96},
                          Case{16, 100, 180, 0.75}, Case{21, 0, 0, 0.5}}) {
        clip->gotoAndStop(c.frame);
        auto ball = clip->getChildByName("ball");
        ASSERT_NE(ball, nullptr);
        EXPECT_NEAR(ball->x(), c.x, 1e-9) << "frame " << c.frame;
        // The sign is dropped because half a turn may be reported as 180 or -180.
        EXPECT_NEAR(std::abs(ball->rotation()), c.rotation, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(ball->alpha(), c.alpha, 1e-9) << "frame " << c.frame;
    }
}

TEST(SampleAssets, AnimatedClipSendsItsFrameEvents) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto parent = std::make_shared<Sprite>();
    auto clip = samples().newClip("SampleBounce");
    parent->addChild(clip);
    stage->addChild(parent);
    std::vector<std::string> heard;
    // Listens on the parent, so "bounce" is heard only if it bubbles up from the clip.
    parent->addEventListener("bounce", [&](Event& e) {
        heard.push_back("bounce@" + std::to_string(clip->currentFrame()) + (e.bubbles() ? " bubbling" : ""));
    });
    // Must stay silent: "animEnd" is sent to the ball without bubbling, and an entry from here
    // would break the expected list.
    parent->addEventListener("animEnd", [&](Event&) { heard.push_back("animEnd reached the parent"); });
    clip->getChildByName("ball")->addEventListener("animEnd", [&](Event& e) {
        heard.push_back("animEnd@" + std::to_string(clip->currentFrame()) + (e.bubbles() ? " bubbling" : ""));
    });

    // More steps than the 21 frames need, so a clip that looped or repeated its last event would
    // be noticed.
    for (int i = 0; i < 25; ++i) stage->advanceClips();

    EXPECT_EQ(heard, (std::vector<std::string>{"bounce@11 bubbling", "animEnd@21"}));
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 21);
}

TEST(SampleAssets, KindsAndMissingNames) {
    EXPECT_EQ(samples().kind("SampleButton"), AssetKind::Clip);
    EXPECT_EQ(samples().kind("SampleStar"), AssetKind::Placed);
    EXPECT_EQ(samples().kind("SampleSpark"), AssetKind::Class);
    // The kind says only that the symbol is a class; the display base tells what sort of object it
    // makes.
    EXPECT_EQ(samples().displayBase("SampleSpark"), DisplayBase::Bitmap);
    auto spark = std::dynamic_pointer_cast<Bitmap>(samples().newDisplayObject("SampleSpark"));
    ASSERT_NE(spark, nullptr);
    EXPECT_NE(spark->bitmapData(), nullptr);
    EXPECT_EQ(samples().kind("sample_click"), AssetKind::Sound);

    EXPECT_EQ(samples().kind("NoSuchSymbol"), std::nullopt);
    EXPECT_EQ(samples().kind("samplebutton"), std::nullopt);  // names are case-sensitive
    // A missing name is an ordinary answer and not an error: null for objects, an empty optional
    // for sounds and kinds.
    EXPECT_EQ(samples().newClip("NoSuchSymbol"), nullptr);
    EXPECT_EQ(samples().newDisplayObject("NoSuchSymbol"), nullptr);
    EXPECT_EQ(samples().newSound("NoSuchSymbol"), std::nullopt);
    EXPECT_EQ(samples().newBitmapData("NoSuchSymbol"), nullptr);

    // Another kind under the name gives none, without an error.
    EXPECT_EQ(samples().newClip("sample_click"), nullptr);
    EXPECT_EQ(samples().newClip("SampleBall"), nullptr);  // a sprite, not a clip
    EXPECT_EQ(samples().newSound("SampleButton"), std::nullopt);
    EXPECT_EQ(samples().newDisplayObject("sample_click"), nullptr);
}

TEST(SampleAssets, SoundsHaveTheirDurations) {
    struct Case {
        const char* name;
        double ms;
    };
    for (const Case& c : {Case{"sample_click", 30}, Case{"sample_tune", 2000}, Case{"sample_voice", 1500}}) {
        auto sound = samples().newSound(c.name);
        // Ends the test on an empty result, since the next line reads through the optional.
        ASSERT_TRUE(sound.has_value()) << c.name;
        // The margin is about 0.02 ms, so a length wrong by a single millisecond still fails.
        EXPECT_NEAR(sound->lengthMs(), c.ms, 1.0 / 48) << c.name;
    }
}

TEST(SampleAssets, BitmapClassHasItsSizeAndPixels) {
    auto spark = samples().newDisplayObject("SampleSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->className(), "SampleSpark");
    EXPECT_EQ(spark->getBounds(spark.get()), (Rectangle{0, 0, 16, 16}));
    auto pixels = samples().newBitmapData("SampleSpark");
    ASSERT_NE(pixels, nullptr);
    // The centre is fully opaque while the corner is 0 in all four channels, so unpainted pixels
    // must stay transparent and not turn black.
    EXPECT_EQ(pixels->getPixel32(8, 8), 0xFFFFEB3Bu);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
}

}  // namespace
}  // namespace runtime
