/*
 * Checks that XML attributes are written into the matching properties of an object, converted from
 * text by each property's declared type. The fixture classes publish a table of their properties;
 * the injector looks up each attribute name there, converts the value and stores it through a
 * field or setter. Tests parse a one-element text, inject it and then inspect the object, the
 * exception text or the captured log. Parsers for further types are registered through static
 * calls, keyed by type name.
 */
#include "utils/injection/PropertyInjector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "utils/injection/ClassTable.h"
#include "utils/log/LogCapture.h"

namespace fixture {

// No parser is registered for this type, so it serves to provoke the conversion error.
struct Spot {
    int x = 0;
};
// Starts without a parser as well, but one test registers one. It has no PropertyType
// specialisation here, so tests ask for its type name.
struct Pair {
    int a = 0, b = 0;
};

// The virtual destructor makes the class polymorphic, which lets a Base reference be resolved to
// the real type of its object.
class Base {
public:
    virtual ~Base() = default;
    std::string sceneID;
    static const utils::ClassDescription& typeDescription();
};

// Offers one property of each sort: plain fields, a getter and setter pair, a setter alone and a
// getter alone.
class Widget : public Base {
public:
    bool skipResultsDisplay = false;
    int32_t count = 0;
    uint32_t colour = 0;
    double scale = 0;
    std::string worldName = "FSLevelLayout";
    Spot spot;
    Pair pair;

    std::string title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    void setSecret(int32_t value) { secret = value; }
    std::string id() const { return "w"; }
    // Public so that a test can read what the setter stored; the table exposes the write side
    // only.
    int32_t secret = 0;

    // Error texts begin with this string. Base has no such method, and its errors begin with
    // "[object Base]" instead.
    std::string toString() const { return "[object Widget] 'w'"; }
    static const utils::ClassDescription& typeDescription();

private:
    std::string title_;
};

const utils::ClassDescription& Base::typeDescription() {
    // Built on the first call and kept, so later calls return a reference to the same table.
    static const utils::ClassDescription table = utils::ClassTable<Base>("Base").field("sceneID", &Base::sceneID);
    return table;
}

const utils::ClassDescription& Widget::typeDescription() {
    // The order of these calls is the order in which properties are listed, and naming the base
    // first puts its sceneID at the top.
    static const utils::ClassDescription table = utils::ClassTable<Widget>("Widget")
        .base<Base>()
        .field("skipResultsDisplay", &Widget::skipResultsDisplay)
        .field("count", &Widget::count)
        .field("colour", &Widget::colour)
        .field("scale", &Widget::scale)
        .field("worldName", &Widget::worldName)
        .field("spot", &Widget::spot)
        .field("pair", &Widget::pair)
        .property("title", &Widget::title, &Widget::setTitle)
        .writeOnly("secret", &Widget::setSecret)
        .readOnly("id", &Widget::id);
    return table;
}

}  // namespace fixture

template <>
struct utils::PropertyType<fixture::Spot> {
    // The name shown for this type in descriptions and conversion errors.
    static std::string name() { return "Spot"; }
};

namespace {

using fixture::Widget;
using utils::PropertyInjector;

// Starts from a fresh widget, so properties not named in the text keep their defaults.
Widget injected(const std::string& xml, const std::vector<std::string>& skip = {}) {
    Widget widget;
    PropertyInjector::inject(runtime::XmlElement::parse(xml), Widget::typeDescription(), widget, skip);
    return widget;
}

// Keeps the injector's log lines out of the test output.
class PropertyInjectorTest : public ::testing::Test {
protected:
    utils::LogCapture log;
};

// Returns the message instead of throwing, or "no error" when injection succeeds. Other
// exceptions, such as std::logic_error, are not caught here and fail the calling test.
template <class T = Widget>
std::string failure(const std::string& xml) {
    T instance;
    try {
        PropertyInjector::inject(runtime::XmlElement::parse(xml), T::typeDescription(), instance);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(PropertyInjectorTest, ConvertsByDeclaredType) {
    struct Case {
        const char* xml;
        std::function<bool(const Widget&)> holds;
    };
    // Only the exact text "true" sets a bool; "True" and "1" do not. Numbers follow the lenient
    // parsing rules, so "12px" is 12 and "abc" is 0 for an integer but NaN for a double. Strings
    // keep their blanks, and sceneID is found through the base class.
    const Case cases[] = {
        {R"(<w skipResultsDisplay="true"/>)", [](auto& w) { return w.skipResultsDisplay; }},
        {R"(<w skipResultsDisplay="True"/>)", [](auto& w) { return !w.skipResultsDisplay; }},
        {R"(<w skipResultsDisplay="1"/>)", [](auto& w) { return !w.skipResultsDisplay; }},
        {R"(<w skipResultsDisplay=""/>)", [](auto& w) { return !w.skipResultsDisplay; }},
        {R"(<w count="12px"/>)", [](auto& w) { return w.count == 12; }},
        {R"(<w count="0x1F"/>)", [](auto& w) { return w.count == 31; }},
        {R"(<w count="007"/>)", [](auto& w) { return w.count == 7; }},
        {R"(<w count="abc"/>)", [](auto& w) { return w.count == 0; }},
        {R"(<w colour="-1"/>)", [](auto& w) { return w.colour == 4294967295u; }},
        {R"(<w colour="0xFF00FF"/>)", [](auto& w) { return w.colour == 0xFF00FFu; }},
        {R"(<w scale="1.5e2"/>)", [](auto& w) { return w.scale == 150; }},
        {R"(<w scale="abc"/>)", [](auto& w) { return std::isnan(w.scale); }},
        {R"(<w worldName=" TR Level "/>)", [](auto& w) { return w.worldName == " TR Level "; }},
        {R"(<w worldName=""/>)", [](auto& w) { return w.worldName.empty(); }},
        {R"(<w sceneID="hub"/>)", [](auto& w) { return w.sceneID == "hub"; }},
        {R"(<w title="t"/>)", [](auto& w) { return w.title() == "t"; }},
        {R"(<w secret="9"/>)", [](auto& w) { return w.secret == 9; }},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.holds(injected(c.xml))) << c.xml;
}

TEST_F(PropertyInjectorTest, ErrorTexts) {
    // The three ways to fail: no such name, no way to write it, and no parser for its type. The
    // first applies even when the value is empty.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<w nope=""/>)", "[object Widget] 'w' has no property nope"},
        {R"(<w id="x"/>)", "[object Widget] 'w' has property id, but it is read-only"},
        {R"(<w spot="1"/>)", "Unable to convert from String to Spot"},
    };
    for (const auto& [xml, message] : cases) EXPECT_EQ(failure(xml), message) << xml;

    EXPECT_EQ(failure<fixture::Base>(R"(<s x="1"/>)"), "[object Base] has no property x");
}

TEST_F(PropertyInjectorTest, StopsAtTheFirstFailingAttribute) {
    Widget widget;
    // Attributes are applied in document order and nothing is rolled back: count is already 3 when
    // nope throws, and scale is not reached.
    auto element = runtime::XmlElement::parse(R"(<w count="3" nope="1" scale="2"/>)");
    EXPECT_THROW(PropertyInjector::inject(element, Widget::typeDescription(), widget), std::runtime_error);
    EXPECT_EQ(widget.count, 3);
    EXPECT_EQ(widget.scale, 0);
}

TEST_F(PropertyInjectorTest, SkippedNamesAreNeverLookedUp) {
    // Widget has no property called class, so without the skip list this would throw.
    EXPECT_EQ(injected(R"(<w class="a.B" count="4"/>)", {"class"}).count, 4);
}

TEST_F(PropertyInjectorTest, LogsEachInjection) {
    // Verbose output is switched on to get the injection lines, and time stamps are switched off
    // because the lines are compared in full.
    utils::Debug::setIsVerbose(true);
    utils::Debug::setTimeStamp(false);
    utils::Debug::setLoggingFilter(0);
    injected(R"(<w count="3" worldName="x y"/>)");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[LOG]\t\t  PropertyInjector :: injected : count 3",
                                                         "[LOG]\t\t  PropertyInjector :: injected : worldName x y"}));
}

TEST_F(PropertyInjectorTest, InjectsThroughABaseReferenceByDynamicType) {
    Widget widget;
    fixture::Base& base = widget;
    // The reference is to Base, but count belongs to Widget, so the injector has to find the real
    // object behind it.
    PropertyInjector::inject(runtime::XmlElement::parse(R"(<w count="5"/>)"), Widget::typeDescription(), base);
    EXPECT_EQ(widget.count, 5);

    // A plain Base does not fit Widget's table. That is refused even though the element has no
    // attribute to inject.
    fixture::Base plain;
    EXPECT_THROW(PropertyInjector::inject(runtime::XmlElement::parse("<w/>"), Widget::typeDescription(), plain),
                 std::logic_error);
}

TEST_F(PropertyInjectorTest, RegisteredParserServesItsType) {
    const std::string type = utils::PropertyType<fixture::Pair>::name();
    // This has to come before the registrations below, since it relies on the type having no
    // parser yet.
    EXPECT_EQ(failure(R"(<w pair="1,2"/>)"), "Unable to convert from String to " + type);
    PropertyInjector::registerPropertyParser(type, [](const std::string&) { return std::any(fixture::Pair{9, 9}); });
    // Registering again for the same type replaces the earlier parser; otherwise the result would
    // be 9, 9.
    PropertyInjector::registerPropertyParser(type, [](const std::string& text) {
        auto comma = text.find(',');
        // The std::any holds the property's own type, Pair. For "1,2" the comma is at position 1,
        // so the parts are "1" and "2".
        return std::any(fixture::Pair{std::stoi(text.substr(0, comma)), std::stoi(text.substr(comma + 1))});
    });
    auto widget = injected(R"(<w pair="1,2"/>)");
    EXPECT_EQ(widget.pair.a, 1);
    EXPECT_EQ(widget.pair.b, 2);
}

TEST_F(PropertyInjectorTest, DescriptionListsBasesFirstWithKinds) {
    using utils::PropertyAccess;
    using utils::PropertyKind;
    // Keeps just the parts of a property that can be compared, leaving out how it is read or
    // written.
    struct Row {
        std::string name, type;
        PropertyKind kind;
        PropertyAccess access;
    };
    const auto& description = PropertyInjector::getTypeDescription<Widget>();
    std::vector<Row> rows;
    for (const auto& p : description.properties()) rows.push_back({p.name, p.type, p.kind, p.access});
    // Members registered directly count as fields, and those with a getter or setter as accessors.
    // The type of spot is its specialised name, while that of pair is the qualified C++ name.
    const std::vector<std::tuple<std::string, std::string, PropertyKind, PropertyAccess>> expected = {
        {"sceneID", "std::string", PropertyKind::Field, PropertyAccess::ReadWrite},
        {"skipResultsDisplay", "bool", PropertyKind::Field, PropertyAccess::ReadWrite},
        {"count", "int32_t", PropertyKind::Field, PropertyAccess::ReadWrite},
        {"colour", "uint32_t", PropertyKind::Field, PropertyAccess::ReadWrite},
        {"scale", "double", PropertyKind::Field, PropertyAccess::ReadWrite},
        {"worldName", "std::string", PropertyKind::Field, PropertyAccess::ReadWrite},
        {"spot", "Spot", PropertyKind::Field, PropertyAccess::ReadWrite},
        {"pair", "fixture::Pair", PropertyKind::Field, PropertyAccess::ReadWrite},
        {"title", "std::string", PropertyKind::Accessor, PropertyAccess::ReadWrite},
        {"secret", "int32_t", PropertyKind::Accessor, PropertyAccess::WriteOnly},
        {"id", "std::string", PropertyKind::Accessor, PropertyAccess::ReadOnly},
    };
    // Must stop the test on a mismatch, because the loop indexes both lists by the same position.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::tie(rows[i].name, rows[i].type, rows[i].kind, rows[i].access),
                  std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i]),
                           std::get<3>(expected[i])));
    }
    EXPECT_EQ(description.name(), "Widget");
}

}  // namespace
