/*
 * Feeds small asset documents to the validator and checks which faults it reports, where and in
 * what words. A table of broken documents drives one parameterised test that expects exactly one
 * issue per document; separate tests cover a valid document and the order of several issues. The
 * last tests go through the library constructor, which turns issues into an exception and can be
 * told to skip the checks between symbols.
 */
#include "runtime/assets/AssetValidator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"

namespace runtime {
namespace {

// Validates the text as a set of one file, so references can only resolve inside it. Faults come
// back as a list and not as an exception, which lets the tests count them.
std::vector<AssetIssue> issuesOf(const std::string& text) {
    EmbeddedFile file{"assets/test/Broken.xml", text};
    return AssetValidator::validate(std::span(&file, 1)).issues;
}

// One broken document with the single issue it must produce. The snippet has to be free of any
// second fault, since the test insists on exactly one issue; that is why shapes in unrelated cases
// still carry a filled figure.
struct BrokenCase {
    // Also the source of the test's name, so two rows must still differ once spaces and
    // punctuation are dropped.
    const char* what;
    const char* xml;  // the lines after <assets> (line 1)
    // Empty where the issue belongs to no symbol: for faults in the XML itself, even when the
    // clip's name is readable, and for an unknown symbol element.
    const char* symbol;
    int line;
    // Only a part of the message, so the wording around it may change freely.
    const char* message;
};

// Carries the parameter and nothing else; no state is shared between rows.
class BrokenData : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenData, IsRejectedNamingFileLineAndSymbol) {
    const BrokenCase& c = GetParam();
    auto issues = issuesOf(std::string("<assets>\n") + c.xml + "\n</assets>\n");
    // Stops here unless there is exactly one issue, because the checks below read issues[0]. The
    // failure text reads that entry only after testing that the list is not empty.
    ASSERT_EQ(issues.size(), 1u) << c.what << (issues.empty() ? "" : "\n" + issues[0].text());
    EXPECT_EQ(issues[0].source.file, "assets/test/Broken.xml");
    EXPECT_EQ(issues[0].symbol, c.symbol);
    EXPECT_EQ(issues[0].source.line, c.line);
    // Prints the full issue on a mismatch, so the actual wording can be compared with the expected
    // part.
    EXPECT_NE(issues[0].message.find(c.message), std::string::npos) << issues[0].text();
}

INSTANTIATE_TEST_SUITE_P(
    Validator, BrokenData,
    testing::Values(
        BrokenCase{"missing symbol", R"(<clip name="A" frames="2">
  <instance symbol="Nowhere" name="x"/>
</clip>)",
                   "A", 3, "missing symbol \"Nowhere\""},
        BrokenCase{"instance of a sound", R"(<sound name="beep" duration="10" hz="440"/>
<clip name="A"><instance symbol="beep"/></clip>)",
                   "A", 3, "which is a sound"},
        BrokenCase{"duplicate label", R"(<clip name="A" frames="3">
  <label name="up" frame="1"/>
  <label name="up" frame="2"/>
</clip>)",
                   "A", 4, "label \"up\" is already used on line 3"},
        BrokenCase{"label outside the frames", R"(<clip name="A" frames="3">
  <label name="end" frame="4"/>
</clip>)",
                   "A", 3, "outside the 3 frames"},
        BrokenCase{"instance name twice on a frame", R"(<clip name="A" frames="5">
  <shape name="dot" from="1" to="3"><circle radius="2" fill="#000000"/></shape>
  <shape name="dot" from="3" to="5"><circle radius="2" fill="#000000"/></shape>
</clip>)",
                   "A", 4, "\"dot\" is used twice on frames 3..3"},
        BrokenCase{"span outside the frames", R"(<clip name="A" frames="3">
  <shape from="2" to="4"><rect width="1" height="1" fill="#000000"/></shape>
</clip>)",
                   "A", 3, "spans frames 2..4, outside the 3 frames"},
        BrokenCase{"span ending before it starts", R"(<clip name="A" frames="3">
  <shape from="3" to="2"><rect width="1" height="1" fill="#000000"/></shape>
</clip>)",
                   "A", 3, "spans frames 3..2"},
        BrokenCase{"keyframe after the span", R"(<clip name="A" frames="9">
  <shape name="s" to="5"><rect width="1" height="1" fill="#000000"/>
    <key frame="7" x="4"/>
  </shape>
</clip>)",
                   "A", 4, "key frame 7 lies after the end"},
        BrokenCase{"keyframes out of order", R"(<clip name="A" frames="9">
  <shape name="s"><rect width="1" height="1" fill="#000000"/>
    <key frame="5" x="4"/>
    <key frame="3" x="4"/>
  </shape>
</clip>)",
                   "A", 5, "key frame 3 must come after frame 5"},
        BrokenCase{"sound without duration", R"(<sound name="hum" recipe="tone" duration="0" hz="220"/>)", "hum", 2,
                   "positive duration"},
        BrokenCase{"sound missing its duration", R"(<sound name="hum" hz="220"/>)", "hum", 2, "positive duration"},
        BrokenCase{"chirp with one frequency", R"(<sound name="zip" recipe="chirp" duration="50" hz="200"/>)", "zip",
                   2, "needs at least 2 frequencies"},
        BrokenCase{"duplicate symbol", R"(<clip name="A"/>
<placed name="A"/>)",
                   "A", 3, "already taken by the symbol at assets/test/Broken.xml:2"},
        BrokenCase{"symbol containing itself", R"(<clip name="A"><instance symbol="B"/></clip>
<placed name="B"><instance symbol="A"/></placed>
<placed name="C"><instance symbol="B"/></placed>)",
                   "A", 2, "contains itself through \"B\""},
        BrokenCase{"goto a missing label", R"(<clip name="A" frames="2">
  <actions frame="2"><gotoAndPlay label="loop"/></actions>
</clip>)",
                   "A", 3, "missing label \"loop\""},
        BrokenCase{"goto a frame outside", R"(<clip name="A" frames="2">
  <actions frame="2"><gotoAndStop frame="3"/></actions>
</clip>)",
                   "A", 3, "goto frame 3"},
        BrokenCase{"action outside the frames", R"(<clip name="A" frames="2">
  <actions frame="5"><stop/></actions>
</clip>)",
                   "A", 3, "frame action on frame 5"},
        BrokenCase{"dispatch to a missing child", R"(<clip name="A" frames="4">
  <shape name="marker" to="2"><rect width="1" height="1" fill="#000000"/></shape>
  <actions frame="3"><dispatch type="animEnd" target="marker"/></actions>
</clip>)",
                   "A", 4, "\"marker\" is not a child on frame 3"},
        BrokenCase{"bitmap without a size", R"(<bitmap name="pic" width="0" height="4"/>)", "pic", 2,
                   "width and a height"},
        BrokenCase{"misspelt attribute", R"(<clip name="A" frames="2">
  <shape nmae="s"><rect width="1" height="1" fill="#000000"/></shape>
</clip>)",
                   "A", 3, "unknown attribute nmae"},
        BrokenCase{"unknown element", R"(<clip name="A"><circle radius="3" fill="#000000"/></clip>)", "A", 2,
                   "unknown element <circle>"},
        BrokenCase{"unknown symbol kind", R"(<movie name="A"/>)", "", 2, "unknown symbol element <movie>"},
        BrokenCase{"bad number", R"(<clip name="A" frames="two"/>)", "A", 2, "frames is not a whole number"},
        BrokenCase{"bad colour", R"(<clip name="A"><shape><rect width="1" height="1" fill="red"/></shape></clip>)",
                   "A", 2, "fill is not a colour"},
        BrokenCase{"bad path", R"(<clip name="A"><shape><path d="M 0 0 A 1 1" stroke="#000000"/></shape></clip>)",
                   "A", 2, "unknown command letter A"},
        BrokenCase{"unknown ease", R"(<clip name="A" frames="3">
  <shape ease="wobbly"><rect width="1" height="1" fill="#000000"/></shape>
</clip>)",
                   "A", 3, "unknown ease \"wobbly\""},
        BrokenCase{"figure with no paint", R"(<clip name="A"><shape><rect width="1" height="1"/></shape></clip>)",
                   "A", 2, "needs a fill, a gradient or a stroke"},
        BrokenCase{"not XML", "<clip name=\"A\">\n<label name=\"x\" frame=\"1\">\n</clip>", "", 4,
                   "not well-formed XML"},
        BrokenCase{"duplicate attribute", R"(<clip name="A" frames="2" frames="900"/>)", "", 2,
                   "duplicate attribute \"frames\""},
        BrokenCase{"second root element", "<clip name=\"A\"/>\n</assets>\n<assets>", "", 4,
                   "more than one root element"},
        BrokenCase{"undeclared entity", R"(<clip name="A&nbsp;"/>)", "", 2, "undeclared entity \"&nbsp;\""},
        BrokenCase{"nested too deep", "<clip name=\"A\"><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>" "</a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></a></clip>", "", 2,
                   "nested deeper than 32"},
        BrokenCase{"seed beyond a whole number", R"(<sound name="hiss" recipe="noise" duration="10" seed="1e20"/>)",
                   "hiss", 2, "seed is out of range [0, 9007199254740992]: \"1e20\""},
        BrokenCase{"a billion frames", R"(<clip name="A" frames="1000000000"/>)", "A", 2,
                   "a clip has at most 15000 frames"},
        BrokenCase{"bitmap of a million points", R"(<bitmap name="pic" width="1000000" height="4"/>)", "pic",
                   2, "at most 4096 points on a side"},
        BrokenCase{"sound of a day", R"(<sound name="hum" duration="86400000" hz="440"/>)", "hum", 2,
                   "a sound lasts at most 600000 milliseconds"}),
    [](const testing::TestParamInfo<BrokenCase>& info) {
        std::string name;
        // Test names may not contain spaces or punctuation, so only letters and digits are kept:
        // "goto a missing label" becomes "gotoamissinglabel". The cast matters because isalnum is
        // undefined for negative char values.
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(AssetValidator, AcceptsWellFormedData) {
    // Collects cases that come close to a fault but are allowed: two labels on one frame, one
    // instance name on adjoining spans 1..2 and 3..4, symbols used before they are defined, and
    // two unnamed instances of C side by side. The dispatch on frame 4 finds its target because
    // the second "dot" covers that frame.
    auto issues = issuesOf(R"(<assets>
  <clip name="A" frames="4">
    <label name="one" frame="1"/>
    <label name="two" frame="1"/>
    <shape name="dot" from="1" to="2"><circle radius="2" fill="#000000"/></shape>
    <shape name="dot" from="3" to="4"><circle radius="3" fill="#000000"/></shape>
    <instance symbol="B" name="b"/>
    <actions frame="4"><gotoAndPlay label="two"/><dispatch type="done" target="dot"/></actions>
  </clip>
  <placed name="B" base="sprite"><instance symbol="C"/><instance symbol="C"/></placed>
  <placed name="C"><shape><rect width="2" height="2" fill="#FF0000"/></shape></placed>
  <sound name="hum" duration="10" hz="220"/>
</assets>)");
    // An empty list passes. Otherwise each issue becomes its own failure, and since these do not
    // end the test, the whole list is shown at once.
    for (const auto& issue : issues) ADD_FAILURE() << issue.text();
}

TEST(AssetValidator, ReportsEveryFaultInFileOrder) {
    auto issues = issuesOf(R"(<assets>
  <clip name="A" frames="2"><instance symbol="Gone"/></clip>
  <sound name="s" duration="-1" hz="300"/>
  <clip name="B" frames="2"><label name="x" frame="9"/></clip>
</assets>)");
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(issues.size(), 3u);
    // Pins the complete text form once: file, line, symbol, then message, separated by colons.
    EXPECT_EQ(issues[0].text(), "assets/test/Broken.xml:2: A: instance of the missing symbol \"Gone\"");
    EXPECT_EQ(issues[1].symbol, "s");
    EXPECT_EQ(issues[2].symbol, "B");
}

TEST(AssetValidator, LibraryRefusesBrokenData) {
    try {
        AssetLibrary library("assets/test/Broken.xml", "<assets><clip name=\"A\" frames=\"0\"/></assets>");
        FAIL() << "broken data was accepted";
    } catch (const AssetDataError& e) {
        // The exception carries the issues as a list as well as in its text, and both are checked.
        ASSERT_EQ(e.issues().size(), 1u);
        EXPECT_NE(std::string(e.what()).find("assets/test/Broken.xml:1: A: a clip needs at least one frame"),
                  std::string::npos)
            << e.what();
    }
}

// Data the build checked is read with the form checks alone: the symbols
// are not checked against each other, a broken file still fails.
TEST(AssetValidator, FormOnlyLeavesTheCrossChecksOut) {
    // Well-formed in itself; its only fault is the reference to a symbol that does not exist,
    // which takes a check across symbols to notice.
    const std::string dangling = R"(<assets><clip name="A" frames="2"><instance symbol="Nowhere"/></clip></assets>)";
    // Without a Checks argument the constructor also runs the checks between symbols, so the same
    // text is rejected.
    EXPECT_THROW(AssetLibrary("a.xml", dangling), AssetDataError);
    const EmbeddedFile file{"a.xml", dangling};
    // The same data now loads, because the missing symbol is not looked for at construction.
    EXPECT_NO_THROW(AssetLibrary(std::span<const EmbeddedFile>(&file, 1), AssetLibrary::Checks::FormOnly));
    // Cut off inside a tag, so it fails as XML before any symbol could be read.
    const EmbeddedFile broken{"b.xml", "<assets><clip"};
    EXPECT_THROW(AssetLibrary(std::span<const EmbeddedFile>(&broken, 1), AssetLibrary::Checks::FormOnly),
                 AssetDataError);
}

}  // namespace
}  // namespace runtime
