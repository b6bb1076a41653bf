/*
 * Runs ConfigurationCheck over small in-memory configuration files and compares the issues it
 * reports as text. The game helper wraps a view in a fixed scene tree, and check adds a hub file
 * before it, so references across files can be tested. Each faulty text must yield exactly one
 * issue, which also guards against follow-up errors from the same fault. The rest covers a
 * configuration without issues, views left implicit and checks added by the caller.
 */
#include "cranix/check/ConfigurationCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cranix/check/ViewContract.h"
#include "cranix/synapta/SynaptaApplication.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "cranix/synapta/SynaptaSceneView.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "utils/injection/ClassTable.h"

namespace cranix {
namespace {

// Skin has both the okButton child and the ready label, and Bare has neither, so a case picks its
// fault by picking the skin. beep is the one sound symbol, and it also serves as a symbol of the
// wrong kind where a clip is wanted.
constexpr const char* ASSETS = R"(<assets>
  <clip name="Skin" frames="2">
    <label name="ready" frame="2"/>
    <layer name="buttons"><instance name="okButton" symbol="Face"/></layer>
  </clip>
  <clip name="Bare"/>
  <placed name="Face"/>
  <sound name="beep" recipe="tone" duration="30" hz="880"/>
</assets>)";

// A view class with a check of its own: its skin needs a "ready" label, and
// it leads to "elsewhere" itself.
class LabelledView : public SynaptaSceneView {
public:
    using SynaptaSceneView::SynaptaSceneView;
    // The table is built once, on first use. Its names are the attributes a view element may set,
    // and the type of each field decides how the text is checked: a 32-bit whole number, a finite
    // number, or true and false.
    static const utils::ClassDescription& typeDescription() {
        static const utils::ClassDescription table = utils::ClassTable<LabelledView>("LabelledView")
                                                         .base<SynaptaSceneView>()
                                                         .field("count", &LabelledView::count)
                                                         .field("size", &LabelledView::size)
                                                         .field("shown", &LabelledView::shown);
        return table;
    }
    // Works on the contract without an instance of the view. The label is looked up in the skin
    // named by the enclosing scene, so the same view passes with Skin and fails with Bare.
    static void checkConfiguration(ViewContract& contract) {
        contract.handlesTarget("elsewhere");
        contract.requireLabel(contract.view(), contract.scene().attribute("sceneSkinID"), "ready");
    }
    int32_t count = 0;
    double size = 0;
    bool shown = false;
};

// One game file: `view` goes into the scene "a" with the skin `skin`.
std::string game(const std::string& view, const std::string& skin = "Skin") {
    return "<config>\n<scene sceneID=\"root\" entrySceneID=\"a\" class=\"cranix.synapta.scene.SynaptaRootScene\">\n"
           "<scene sceneID=\"a\" sceneSkinID=\"" + skin + "\" class=\"cranix.synapta.scene.SynaptaScene\">\n" +
           view + "\n</scene>\n</scene>\n</config>";
}

constexpr const char* HUB = R"(<config>
<scene sceneID="hub" class="cranix.synapta.scene.SynaptaScene"/>
</config>)";

class ConfigurationCheckTest : public ::testing::Test {
protected:
    ConfigurationCheckTest() {
        SynaptaApplication::activateFrameworkClasses();
        // Only the name given here can be used in a class attribute, so test.Missing stays
        // unknown.
        SynaptaSceneFactory::activate({RegisteredClass::view<LabelledView>("test.LabelledView")});
    }

    std::vector<std::string> check(const std::string& text) {
        // The hub file comes first, so a second hub scene is reported in the game file and refers
        // back to this one.
        const std::vector<runtime::EmbeddedFile> files = {{"config/hub.xml", HUB}, {"config/game.xml", text}};
        std::vector<std::string> lines;
        for (const auto& issue : ConfigurationCheck(library).run(files)) lines.push_back(issue.text());
        return lines;
    }

    // Declared before the library, so it is constructed first and destroyed last.
    runtime::ManualContext context;
    runtime::AssetLibrary library{"assets/test.xml", ASSETS};
};

TEST_F(ConfigurationCheckTest, NamesTheFileLineElementAndFaultOfEachBrokenPart) {
    struct Case {
        // issue is the full text: file, line, element and message. A button is named by its id, a
        // navigation by its signal.
        std::string text, issue;
    };
    const std::vector<Case> cases = {
        {game(R"(<view id="mainView"><button id="okButon" signal="go"/></view>)"),
         "config/game.xml:4: button \"okButon\": no child \"okButon\" in the skin \"Skin\""},
        {game(R"(<view id="mainView"><button id="okButton" signal="go" onClickSoundRef="bep"/></view>)"),
         "config/game.xml:4: button \"okButton\": no sound symbol \"bep\" in the assets"},
        {game(R"(<view id="mainView"><sound id="music"><sound id="Skin"/></sound></view>)"),
         "config/game.xml:4: sound \"Skin\": \"Skin\" is a clip symbol, not a sound"},
        {game(R"(<view id="mainView"/>)", "beep"),
         "config/game.xml:4: view \"mainView\": \"beep\" is a sound symbol, not a clip"},
        {game(R"(<view id="mainView" class="test.Missing"/>)"),
         "config/game.xml:4: view \"mainView\": no class registered under the name \"test.Missing\""},
        {game(R"(<view id="mainView" class="cranix.synapta.scene.SynaptaScene"/>)"),
         "config/game.xml:4: view \"mainView\": \"cranix.synapta.scene.SynaptaScene\" is not a view class"},
        {game(R"(<view id="mainView"><navigation signal="go" id="nowhere"/></view>)"),
         "config/game.xml:4: navigation \"go\": the target \"nowhere\" is no declared scene"},
        {game(R"(<view id="mainView"><navigation signal="go" id="$next"/></view>)"),
         "config/game.xml:4: navigation \"go\": unknown directive \"$next\""},
        {game("<view id=\"mainView\">\n<button id=\"okButton\"/>\n<button id=\"okButton\"/></view>"),
         "config/game.xml:6: button \"okButton\": button id \"okButton\" is used twice"},
        {game("<view id=\"mainView\">\n<navigation signal=\"go\" id=\"a\"/>\n<navigation signal=\"go\" id=\"hub\"/></view>"),
         "config/game.xml:6: navigation \"go\": navigation signal \"go\" is used twice"},
        {game(R"(<view id="mainView"/></scene><scene sceneID="hub" class="cranix.synapta.scene.SynaptaScene">)"),
         "config/game.xml:4: scene \"hub\": sceneID is declared already at config/hub.xml:2"},
        {"<config>\n<scene sceneID=\"root\" entrySceneID=\"b\" class=\"cranix.synapta.scene.SynaptaRootScene\"/></config>",
         "config/game.xml:2: scene \"root\": entrySceneID \"b\" names no child scene"},
        {game(R"(<view id="mainView" class="test.LabelledView"/>)", "Bare"),
         "config/game.xml:4: view \"mainView\": no label \"ready\" on the clip \"Bare\""},
        {game(R"(<view id="mainView" class="test.LabelledView" count="4294967296"/>)"),
         "config/game.xml:4: view \"mainView\": attribute count is out of range [-2147483648, 2147483647]: \"4294967296\""},
        {game(R"(<view id="mainView" class="test.LabelledView" count="many"/>)"),
         "config/game.xml:4: view \"mainView\": attribute count is not a whole number: \"many\""},
        {game(R"(<view id="mainView" class="test.LabelledView" size="1e999"/>)"),
         "config/game.xml:4: view \"mainView\": attribute size is not a finite number: \"1e999\""},
        {game(R"(<view id="mainView" class="test.LabelledView" shown="yes"/>)"),
         "config/game.xml:4: view \"mainView\": attribute shown is not true or false: \"yes\""},
        {game(R"(<view id="mainView" colour="red"/>)"),
         "config/game.xml:4: view \"mainView\": attribute colour names no property of "
         "cranix.synapta.view.SynaptaSceneView"},
        {game(R"(<view id="mainView"><sound id="music" loops="99999999999"><sound id="beep"/></sound></view>)"),
         "config/game.xml:4: sound \"music\": attribute loops is out of range [-2147483648, 2147483647]: "
         "\"99999999999\""},
        {game(R"(<view id="mainView"><sound id="music" loops="-1"><sound id="beep"/></sound></view>)"),
         "config/game.xml:4: sound \"music\": attribute loops is negative: \"-1\""},
        {"<config>\n<scene sceneID=\"root\" frames=\"2\" frames=\"9\"/></config>",
         "config/game.xml:2: not well-formed XML: duplicate attribute \"frames\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing the whole list makes an additional issue fail the case just as a wrong one
        // does.
        EXPECT_EQ(check(c.text), std::vector<std::string>{c.issue});
    }
}

// Each target is valid for a different reason: hub is declared in the other file, elsewhere is
// claimed by the view class, and $previous is a known directive. A negative count is allowed
// because the field is signed, although a negative loops value is refused for sounds.
TEST_F(ConfigurationCheckTest, AcceptsASoundConfigurationAndTheTargetsAViewClassHandles) {
    EXPECT_EQ(check(game(R"(<view id="mainView" class="test.LabelledView" count="-3" size="2.5" shown="true">
        <button id="okButton" signal="go" onClickSoundRef="beep"/>
        <navigation signal="go" id="hub"/>
        <navigation signal="away" id="elsewhere"/>
        <navigation signal="back" id="$previous"/>
        <sound id="music" loops="max"><sound id="beep" loops="2"/></sound>
      </view>)")),
              std::vector<std::string>{});
}

// The button stands directly in the scene without a view element, and its id must still be found
// among the children of the scene's skin.
TEST_F(ConfigurationCheckTest, ChecksTheButtonsOfADefaultViewInTheSceneSkin) {
    EXPECT_EQ(check(game(R"(<button id="missing" signal="go"/>)")),
              std::vector<std::string>{"config/game.xml:4: button \"missing\": no child \"missing\" in the skin \"Skin\""});
}

TEST_F(ConfigurationCheckTest, RunsEachDocumentCheckOnEveryFile) {
    ConfigurationCheck check(library);
    std::vector<std::string> seen;
    // The callback receives the root element of a file. A failure it reports joins the ordinary
    // issues, with the file and line taken from the element it passes.
    check.addDocumentCheck([&](ViewContract& root) {
        seen.push_back(root.file() + " " + root.view().name());
        if (root.view().child("Revision").isNull()) root.fail(root.view(), "no Revision");
    });
    const std::vector<runtime::EmbeddedFile> files = {{"config/hub.xml", HUB}};
    const auto issues = check.run(files);
    EXPECT_EQ(seen, std::vector<std::string>{"config/hub.xml config"});
    // Stops the test on a wrong count, because the next line reads the first element.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].text(), "config/hub.xml:1: config: no Revision");
}

}  // namespace
}  // namespace cranix
