/*
 * Follows a narrative event through a small display tree and through a copy. The first test
 * registers the event maker with a library, builds nested clips from the inline XML and steps each
 * inner clip to its cue frame, then compares what the clip and its parent heard. The second clones
 * an event and reads its type, ref and bubbling back from the copy.
 */
#include "app/events/NarrativeTimelineEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"

namespace app {
namespace {

using Heard = std::vector<std::string>;

// A character clip whose frame 2 asks for a sound, once bubbling and once
// not, placed inside an outer clip as the authored art does.
constexpr const char* CLIPS = R"(<assets>
  <clip name="Bubbling" frames="2">
    <actions frame="2"><dispatch event="NarrativeTimelineEvent" value="SS_Bix_on_click" bubbles="true"/></actions>
  </clip>
  <clip name="Quiet" frames="2">
    <actions frame="2"><dispatch event="NarrativeTimelineEvent" value="narrative_1"/></actions>
  </clip>
  <clip name="Outer"><instance symbol="Bubbling" name="bubbling"/><instance symbol="Quiet" name="quiet"/></clip>
</assets>)";

TEST(NarrativeTimelineEvent, BubblingReachesAncestorsAndTheOtherOnlyItsOwnClip) {
    runtime::AssetLibrary library("assets/test/Events.xml", CLIPS);
    NarrativeTimelineEvent::registerEventMaker(library);
    const auto outer = library.newClip("Outer");
    struct Case {
        const char* child;
        Heard onChild;
        Heard onOuter;
    };
    const Case cases[] = {{"bubbling", {"SS_Bix_on_click"}, {"SS_Bix_on_click"}}, {"quiet", {"narrative_1"}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        const auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(outer->getChildByName(c.child));
        ASSERT_TRUE(clip);
        Heard onChild, onOuter;
        clip->addEventListener<NarrativeTimelineEvent>(
            NarrativeTimelineEvent::EVENT_NARRATIVE, [&](NarrativeTimelineEvent& e) { onChild.push_back(e.ref()); });
        // Listens by the literal type, while the child's listener uses the constant; the bubbling
        // case passes just when both name the same event type.
        const auto key = outer->addEventListener<NarrativeTimelineEvent>(
            "EVENT_COLLISION", [&](NarrativeTimelineEvent& e) { onOuter.push_back(e.ref()); });
        // The cue sits on frame 2, and the checks below count on the jump running that frame's
        // actions at once.
        clip->gotoAndStop(2);
        // Both cases share the outer clip, but the handler writes to this pass's onOuter, so it
        // comes off before that vector goes out of scope.
        outer->removeEventListener("EVENT_COLLISION", key);
        EXPECT_EQ(onChild, c.onChild);
        EXPECT_EQ(onOuter, c.onOuter);
    }
}

TEST(NarrativeTimelineEvent, CopyKeepsTypeRefAndBubbling) {
    const NarrativeTimelineEvent event("nuna_noise", true);
    const auto copy = std::dynamic_pointer_cast<NarrativeTimelineEvent>(event.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->type(), "EVENT_COLLISION");
    EXPECT_EQ(copy->ref(), "nuna_noise");
    EXPECT_TRUE(copy->bubbles());
    // With the second argument left out, an event must not bubble.
    EXPECT_FALSE(NarrativeTimelineEvent("bix_noise").bubbles());
}

}  // namespace
}  // namespace app
