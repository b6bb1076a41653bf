/*
 * Checks text measuring, box sizing, wrapping and markup. Exact widths depend on the fonts
 * installed, so the tests use loose ranges, compare two layouts, or derive the expected box from
 * the measured text plus a margin of 4. Drawing is checked by counting pixels, and the markup
 * parser is also tested on its own through the text and spans it returns.
 */
#include "runtime/render/TextLayout.h"

#include "runtime/render/BitmapData.h"
#include "runtime/render/Painter.h"

#include <gtest/gtest.h>

namespace {

using namespace runtime;

TextFormat sized(double size) {
    TextFormat format;
    format.size = size;
    return format;
}

// Counts dark pixels inside and outside a rectangle of a white bitmap.
struct Ink {
    int inside = 0, outside = 0;
};

// Expects dark text on white: the lowest byte, blue, decides, and anything from 0x80 up counts as
// background, so faint antialiased edges are ignored. Pixels are tested by their centres, so one
// cut by the box's edge belongs to the side holding its centre.
Ink inkOf(const BitmapData& bitmap, const Rectangle& box) {
    Ink ink;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if ((bitmap.getPixel(x, y) & 0xFF) >= 0x80) continue;
            (box.contains(x + 0.5, y + 0.5) ? ink.inside : ink.outside)++;
        }
    }
    return ink;
}

TEST(TextLayout, MeasuresAndDrawsDarkPixelsInsideItsBounds) {
    TextLayout text;
    text.setDefaultFormat(sized(20));
    text.setText("Hello Nuna");
    text.setAutoSize(TextAutoSize::Left);
    EXPECT_GT(text.textWidth(), 60);
    EXPECT_LT(text.textWidth(), 200);
    EXPECT_GT(text.textHeight(), 18);
    EXPECT_LT(text.textHeight(), 30);
    Rectangle box = text.bounds();
    EXPECT_DOUBLE_EQ(box.width, text.textWidth() + 4);

    BitmapData bitmap(240, 60, true, 0xFFFFFFFF);
    Painter(bitmap.surface()).drawText(text, Matrix::translation(10, 10));
    // The bounds are in the layout's own coordinates, so they are shifted by the same 10 and 10 as
    // the drawing.
    Ink ink = inkOf(bitmap, {box.x + 10, box.y + 10, box.width, box.height});
    EXPECT_GT(ink.inside, 50);
    EXPECT_EQ(ink.outside, 0);
}

TEST(TextLayout, BiggerFontsMeasureWider) {
    TextLayout small, large;
    small.setDefaultFormat(sized(10));
    large.setDefaultFormat(sized(30));
    small.setText("Bix");
    large.setText("Bix");
    // Three times the size should measure about three times as wide; 2.5 leaves room for rounding
    // of glyph widths.
    EXPECT_GT(large.textWidth(), 2.5 * small.textWidth());
    TextLayout empty;
    EXPECT_EQ(empty.textWidth(), 0);
    EXPECT_EQ(empty.textHeight(), 0);
}

TEST(TextLayout, AutoSizeKeepsTheChosenEdge) {
    TextLayout text;
    text.setText("Go");
    text.setWidth(200);
    text.setHeight(50);
    EXPECT_EQ(text.bounds(), (Rectangle{0, 0, 200, 50}));
    // The modes below run in turn on one layout, so each must work from the width of 200 set here
    // and not from the box the previous mode shrank. If the fitted width were 30, the left edge
    // would be at 0, then 85, then 170.
    const double fitted = text.textWidth() + 4;
    struct Case {
        TextAutoSize mode;
        double x;
    };
    for (Case c : {Case{TextAutoSize::Left, 0},
                   {TextAutoSize::Center, (200 - fitted) / 2},
                   {TextAutoSize::Right, 200 - fitted}}) {
        text.setAutoSize(c.mode);
        EXPECT_DOUBLE_EQ(text.bounds().x, c.x) << int(c.mode);
        EXPECT_DOUBLE_EQ(text.bounds().width, fitted);
        EXPECT_DOUBLE_EQ(text.bounds().height, text.textHeight() + 4);
    }
}

TEST(TextLayout, WordWrapBreaksLinesWithinTheWidthAndGrowsTheHeight) {
    TextLayout text;
    text.setText("one two three four five six seven eight nine ten");
    const double oneLine = text.textHeight();
    EXPECT_EQ(text.numLines(), 1);
    text.setWidth(80);
    text.setWordWrap(true);
    text.setAutoSize(TextAutoSize::Left);
    // The width of 80 less the margin of 4. With word wrap on, auto-size keeps the width that was
    // set and fits only the height, as the last two checks show.
    EXPECT_LE(text.textWidth(), 76);
    EXPECT_GT(text.textHeight(), 3 * oneLine);
    EXPECT_GT(text.numLines(), 3);
    EXPECT_EQ(text.bounds().width, 80);
    EXPECT_DOUBLE_EQ(text.bounds().height, text.textHeight() + 4);
}

TEST(TextLayout, LeadingAddsSpaceBetweenLines) {
    TextLayout tight, loose;
    TextFormat format;
    tight.setDefaultFormat(format);
    format.leading = 10;
    loose.setDefaultFormat(format);
    tight.setText("a\nb");
    loose.setText("a\nb");
    // Two lines have one gap between them, so the leading counts once; adding it to both lines
    // would give 20.
    EXPECT_NEAR(loose.textHeight() - tight.textHeight(), 10, 0.5);
}

TEST(TextLayout, MarkupChangesTheLookButNotTheText) {
    TextLayout plain, bold;
    plain.setDefaultFormat(sized(20));
    bold.setDefaultFormat(sized(20));
    plain.setText("Bix and Nuna");
    EXPECT_TRUE(bold.setMarkup("<b>Bix</b> and <font size=\"30\" color=\"#FF0000\">Nuna</font>"));
    EXPECT_EQ(bold.text(), "Bix and Nuna");
    EXPECT_GT(bold.textWidth(), plain.textWidth());
    EXPECT_GT(bold.textHeight(), plain.textHeight());

    BitmapData bitmap(300, 60, true, 0xFFFFFFFF);
    bold.setAutoSize(TextAutoSize::Left);
    Painter(bitmap.surface()).drawText(bold, {});
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x) red += bitmap.getPixel(x, y) == 0xFF0000;
    // Only pixels of pure red are counted, which leaves out the blended edges of the glyphs, so a
    // small minimum is enough to show that the colour was applied.
    EXPECT_GT(red, 10);
}

TEST(TextLayout, InvalidMarkupFallsBackToThePlainText) {
    // In order: a tag left open, an unknown tag, a bare less-than sign, an unknown attribute, a
    // colour that is not in hex form, and text that would become well formed if it were simply
    // wrapped in a markup element. In each case the whole string must be shown as typed, tags
    // included.
    for (const char* markup :
         {"<b>unclosed", "<blink>x</blink>", "a < b", "<font colour=\"#FF0000\">x</font>",
          "<font color=\"red\">x</font>", "x</markup><markup>y"}) {
        TextLayout text;
        EXPECT_FALSE(text.setMarkup(markup));
        EXPECT_EQ(text.text(), markup);
        EXPECT_GT(text.textWidth(), 0);
    }
}

TEST(TextMarkup, ReadsTheSubsetIntoTextAndSpans) {
    auto styled =
        TextMarkup::parse("a<b>b<i>c</i></b><br/>&lt;<font face=\"DejaVu Serif\" size=\"14\">d</font>");
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->text, "abc\n<d");
    ASSERT_EQ(styled->spans.size(), 3u);
    // Spans run from a start up to but not including an end, counted in the resulting text: in
    // "abc\n<d" the b is at 1, c at 2 and d at 5, with the line break and the decoded entity
    // taking one place each. A span sets only what its own tag says, so the italic one leaves bold
    // unset although it lies inside the bold one.
    EXPECT_EQ(styled->spans[0], (TextSpan{1, 3, true, {}, {}, {}, {}, {}}));
    EXPECT_EQ(styled->spans[1], (TextSpan{2, 3, {}, true, {}, {}, {}, {}}));
    EXPECT_EQ(styled->spans[2], (TextSpan{5, 6, {}, {}, {}, {}, 14.0, std::string("DejaVu Serif")}));
    auto paragraphs = TextMarkup::parse("<p>one</p><p>two</p>");
    ASSERT_TRUE(paragraphs);
    // The break goes between paragraphs, with none after the last.
    EXPECT_EQ(paragraphs->text, "one\ntwo");
    // Neither an unclosed br nor the nbsp entity is valid in plain XML, so both need handling of
    // their own.
    auto html = TextMarkup::parse("a<br>b&nbsp;c");
    ASSERT_TRUE(html);
    EXPECT_EQ(html->text, "a\nb\u00A0c");
}

}  // namespace
