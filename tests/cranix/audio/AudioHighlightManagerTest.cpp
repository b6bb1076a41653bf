/*
 * Follows highlights through voice-over playback: lit clips move to the top of the skin's child
 * order and take the highlight filters, then return to their old place and filters. A test builds
 * a controller from XML, starts the intro and moves the bench clock, reading the child order
 * before or after a sound ends. Completion, interruption and a leaf taking over from its group
 * must put a highlight out.
 */
#include "cranix/audio/AudioHighlightManager.h"

#include <gtest/gtest.h>

#include "cranix/audio/AudioControllerBench.h"
#include "utils/ui/DisplayObjectHighlighter.h"

namespace {

using namespace audiotest;
using utils::DisplayObjectHighlighter;

std::vector<std::string> order(const runtime::DisplayObjectContainer& container) {
    std::vector<std::string> names;
    for (const auto& child : container.children()) names.push_back(child->name());
    return names;
}

// A skin with three clips side by side; "lamp" lies in the middle.
class HighlightTest : public ::testing::Test, public ControllerBench {
protected:
    HighlightTest() {
        for (const char* name : {"a", "lamp", "b"}) skin->addChild(sprite(name));
    }

    // Appends a second collection, which the interruption test needs as its rival request.
    // Activation comes before any playback, because the highlight manager has to be listening when
    // the collection begins.
    std::shared_ptr<SceneAudioController> view(const std::string& xml) {
        auto c = controller(xml + "<sound id='other'><sound id='y'/></sound>");
        c->activate();
        return c;
    }

    const std::vector<std::string> resting{"a", "lamp", "b"};
    const std::vector<std::string> raised{"a", "b", "lamp"};
};

TEST_F(HighlightTest, ACollectionRaisesAndLightsItsClipsWhenItBeginsAndRestoresThemWhenItCompletes) {
    auto lamp = skin->getChildByName("lamp");
    const runtime::FilterList own{runtime::DropShadowFilter{}};
    // Gives the lamp a filter of its own, so that putting the old filters back can be told from
    // merely clearing them.
    lamp->setFilters(own);
    auto c = view("<sound id='intro' highlight='lamp'><sound id='x'/></sound>");
    c->voxManager()->playIntroVox();
    EXPECT_EQ(order(*skin), raised);
    EXPECT_TRUE(DisplayObjectHighlighter::isHighlightingTarget(lamp));
    EXPECT_EQ(lamp->filters(), DisplayObjectHighlighter::defaultHighlightFilters);
    bench.advance(100);
    EXPECT_EQ(order(*skin), resting);
    EXPECT_FALSE(DisplayObjectHighlighter::isHighlightingTarget(lamp));
    EXPECT_EQ(lamp->filters(), own);
}

TEST_F(HighlightTest, AnInterruptionPutsTheHighlightOut) {
    auto c = view("<sound id='intro' highlight='lamp'><sound id='speech'/></sound>");
    c->voxManager()->playIntroVox();
    // The speech is still sounding after this second, so the next request really cuts it and the
    // highlight does not go out through normal completion.
    bench.advance(1000);
    c->voxManager()->playVox("other", true);
    EXPECT_EQ(order(*skin), resting);
    EXPECT_FALSE(DisplayObjectHighlighter::isHighlightingTarget(skin->getChildByName("lamp")));
}

TEST_F(HighlightTest, TheFirstLeafOfAGroupPutsOutTheGroupsHighlight) {
    auto c = view("<sound id='intro' sequenceMode='group' highlight='lamp'><sound id='x'/><sound id='y'/></sound>");
    c->voxManager()->playIntroVox();
    bench.advance(100);
    // The group is still running here, with y as its current leaf. The resting order therefore
    // comes from a leaf taking over, not from the group completing.
    EXPECT_EQ(order(*skin), resting);
    EXPECT_EQ(c->voxManager()->lastPlayedSound()->id(), "y");
}

TEST_F(HighlightTest, ALeafLightsItsOwnClipsWhenItsSoundBegins) {
    auto c = view("<sound id='intro' selectionMode='linear'><sound id='x' highlight='a'/><sound id='y'/></sound>");
    c->voxManager()->playIntroVox();
    // Raising moves a clip to the end of the child list, which is drawn on top: a, lamp, b becomes
    // lamp, b, a.
    EXPECT_EQ(order(*skin), (std::vector<std::string>{"lamp", "b", "a"}));
    bench.advance(100);
    EXPECT_EQ(order(*skin), resting);
}

TEST_F(HighlightTest, RegisteredClipsJoinTheReferencesAndNothingChangesWithoutEither) {
    auto c = view("<sound id='intro'><sound id='x'/></sound>");
    c->voxManager()->playIntroVox();
    EXPECT_EQ(order(*skin), resting);
    bench.advance(100);
    // Registering a clip lights nothing by itself; it takes effect when intro begins the next
    // time.
    c->voxHighlightManager()->registerSoundIDHighlightClip("intro", {skin->getChildByName("a")});
    c->voxManager()->playIntroVox();
    EXPECT_EQ(order(*skin), (std::vector<std::string>{"lamp", "b", "a"}));
    bench.advance(100);
    EXPECT_EQ(order(*skin), resting);
}

TEST_F(HighlightTest, DeactivationStopsListening) {
    auto c = view("<sound id='intro' highlight='lamp'><sound id='x'/></sound>");
    // Turns off the highlight manager alone. The voice-over manager still plays the intro, so an
    // unchanged order shows that its announcements are no longer heard.
    c->voxHighlightManager()->deactivate();
    c->voxManager()->playIntroVox();
    EXPECT_EQ(order(*skin), resting);
}

}  // namespace
