/*
 * Checks that filter elements in asset markup are read into the right fields. One helper loads an
 * element through a complete library, clip and shape, and another builds the expected filter from
 * the defaults with a small change applied. A single table pairs the two, and whole filters are
 * compared, so an unintended change in another field is caught too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Filters.h"
#include "runtime/display/MovieClip.h"

namespace runtime {
namespace {

// The filter written as `element`, read from a shape of a clip.
Filter parsed(const std::string& element) {
    // The element is placed after a figure inside a named shape, so it takes the same route as
    // real asset data, validation included.
    AssetLibrary library("assets/test/Filters.xml",
                         R"(<assets><clip name="A"><shape name="s"><rect width="2" height="2" fill="#FFFFFF"/>)" +
                             element + "</shape></clip></assets>");
    // Takes a copy, because the clip and its child are temporaries that may be gone once this
    // statement ends.
    const auto filters = library.newClip("A")->getChildByName("s")->filters();
    // A dropped or doubled filter raises an exception that names the element; this ends the whole
    // test, so later rows are not tried.
    if (filters.size() != 1) throw std::runtime_error("not one filter: " + element);
    return filters.front();
}

// F has to be written out at the call, as it cannot be deduced from a lambda with an auto
// parameter. Such a lambda converts to this function pointer only if it captures nothing.
template <class F>
Filter with(void (*change)(F&)) {
    // Starts from the type's own defaults, so an expected value states only what its attribute
    // changes.
    F filter;
    change(filter);
    return filter;
}

// Each attribute of each filter on its own, against the filter's defaults
// with that one value changed: an attribute read into the wrong field, or
// not read at all, shows.
TEST(FilterParse, EachAttributeSetsItsOwnValue) {
    struct Case {
        // Doubles as the failure label, which identifies the row in a table run by one loop.
        std::string element;
        Filter expected;
    };
    // A row proves something only if its value differs from the default; otherwise an ignored
    // attribute would pass. The bare elements pin down the defaults themselves. For glow, blur="3"
    // sets both axes while blurX and blurY set one each, so blurX="2" must leave blurY at its
    // default.
    const std::vector<Case> cases = {
        {"<glow/>", GlowFilter{}},
        {R"(<glow color="#00FF00"/>)", with<GlowFilter>([](auto& f) { f.color = 0x00FF00; })},
        {R"(<glow alpha="0.5"/>)", with<GlowFilter>([](auto& f) { f.alpha = 0.5; })},
        {R"(<glow blur="3"/>)", with<GlowFilter>([](auto& f) { f.blurX = f.blurY = 3; })},
        {R"(<glow blurX="2"/>)", with<GlowFilter>([](auto& f) { f.blurX = 2; })},
        {R"(<glow blurY="2"/>)", with<GlowFilter>([](auto& f) { f.blurY = 2; })},
        {R"(<glow strength="5"/>)", with<GlowFilter>([](auto& f) { f.strength = 5; })},
        {R"(<glow quality="3"/>)", with<GlowFilter>([](auto& f) { f.quality = 3; })},
        {R"(<glow inner="true"/>)", with<GlowFilter>([](auto& f) { f.inner = true; })},
        {R"(<glow knockout="true"/>)", with<GlowFilter>([](auto& f) { f.knockout = true; })},
        {"<dropShadow/>", DropShadowFilter{}},
        {R"(<dropShadow distance="9"/>)", with<DropShadowFilter>([](auto& f) { f.distance = 9; })},
        {R"(<dropShadow angle="90"/>)", with<DropShadowFilter>([](auto& f) { f.angle = 90; })},
        {R"(<dropShadow color="#123456"/>)", with<DropShadowFilter>([](auto& f) { f.color = 0x123456; })},
        {R"(<dropShadow alpha="0.5"/>)", with<DropShadowFilter>([](auto& f) { f.alpha = 0.5; })},
        {R"(<dropShadow blurX="2"/>)", with<DropShadowFilter>([](auto& f) { f.blurX = 2; })},
        {R"(<dropShadow blurY="2"/>)", with<DropShadowFilter>([](auto& f) { f.blurY = 2; })},
        {R"(<dropShadow strength="3"/>)", with<DropShadowFilter>([](auto& f) { f.strength = 3; })},
        {R"(<dropShadow quality="2"/>)", with<DropShadowFilter>([](auto& f) { f.quality = 2; })},
        {R"(<dropShadow inner="true"/>)", with<DropShadowFilter>([](auto& f) { f.inner = true; })},
        {R"(<dropShadow knockout="true"/>)", with<DropShadowFilter>([](auto& f) { f.knockout = true; })},
        {R"(<dropShadow hideObject="true"/>)", with<DropShadowFilter>([](auto& f) { f.hideObject = true; })},
        {"<blur/>", BlurFilter{}},
        {R"(<blur blurX="2"/>)", with<BlurFilter>([](auto& f) { f.blurX = 2; })},
        {R"(<blur blurY="2"/>)", with<BlurFilter>([](auto& f) { f.blurY = 2; })},
        {R"(<blur quality="3"/>)", with<BlurFilter>([](auto& f) { f.quality = 3; })},
        {"<bevel/>", BevelFilter{}},
        {R"(<bevel distance="9"/>)", with<BevelFilter>([](auto& f) { f.distance = 9; })},
        {R"(<bevel angle="90"/>)", with<BevelFilter>([](auto& f) { f.angle = 90; })},
        {R"(<bevel highlightColor="#FF0000"/>)", with<BevelFilter>([](auto& f) { f.highlightColor = 0xFF0000; })},
        {R"(<bevel highlightAlpha="0.5"/>)", with<BevelFilter>([](auto& f) { f.highlightAlpha = 0.5; })},
        {R"(<bevel shadowColor="#00FF00"/>)", with<BevelFilter>([](auto& f) { f.shadowColor = 0x00FF00; })},
        {R"(<bevel shadowAlpha="0.5"/>)", with<BevelFilter>([](auto& f) { f.shadowAlpha = 0.5; })},
        {R"(<bevel blurX="2"/>)", with<BevelFilter>([](auto& f) { f.blurX = 2; })},
        {R"(<bevel blurY="2"/>)", with<BevelFilter>([](auto& f) { f.blurY = 2; })},
        {R"(<bevel strength="3"/>)", with<BevelFilter>([](auto& f) { f.strength = 3; })},
        {R"(<bevel quality="2"/>)", with<BevelFilter>([](auto& f) { f.quality = 2; })},
        {R"(<bevel type="full"/>)", with<BevelFilter>([](auto& f) { f.type = BevelType::Full; })},
        {R"(<bevel knockout="true"/>)", with<BevelFilter>([](auto& f) { f.knockout = true; })},
    };
    // Compares complete filters: a value stored in the wrong field shows up both there and in the
    // field left unchanged. A mismatch does not stop the loop, so the other rows are still
    // checked.
    for (const auto& c : cases) EXPECT_EQ(parsed(c.element), c.expected) << c.element;
}

}  // namespace
}  // namespace runtime
