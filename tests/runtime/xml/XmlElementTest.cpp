/*
 * Exercises an XML element handle through parsing, lookup, editing and serialising, and checks the
 * errors thrown for bad text. Most tests parse a small literal, often the shared kScene, then
 * compare attribute values or the xml() text. Handles act as references into a tree, so an edit
 * made through one is visible through another that names the same node. A default-constructed
 * handle stands for "no element", and a failed child lookup gives such a null handle too.
 */
#include "runtime/xml/XmlElement.h"

#include <gtest/gtest.h>

#include "runtime/xml/XmlParseError.h"

namespace {

using runtime::XmlElement;

// The button sits between the two views, so a lookup by name and a walk in document order give
// different lists. The last view mixes text with a nested element, for the text() checks.
const char* kScene = R"(<scene class="a.B" sceneID="hub">
  <view id="v1"/>
  <button id="b1" signal="go"/>
  <view id="v2">Hello <b>big</b> world</view>
</scene>)";

// An element without an id adds an empty string, so the result has as many entries as the input.
std::vector<std::string> ids(const std::vector<XmlElement>& elements) {
    std::vector<std::string> out;
    for (const auto& e : elements) out.push_back(e.attribute("id"));
    return out;
}

TEST(XmlElement, ReadsChildrenAndAttributesInDocumentOrder) {
    auto scene = XmlElement::parse(kScene);
    EXPECT_EQ(scene.name(), "scene");
    EXPECT_EQ(scene.child("view").attribute("id"), "v1");
    EXPECT_TRUE(scene.child("missing").isNull());
    EXPECT_EQ(ids(scene.children("view")), (std::vector<std::string>{"v1", "v2"}));
    EXPECT_EQ(ids(scene.children()), (std::vector<std::string>{"v1", "b1", "v2"}));
    EXPECT_EQ(scene.attributes(),
              (std::vector<XmlElement::Attribute>{{"class", "a.B"}, {"sceneID", "hub"}}));
    EXPECT_TRUE(scene.hasAttribute("sceneID"));
    EXPECT_FALSE(scene.hasAttribute("modal"));
    EXPECT_EQ(scene.attribute("modal"), "");
    // text() joins the text of nested elements in order: "Hello ", "big" and " world".
    EXPECT_EQ(scene.children("view")[1].text(), "Hello big world");
}

TEST(XmlElement, XmlTextIsCompactAndEscaped) {
    // The whitespace between tags and the single quotes do not survive: xml() drops the blank text
    // and writes double quotes, while the escapes come out again as entities.
    auto e = XmlElement::parse("<a x=\"1 &amp; 2\">\n  <b y='q&quot;'/>\n  <c>t&lt;u</c>\n</a>");
    EXPECT_EQ(e.xml(), R"(<a x="1 &amp; 2"><b y="q&quot;"/><c>t&lt;u</c></a>)");
    EXPECT_EQ(XmlElement().xml(), "");
}

TEST(XmlElement, SetAndRemoveAttributes) {
    auto e = XmlElement::parse(R"(<n id="a" type="scene"/>)");
    e.setAttribute("id", "b");
    // A new attribute goes after the existing ones, while setting an existing one, as with id
    // above, keeps its place.
    e.setAttribute("modal", "true");
    EXPECT_TRUE(e.removeAttribute("type"));
    EXPECT_FALSE(e.removeAttribute("type"));
    EXPECT_EQ(e.xml(), R"(<n id="b" modal="true"/>)");
}

TEST(XmlElement, CopyIsDeepAndIndependent) {
    auto scene = XmlElement::parse(kScene);
    auto copy = scene.child("view").copy();
    copy.setAttribute("id", "changed");
    EXPECT_EQ(scene.child("view").attribute("id"), "v1");
    EXPECT_TRUE(copy.parent().isNull());
    EXPECT_FALSE(copy.isSameNode(scene.child("view")));
}

TEST(XmlElement, AppendImportsAndRemoveDetaches) {
    auto scene = XmlElement::parse(kScene);
    auto made = XmlElement::make("view");
    made.setAttribute("id", "mainView");
    auto button = scene.child("button");
    // append() puts a copy into the new view and leaves the button in the scene, which is why the
    // first remove() below still succeeds. The second returns false because the button is already
    // detached.
    auto appended = made.append(button);
    EXPECT_TRUE(button.remove());
    EXPECT_FALSE(button.remove());
    auto placed = scene.append(made);

    EXPECT_EQ(appended.attribute("signal"), "go");
    EXPECT_TRUE(placed.parent().isSameNode(scene));
    EXPECT_EQ(ids(scene.children()), (std::vector<std::string>{"v1", "v2", "mainView"}));
    EXPECT_EQ(placed.xml(), R"(<view id="mainView"><button id="b1" signal="go"/></view>)");
    // The removed element is still readable and can be put back elsewhere.
    EXPECT_EQ(button.attribute("id"), "b1");
    // child() picks the first match, so the button lands in v1 and not in the mainView added
    // later.
    scene.child("view").append(button);
    EXPECT_EQ(scene.child("view").xml(), R"(<view id="v1"><button id="b1" signal="go"/></view>)");
}

TEST(XmlElement, ElementOutlivesTheDocumentVariable) {
    XmlElement view;
    {
        auto scene = XmlElement::parse(kScene);
        // The handle must keep the whole tree alive, not just its own node: after the block ends,
        // both its text and its parent are read.
        view = scene.children("view")[1].child("b");
    }
    EXPECT_EQ(view.text(), "big");
    EXPECT_EQ(view.parent().attribute("id"), "v2");
}

TEST(XmlElement, NullElementReadsEmptyAndRefusesChanges) {
    XmlElement none;
    EXPECT_TRUE(none.children().empty());
    EXPECT_EQ(none.attribute("id"), "");
    EXPECT_FALSE(none.remove());
    // Reading or removing through a null handle is harmless and gives empty or false, but writing
    // to one, or appending one, throws.
    EXPECT_THROW(none.setAttribute("id", "x"), std::logic_error);
    EXPECT_THROW(XmlElement::make("a").append(none), std::logic_error);
}

TEST(XmlElement, KnowsTheLineItStartsOnInTheParsedText) {
    auto root = XmlElement::parse("<config>\n  <scene\n    sceneID=\"a\">\n  <view/></scene>\n</config>");
    EXPECT_EQ(root.line(), 1);
    EXPECT_EQ(root.child("scene").line(), 2);
    EXPECT_EQ(root.child("scene").child("view").line(), 4);
    EXPECT_EQ(root.child("scene").copy().line(), 0);
    EXPECT_EQ(XmlElement::make("made").line(), 0);
    EXPECT_EQ(XmlElement().line(), 0);
}

TEST(XmlElement, ParseErrorsCarryLineAndReason) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {{"<a>\n<b>\n</a>", 3}, {"<a x=1/>", 1}, {"", 1}, {"<a/>\n<", 2}};
    for (const auto& c : cases) {
        try {
            XmlElement::parse(c.text);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const runtime::XmlParseError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_FALSE(e.reason().empty());
            EXPECT_EQ(std::string(e.what()),
                      "XML parse error at line " + std::to_string(c.line) + ": " + e.reason());
        }
    }
}

// What the parser itself lets through is refused too, with its line and reason.
TEST(XmlElement, TextThatIsNotWellFormedIsRefused) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"<a>\n<b frames=\"2\" frames=\"900\"/>\n</a>", 2, "duplicate attribute \"frames\""},
        {"<a/>\n<b/>", 2, "more than one root element"},
        {"<a>\n&nbsp;</a>", 2, "undeclared entity \"&nbsp;\""},
        {"<a x=\"&bogus;\"/>", 1, "undeclared entity \"&bogus;\""},
        {"<a/>\ntrailing", 1, "text outside the root element"},
    };
    for (const auto& c : cases) {
        try {
            XmlElement::parse(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const runtime::XmlParseError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.reason(), c.reason) << c.text;
        }
    }
    // The five entities, character references, comments and CDATA stay fine.
    EXPECT_EQ(XmlElement::parse("<a>&lt;&amp;&#65;<!-- &x; --><![CDATA[&y;]]></a>").text(), "<&A&y;");
}

}  // namespace
