/*
 * Checks that a subtitle view finds its text field in the skin by child name, writes through a
 * replaceable static writer, and keeps the skin visible only while it is both shown and holding
 * text. The fixture's writer records the field name and text instead of drawing them.
 */
#include "utils/subtitle/SkinnedSubtitleView.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace {

class SkinnedSubtitleViewTest : public ::testing::Test {
protected:
    SkinnedSubtitleViewTest() {
        field->setName("outputTextField");
        skin->addChild(field);
        // The writer is static and this lambda captures the fixture, so the destructor must put
        // the replaced writer back before the fixture is gone.
        previous = utils::SkinnedSubtitleView::setTextWriter(
            [this](runtime::DisplayObject& f, const std::string& text) { written = f.name() + ":" + text; });
    }
    ~SkinnedSubtitleViewTest() override { utils::SkinnedSubtitleView::setTextWriter(std::move(previous)); }

    std::shared_ptr<runtime::Sprite> skin = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Shape> field = std::make_shared<runtime::Shape>();
    utils::SkinnedSubtitleView::TextWriter previous;
    std::string written;
};

TEST_F(SkinnedSubtitleViewTest, ShowsOnlyWhenShownAndHoldingText) {
    utils::SkinnedSubtitleView view(skin);
    EXPECT_FALSE(skin->mouseEnabled());
    EXPECT_FALSE(skin->mouseChildren());
    view.displaySubtitle("hello");
    EXPECT_EQ(written, "outputTextField:hello");
    EXPECT_FALSE(skin->visible()) << "a new view is hidden";
    view.show();
    EXPECT_TRUE(skin->visible());
    view.clear();
    EXPECT_FALSE(skin->visible()) << "empty text hides the skin";
    // Text is put back first, so that the hidden skin below comes from hide() and not from empty
    // text.
    view.displaySubtitle("again");
    view.hide();
    EXPECT_FALSE(skin->visible());
    EXPECT_TRUE(view.isHidden());
}

TEST_F(SkinnedSubtitleViewTest, ASkinWithoutTheTextFieldIsRefused) {
    try {
        utils::SkinnedSubtitleView view(skin, "caption");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "child caption is not defined in skin");
    }
}

}  // namespace
