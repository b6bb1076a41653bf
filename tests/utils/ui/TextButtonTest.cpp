/*
 * Checks a text button from three sides: the box it lays out around its label, what it draws, and
 * how it answers clicks and keys. Geometry is read back through the button's hit area shape, and
 * drawing either as recorded graphics commands or as pixels of an in-memory bitmap. The click
 * tests put the button on a real stage at its default position and press at (4, 4), so the stage's
 * own dispatch is part of what is tested. Two tests destroy the button, one of them from inside
 * its own click callback.
 */
#include "utils/ui/TextButton.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/DisplayRenderer.h"
#include "runtime/render/Painter.h"
#include "runtime/render/StageRenderer.h"

namespace {

using runtime::Graphics;
using utils::TextButton;

// Measured in the button's own coordinates, so the result stays the same wherever the button is
// placed on a stage.
runtime::Rectangle boxOf(const TextButton& button) { return button.hitAreaShape()->getRect(&button); }

TEST(TextButton, BoxIsTheLabelPlusPaddingOnEverySide) {
    struct Case {
        const char* label;
        double padding;
    };
    // The cases cover zero padding, a fractional one and a label with tags. With 12.5 the box must
    // be exactly 25 wider and higher than the label field.
    const Case cases[] = {{"home", 5}, {"home", 0}, {"hub_scene", 12.5}, {"<b>bold</b> and <i>plain</i>", 5}};
    for (const Case& c : cases) {
        auto button = std::make_shared<TextButton>(c.label, nullptr, std::nullopt, c.padding);
        const auto& field = *button->tfLabel();
        // Guards the comparisons below: a label that was never measured could satisfy them with an
        // empty field.
        EXPECT_GT(field.textWidth(), 10) << c.label;
        EXPECT_EQ(field.x(), c.padding);
        EXPECT_EQ(field.y(), c.padding);
        const runtime::Rectangle box = boxOf(*button);
        EXPECT_DOUBLE_EQ(box.x, 0) << c.label;
        EXPECT_DOUBLE_EQ(box.y, 0) << c.label;
        EXPECT_DOUBLE_EQ(box.width, field.width() + 2 * c.padding) << c.label;
        EXPECT_DOUBLE_EQ(box.height, field.height() + 2 * c.padding) << c.label;
    }
}

TEST(TextButton, LabelIsMarkupInTheBoldDarkFormat) {
    auto button = std::make_shared<TextButton>("<i>go</i> on");
    // The tags are gone from the text, which shows that the label was parsed as markup and not
    // shown literally.
    EXPECT_EQ(button->tfLabel()->text(), "go on");
    const runtime::TextFormat& format = button->tfLabel()->getTextFormat();
    EXPECT_EQ(format.color, 0x111111u);
    EXPECT_EQ(format.size, 12);
    EXPECT_TRUE(format.bold);
    EXPECT_FALSE(button->tfLabel()->selectable());
}

TEST(TextButton, EveryLookWriteDrawsAnew) {
    auto button = std::make_shared<TextButton>("home");
    const double narrow = boxOf(*button).width;
    button->setLabel("home and away");
    EXPECT_GT(boxOf(*button).width, narrow);
    button->setFillAlpha(0.5);
    button->setFillColour(0x336699);
    // Exactly three commands are expected after several writes, so each redraw has to replace the
    // earlier commands and not add to them. The fill alpha applies to the outline too, and the 10
    // is the default padding of 5 on both sides.
    const std::vector<Graphics::Command> expected = {
        Graphics::LineStyle{1, 0x111111, 0.5}, Graphics::BeginFill{0x336699, 0.5},
        Graphics::DrawRect{0, 0, button->tfLabel()->width() + 10, button->tfLabel()->height() + 10}};
    EXPECT_EQ(button->hitAreaShape()->graphics().commands(), expected);
    runtime::TextFormat big = button->labelTextFormat();
    big.size = 24;
    const double smallHeight = boxOf(*button).height;
    button->setLabelTextFormat(big);
    EXPECT_GT(boxOf(*button).height, smallHeight);
    button->setPadding(0);
    EXPECT_EQ(button->tfLabel()->x(), 0);
}

// The constructor body runs after the member initialisers, so both stage and button exist when the
// button is added. The callback captures this, so an instance must stay where it was built.
struct OnStage {
    OnStage() { stage->addChild(button); }
    void clickAt(double x, double y) {
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::vector<TextButton::ClickParams> clicks;
    std::shared_ptr<TextButton> button = std::make_shared<TextButton>(
        "help", [this](const TextButton::ClickParams& p) { clicks.push_back(p); },
        TextButton::ClickParams{std::string("help")});
};

TEST(TextButton, ClickCallsWithTheParametersWhileEnabled) {
    OnStage s;
    s.clickAt(4, 4);
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(s.clicks[0].at(0)), "help");
    EXPECT_TRUE(s.stage->showsHandCursor());

    s.button->disableInteraction();
    EXPECT_FALSE(s.button->isInteractable());
    s.clickAt(4, 4);
    // The focus is set while the button is disabled and stays there, so ENTER reaches it after
    // enabling without a second call.
    s.stage->setFocus(s.button);
    s.stage->keyDown(runtime::KeyboardEvent::SPACE);
    EXPECT_EQ(s.clicks.size(), 1u);
    s.button->enableInteraction();
    s.stage->keyDown(runtime::KeyboardEvent::ENTER);
    EXPECT_EQ(s.clicks.size(), 2u);
}

TEST(TextButton, ClickMayDestroyTheButton) {
    auto stage = std::make_shared<runtime::Stage>(720, 440);
    int calls = 0;
    // Declared before it is assigned because the callback captures it by reference. Inside the
    // callback removeChild drops the stage's reference and reset the test's own, while the click
    // is still being delivered.
    std::shared_ptr<TextButton> held;
    held = std::make_shared<TextButton>("home", [&](const TextButton::ClickParams&) {
        ++calls;
        held->destroy();
        stage->removeChild(held);
        held.reset();
    });
    stage->addChild(held);
    stage->pointerDown(4, 4);
    stage->pointerUp(4, 4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(held, nullptr);
}

TEST(TextButton, DestroyDropsItsParts) {
    int calls = 0;
    auto button = std::make_shared<TextButton>("home", [&](const TextButton::ClickParams&) { ++calls; });
    button->destroy();
    EXPECT_EQ(button->numChildren(), 0);
    EXPECT_EQ(button->tfLabel(), nullptr);
    // The test's pointer keeps the object itself alive, so a label write must cope with the label
    // field being gone.
    button->setLabel("again");
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    button->dispatchEvent(click);
    EXPECT_EQ(calls, 0);
}

// The drawn button: fill inside the padding, the outline at the edge, dark
// label pixels inside the label field. Also left as a PNG for a look.
TEST(TextButton, DrawsTheLabelInAFilledOutlinedBox) {
    auto button = std::make_shared<TextButton>("home", nullptr, std::nullopt, 5, 0xEFEFEF, 1);
    const runtime::Rectangle box = boxOf(*button);
    runtime::BitmapData bitmap(80, 40, true, 0xFFFFFFFF);
    {
        // The inner scope ends the painter before the pixels are read; the flush then completes
        // cairo's pending drawing on the surface.
        runtime::Painter painter(bitmap.surface());
        runtime::DisplayRenderer(painter).draw(*button, runtime::Matrix::translation(10, 10));
    }
    cairo_surface_flush(bitmap.surface());
    // The button is drawn at (10, 10), so this pixel is (2, 2) in its box: inside the padding of 5
    // and clear of the outline.
    EXPECT_EQ(bitmap.getPixel32(12, 12) & 0xFFFFFF, 0xEFEFEFu);  // padding: fill
    EXPECT_EQ(bitmap.getPixel32(5, 5) & 0xFFFFFF, 0xFFFFFFu);    // outside
    const int edgeY = 10 + static_cast<int>(box.height / 2);
    // Half outline (0x11) and half fill (0xEF) blend to about 0x80, well below the limit.
    EXPECT_LT(bitmap.getPixel32(10, edgeY) & 0xFF, 0xC0u);  // left outline, half a pixel each side
    int dark = 0;
    // Starts at 15, the offset of 10 plus the padding of 5, and stops short of the far padding, so
    // outline pixels can't count as label pixels.
    for (int y = 15; y < 10 + box.height - 5; ++y)
        for (int x = 15; x < 10 + box.width - 5; ++x) dark += (bitmap.getPixel32(x, y) & 0xFF) < 0x60;
    EXPECT_GT(dark, 20);

    runtime::Stage stage(static_cast<int>(box.width) + 20, static_cast<int>(box.height) + 20);
    stage.addChild(button);
    button->setX(10);
    button->setY(10);
    const auto path = std::filesystem::path(::testing::TempDir()) / "text_button_home.png";
    EXPECT_TRUE(runtime::StageRenderer::writePng(stage, path.string()));
    EXPECT_TRUE(runtime::StageRenderer::writePng(*button, (path.parent_path() / "text_button_home_x4.png").string(), 4));
}

}  // namespace
