/*
 * Checks at which frames the character clips in the built-in library send their sound and plate
 * cues. Each clip is stepped one frame at a time from frame 1 to its last, and the cues heard are
 * compared with a table of frame and name pairs. A second test jumps over a cue to show that only
 * a frame actually entered sends one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/events/NarrativeTimelineEvent.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

namespace apptest {
namespace {

struct Cue {
    int frame;
    const char* id;  // "plate" for the plate cue
};
struct ClipCues {
    const char* clip;
    std::vector<Cue> cues;
    // Whether the clip has a child named "plateClip" once it has been stepped to its last frame.
    bool holdsPlate;
};

// The cues of a row must be listed in frame order, because they are compared as a sequence. A name
// may occur twice, as at frames 65 and 148 of Nuna's sandwich grab.
const std::vector<ClipCues> TABLE = {
    {"CharacterAnimHit_state_169", {{2, "SS_Bix_on_click"}}, false},
    {"CharacterAnimOver_170", {{2, "SS_Bix_rollover"}}, false},
    {"CharacterAnimBixGrabSandwich_162", {{8, "SS_Bix_before_eating_1"}}, true},
    {"CharacterAnimBixPreReaction_166", {{39, "SS_Bix_before_eating_2"}}, true},
    {"CharacterAnimBixHappy_154", {{12, "SS_Bix_good_reaction_01"}, {68, "SS_Bix_good_reaction_02"}}, true},
    {"CharacterAnimBixReallyHappy_157", {{5, "SS_Bix_v_good_01"}, {95, "SS_Bix_v_good_02"}}, true},
    {"CharacterAnimBixUnhappy_159", {{12, "SS_Bix_bad_reaction_01"}, {39, "SS_Bix_bad_reaction_02"}}, true},
    {"CharacterAnimBixReallyUnhappy_160", {{9, "SS_Bix_v_bad_01"}, {53, "SS_Bix_v_bad_02"}}, true},
    {"CharacterAnimPlateReturn_168", {{45, "plate"}}, true},
    {"CharacterAnimNunaHitState_193", {{3, "SS_Nuna_on_click"}}, false},
    {"CharacterAnimNunaRollOver_194", {{2, "SS_Nuna_rollover"}}, false},
    {"CharacterAnimNunaGrabSandwich_184",
     {{3, "SS_Nuna_before_eating_1"}, {65, "SS_Nuna_before_eating_2"}, {148, "SS_Nuna_before_eating_2"}},
     true},
    {"CharacterAnimNunaPreReaction_188", {{96, "SS_Nuna_gulp"}}, true},
    {"CharacterAnimNunaHappy_178", {{2, "SS_Nuna_good_reaction_01"}, {69, "SS_Nuna_good_reaction_02"}}, true},
    {"CharacterAnimNunaReallyHappy_181", {{3, "SS_Nuna_very_good_reaction"}}, true},
    {"CharacterAnimNunaUnhappy_182", {{2, "SS_Nuna_bad_reaction_02"}}, true},
    {"CharacterAnimNunaReallyUnhappy_183", {{6, "SS_Nuna_v_bad_reaction_01"}, {51, "SS_Nuna_v_bad_reaction_02"}}, true},
    {"CharacterAnimNunaPlateReturn_192", {{18, "plate"}}, true},
};

// What each step into the next frame sends, as (frame, cue) pairs.
std::vector<std::pair<int, std::string>> cuesWhileStepping(runtime::MovieClip& clip) {
    std::vector<std::pair<int, std::string>> heard;
    clip.addEventListener(app::NarrativeTimelineEvent::EVENT_NARRATIVE, [&](runtime::Event& event) {
        heard.emplace_back(clip.currentFrame(), static_cast<app::NarrativeTimelineEvent&>(event).ref());
    });
    clip.addEventListener("plate", [&](runtime::Event&) { heard.emplace_back(clip.currentFrame(), "plate"); });
    // Starts from a known frame, and the loop then enters each later frame once. A clip with a
    // single frame would skip the loop.
    clip.gotoAndStop(1);
    while (clip.currentFrame() < clip.totalFrames()) clip.gotoAndStop(clip.currentFrame() + 1);
    return heard;
}

TEST(TeatimeTableClipCues, EachClipSendsItsCuesOnceWhenSteppedIntoTheirFrames) {
    runtime::ManualContext context;
    auto& library = runtime::AssetLibrary::builtIn();
    // Done before any clip is made, because the listener casts the narrative events it hears to
    // this type.
    app::NarrativeTimelineEvent::registerEventMaker(library);
    for (const auto& row : TABLE) {
        const auto clip = library.newClip(row.clip);
        ASSERT_TRUE(clip) << row.clip;
        std::vector<std::pair<int, std::string>> expected;
        for (const auto& cue : row.cues) expected.emplace_back(cue.frame, cue.id);
        // Comparing whole lists also catches an extra cue, a repeated one or one on a neighbouring
        // frame.
        EXPECT_EQ(cuesWhileStepping(*clip), expected) << row.clip;
        EXPECT_EQ(clip->getChildByName("plateClip") != nullptr, row.holdsPlate) << row.clip;
    }
}

TEST(TeatimeTableClipCues, JumpingPastACueFrameSendsNothing) {
    runtime::ManualContext context;
    const auto clip = runtime::AssetLibrary::builtIn().newClip("CharacterAnimPlateReturn_168");
    int plates = 0;
    clip->addEventListener("plate", [&](runtime::Event&) { ++plates; });
    clip->gotoAndStop(1);
    // The plate cue sits on frame 45. Going from 1 straight to 46 never enters it, so code that
    // waits for the plate has to step through the frames.
    clip->gotoAndStop(46);
    EXPECT_EQ(plates, 0);
}

}  // namespace
}  // namespace apptest
