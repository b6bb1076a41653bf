/*
 * Checks how a text field sizes its box, applies formats and converts between plain text and
 * markup. Each test sets properties on a field and reads the results back, with no stage involved.
 */
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace {

using namespace runtime;

TEST(TextField, AutoSizedBoxFollowsTheTextKeepingItsAnchor) {
    struct Case {
        TextAutoSize mode;
        double expectedLeft;  // as a fraction of the slack between box and text
    };
    // An untouched field is 100 wide, so the slack is 100 minus the fitted width. If that width
    // were 40, the left edge would be at 0, 30 or 60 for the three modes.
    for (auto c : {Case{TextAutoSize::Left, 0}, Case{TextAutoSize::Center, 0.5}, Case{TextAutoSize::Right, 1}}) {
        TextField field;
        field.setAutoSize(c.mode);
        field.setText("Hello");
        // The fitted box is 4 larger than the measured text in each direction.
        double width = field.textWidth() + 4;
        EXPECT_NEAR(field.width(), width, 1e-9);
        EXPECT_NEAR(field.height(), field.textHeight() + 4, 1e-9);
        EXPECT_NEAR(field.getBounds(&field).x, (100 - width) * c.expectedLeft, 1e-9);
    }
    TextField fixed;
    fixed.setText("Hello");
    EXPECT_EQ(fixed.width(), 100);
}

TEST(TextField, WidthSetsTheBoxAndWordWrapFollowsIt) {
    TextField field;
    field.setWordWrap(true);
    field.setAutoSize(TextAutoSize::Left);
    field.setText("one two three four five six seven");
    field.setWidth(60);
    // Width changes the box and rewraps the text, leaving the scale at 1, unlike a sprite, which
    // is stretched.
    EXPECT_EQ(field.scaleX(), 1);
    EXPECT_NEAR(field.width(), 60, 1e-9);
    EXPECT_GT(field.numLines(), 1);
}

TEST(TextField, FormatsApplyToTextAsTheyShould) {
    TextField field;
    TextFormat big;
    big.size = 30;
    field.setDefaultTextFormat(big);
    field.setText("Hi");
    EXPECT_EQ(field.getTextFormat().size, 30);
    TextFormat red = big;
    red.color = 0xFF0000;
    // Restyles the text already present but leaves the default format alone, so the next setText
    // returns to black.
    field.setTextFormat(red);
    EXPECT_EQ(field.textColor(), 0xFF0000u);
    field.setText("Again");  // new text takes the default format
    EXPECT_EQ(field.textColor(), 0x000000u);
    EXPECT_EQ(field.getTextFormat().font, "DejaVu Sans");
}

TEST(TextField, MarkupShowsItsTextAndBadMarkupShowsAsWritten) {
    TextField field;
    field.setHtmlText("<b>Bold</b> move");
    EXPECT_EQ(field.text(), "Bold move");
    EXPECT_EQ(field.htmlText(), "<b>Bold</b> move");
    // Markup that is not accepted is kept literally, tags included, instead of being stripped or
    // raising an error.
    field.setHtmlText("<blink>x</blink>");
    EXPECT_EQ(field.text(), "<blink>x</blink>");
    // Reading plain text back as markup escapes the "<" and turns the newline into a break tag.
    field.setText("a < b\nc");
    EXPECT_EQ(field.htmlText(), "a &lt; b<br/>c");
    EXPECT_TRUE(field.selectable());
}

}  // namespace
