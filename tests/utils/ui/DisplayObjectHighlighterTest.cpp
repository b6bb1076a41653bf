/*
 * Checks that highlighting replaces an object's filters with a glow or the caller's list, and that
 * putting it out brings the old filters back. The highlighter's state is static and shared by the
 * tests, so the fixture restores it after each one.
 */
#include "utils/ui/DisplayObjectHighlighter.h"

#include <gtest/gtest.h>

#include "runtime/display/Sprite.h"

namespace {

using runtime::FilterList;
using H = utils::DisplayObjectHighlighter;

// Differs from the glow, so a restored list can be told from a highlighted or an empty one.
const FilterList kShadow = {runtime::DropShadowFilter{}};

std::shared_ptr<runtime::Sprite> shadowed() {
    auto s = std::make_shared<runtime::Sprite>();
    s->setFilters(kShadow);
    return s;
}

class HighlighterTest : public ::testing::Test {
protected:
    ~HighlighterTest() override {
        H::reset();
        // Must follow reset(), which leaves the default filters empty.
        H::defaultHighlightFilters = H::defaultGlow();
    }
};

TEST_F(HighlighterTest, DefaultGlowIsCyan) {
    ASSERT_EQ(H::defaultHighlightFilters.size(), 1u);
    const auto& glow = std::get<runtime::GlowFilter>(H::defaultHighlightFilters[0]);
    EXPECT_EQ(glow.color, 0x00FFFFu);
    EXPECT_EQ(glow.alpha, 1);
    EXPECT_EQ(glow.blurX, 9);
    EXPECT_EQ(glow.blurY, 9);
    EXPECT_EQ(glow.strength, 3);
    EXPECT_EQ(glow.quality, 1);
    EXPECT_FALSE(glow.inner);
    EXPECT_FALSE(glow.knockout);
}

TEST_F(HighlighterTest, LightingReplacesAndPuttingOutRestores) {
    struct Case {
        const char* name;
        int ons;
        int offs;
        bool lit;
        FilterList expected;
    };
    const Case cases[] = {
        {"lit", 1, 0, true, H::defaultGlow()},
        {"lit and put out", 1, 1, false, kShadow},
        {"lit twice, put out once", 2, 1, false, kShadow},
        {"put out without being lit", 0, 1, false, kShadow},
    };
    for (const Case& c : cases) {
        auto s = shadowed();
        // A second highlight must not save the glow as the original filters, or one highlightOff()
        // would bring back the glow and not the shadow.
        for (int i = 0; i < c.ons; ++i) H::highlightOn(s);
        for (int i = 0; i < c.offs; ++i) H::highlightOff(s);
        EXPECT_EQ(H::isHighlightingTarget(s), c.lit) << c.name;
        EXPECT_EQ(s->filters(), c.expected) << c.name;
    }
}

TEST_F(HighlighterTest, CallersFiltersAndLists) {
    auto a = shadowed(), b = std::make_shared<runtime::Sprite>();
    const FilterList blur = {runtime::BlurFilter{}};
    H::highlightOn(a, blur);
    EXPECT_EQ(a->filters(), blur);
    // Already lit, so this call changes nothing: the blur stays and the default glow does not
    // replace it.
    H::highlightOn(a);
    EXPECT_EQ(a->filters(), blur);
    H::highlightOnAll({b});
    EXPECT_EQ(b->filters(), H::defaultGlow());
    H::highlightOffAll({a, b});
    EXPECT_EQ(a->filters(), kShadow);
    EXPECT_TRUE(b->filters().empty());
}

TEST_F(HighlighterTest, HoldsNothingAlive) {
    auto s = shadowed();
    std::weak_ptr<runtime::Sprite> watch = s;
    H::highlightOn(s);
    s.reset();
    EXPECT_TRUE(watch.expired());
    // May be given the address just freed, so a leftover entry must not be taken for this new
    // sprite.
    auto fresh = shadowed();
    EXPECT_FALSE(H::isHighlightingTarget(fresh));
    H::highlightOn(fresh);
    H::highlightOff(fresh);
    EXPECT_EQ(fresh->filters(), kShadow);
}

TEST_F(HighlighterTest, ResetLeavesNoGlow) {
    auto s = shadowed();
    H::highlightOn(s);
    H::reset();
    EXPECT_FALSE(H::isHighlightingTarget(s));
    auto other = shadowed();
    H::highlightOn(other);
    // After reset() the default list is empty, so lighting replaces the shadow with no filters.
    EXPECT_TRUE(other->filters().empty());
}

}  // namespace
