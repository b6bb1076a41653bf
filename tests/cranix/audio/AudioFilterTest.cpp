/*
 * Checks how a filter holding a scene's values answers the filter text of an item, and how filter
 * text is parsed and written back. Two tables carry most of the work. The first builds a scene
 * filter from key and value pairs and asks it to test an item's text; the second deserialises
 * text, compares mode, tests and rewritten text, then parses the rewritten text again. Two plain
 * tests at the end cover filters built in code through setTest.
 */
#include "cranix/audio/AudioFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cranix::AudioFilter;
using cranix::FilterValue;

// Sets the pairs in order through setTest, so a repeated key would keep its last value, as the
// filter with type rock and then bush shows further down.
AudioFilter scene(std::vector<std::pair<std::string, FilterValue>> values) {
    AudioFilter filter;
    for (auto& [key, value] : values) filter.setTest(key, value);
    return filter;
}

struct MatchCase {
    const char* item;
    std::vector<std::pair<std::string, FilterValue>> scene;
    bool passes;
};

class AudioFilterMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(AudioFilterMatch, SceneAgainstItemText) {
    const MatchCase& c = GetParam();
    // The scene is the receiver and the item text is the argument. The scene is built a second
    // time for the failure message, because the rows have no names of their own to tell them
    // apart.
    EXPECT_EQ(scene(c.scene).test(c.item), c.passes) << c.item << " against " << scene(c.scene).serialise();
}

// A key missing from the scene fails its test, so none(type:rock) passes on an empty scene. Values
// are not simply turned into numbers: result:gte:5 passes for the number 7 but fails for the text
// "10", which sorts before "5". A none value counts as less than 2, and true as greater than -1. A
// second bracket group is ignored, so any(type:rock)(up:true) fails with just up set.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioFilterMatch,
    ::testing::Values(
        MatchCase{"type:rock", {{"type", "rock"}}, true}, MatchCase{"type:rock", {{"type", "bush"}}, false},
        MatchCase{"type:rock", {}, false}, MatchCase{" type : rock ", {{"type", "rock"}}, true},
        MatchCase{"(type:rock)", {{"type", "rock"}}, true},
        MatchCase{"none(type:rock)", {{"type", "bush"}}, true}, MatchCase{"none(type:rock)", {}, true},
        MatchCase{"none(type:rock)", {{"type", "rock"}}, false}, MatchCase{"not(type:rock)", {{"type", "rock"}}, false},
        MatchCase{"any(type:rock,up:true)", {{"type", "bush"}, {"up", true}}, true},
        MatchCase{"any(type:rock,up:true)", {{"type", "rock"}}, true},
        MatchCase{"any(type:rock,up:true)", {{"type", "bush"}, {"up", false}}, false},
        MatchCase{"all(type:rock,up:true)", {{"type", "rock"}}, false},
        MatchCase{"some(type:rock)", {{"type", "rock"}}, false},
        MatchCase{"any(type:rock)(up:true)", {{"up", true}}, false},
        MatchCase{"result:gte:5", {{"result", 7}}, true}, MatchCase{"result:gte:5", {{"result", 5}}, true},
        MatchCase{"result:gte:5", {{"result", 4}}, false}, MatchCase{"result:gte:5", {{"result", "10"}}, false},
        MatchCase{"result:gt:5", {{"result", 5}}, false}, MatchCase{"result:lt:3", {{"result", 2.5}}, true},
        MatchCase{"result:lte:3", {{"result", 3}}, true}, MatchCase{"result:lt:b", {{"result", "a"}}, true},
        MatchCase{"result:gt:2", {{"result", FilterValue()}}, false},
        MatchCase{"result:lt:2", {{"result", FilterValue()}}, true},
        MatchCase{"result:gt:-1", {{"result", true}}, true}, MatchCase{"result:gt:x", {{"result", 3}}, false},
        MatchCase{"singlePlayer:true", {{"singlePlayer", true}}, true},
        MatchCase{"singlePlayer:true", {{"singlePlayer", false}}, false},
        MatchCase{"singlePlayer=false", {{"singlePlayer", false}}, true},
        MatchCase{"count:3", {{"count", 3}}, true}, MatchCase{"count:3", {{"count", " 3 "}}, false},
        MatchCase{"count:3", {{"count", 3.0}}, true}, MatchCase{"count:abc", {{"count", 3}}, false},
        MatchCase{"count:", {{"count", 0}}, true},
        MatchCase{"flag", {{"flag", FilterValue()}}, true}, MatchCase{"flag", {{"flag", "x"}}, false},
        MatchCase{"type:", {{"type", FilterValue()}}, false},
        MatchCase{"a:b:c", {{"a", "b"}}, true}, MatchCase{"type:rock,type:bush", {{"type", "bush"}}, true},
        MatchCase{"type:rock,", {{"type", "rock"}}, false},
        MatchCase{"type:rock,", {{"type", "rock"}, {"", FilterValue()}}, true},
        MatchCase{"", {{"", FilterValue()}}, false}));

struct ParseCase {
    const char* text;
    const char* mode;
    // Maps a key to its value and operator. The operator keeps its colons, so result:gte:3 is held
    // as result with the value 3 and the operator :gte:.
    AudioFilter::Tests tests;
    const char* serialised;
};

class AudioFilterParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AudioFilterParse, ReadsWritesAndReadsBack) {
    const ParseCase& c = GetParam();
    const AudioFilter parsed = AudioFilter::deserialise(c.text);
    EXPECT_EQ(parsed.mode(), c.mode);
    EXPECT_EQ(parsed.tests(), c.tests);
    EXPECT_EQ(parsed.serialise(), c.serialised);
    // The rewritten text has spaces that the source may lack, such as "all( type : rock )" for
    // "type:rock", so this second parse also proves that padding does not end up in keys or
    // values.
    const AudioFilter again = AudioFilter::deserialise(parsed.serialise());
    EXPECT_EQ(again.mode(), c.mode);
    EXPECT_EQ(again.tests(), c.tests);
}

// Text without a mode reads as all. The words true and false become booleans, while digits stay
// text, so x=1 holds "1". What follows a complete test is dropped: a:b:c keeps a with b. A
// repeated key keeps one entry with the last value, so type:rock,type:bush leaves bush.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioFilterParse,
    ::testing::Values(
        ParseCase{"type:rock", "all", {{"type", {"rock", ":"}}}, "all( type : rock )"},
        ParseCase{"any( type:rock , up:true )", "any", {{"type", {"rock", ":"}}, {"up", {true, ":"}}},
                  "any( type : rock, up : true )"},
        ParseCase{"result:gte:3", "all", {{"result", {"3", ":gte:"}}}, "all( result :gte: 3 )"},
        ParseCase{"x=false", "all", {{"x", {false, "="}}}, "all( x = false )"},
        ParseCase{"type:rock,type:bush", "all", {{"type", {"bush", ":"}}}, "all( type : bush )"},
        ParseCase{"a:b:c", "all", {{"a", {"b", ":"}}}, "all( a : b )"},
        ParseCase{"a:lt:b:lt:c", "all", {{"a", {"b", ":lt:"}}}, "all( a :lt: b )"},
        ParseCase{"flag", "all", {{"flag", {FilterValue(), ":"}}}, "all( flag )"},
        ParseCase{"type:rock,", "all", {{"type", {"rock", ":"}}, {"", {FilterValue(), ":"}}},
                  "all( type : rock,  )"},
        ParseCase{"none(x=1)(ignored", "none", {{"x", {"1", "="}}}, "none( x = 1 )"}));

TEST(AudioFilterTest, ASceneFilterSerialisesAndReadsBackItsTests) {
    AudioFilter filter;
    filter.setTest("type", "rock");
    filter.setTest("result", 3);
    // Setting type again afterwards replaces rock in place: type stays ahead of result in the
    // serialised text.
    filter.setTest("type", "bush");
    EXPECT_EQ(filter.serialise(), "all( type : bush, result : 3 )");
    EXPECT_EQ(filter.toString(), filter.serialise());
    const AudioFilter back = AudioFilter::deserialise(filter.serialise());
    EXPECT_EQ(back.getTest("type"), FilterValue("bush"));
    // The number 3 was written as text and is read back as text, yet it still matches the item
    // text result:3.
    EXPECT_TRUE(back.test("result:3"));
}

// getTest gives none both for an absent key and for a key that was set to none, so it cannot tell
// them apart. hasTest can report the absent key, and a bare key in item text matches just the key
// that was set.
TEST(AudioFilterTest, AnUnsetKeyReadsNoneButIsNotATest) {
    AudioFilter filter;
    filter.setTest("set", FilterValue());
    EXPECT_TRUE(filter.getTest("unset").isNone());
    EXPECT_TRUE(filter.getTest("set").isNone());
    EXPECT_FALSE(filter.hasTest("unset"));
    EXPECT_TRUE(filter.test("set"));
    EXPECT_FALSE(filter.test("unset"));
}

}  // namespace
