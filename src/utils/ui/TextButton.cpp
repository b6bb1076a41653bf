/*
 * Builds a clickable label over a drawn box and redraws both from stored look values. The
 * constructor attaches the click listener, then build creates the two children and draws them for
 * the first time. After that each setter stores its value and goes through renderButton, which
 * places the label and then sizes the box to it. A click that passes the enabled check calls the
 * stored function with its parameters.
 */
#include "utils/ui/TextButton.h"

#include "runtime/events/MouseEvent.h"

namespace utils {

runtime::TextFormat TextButton::defaultLabelFormat() {
    runtime::TextFormat format;
    format.color = LABEL_COLOUR;
    format.size = 12;
    format.bold = true;
    return format;
}

TextButton::TextButton(std::string label, ClickFunction onClick, std::optional<ClickParams> onClickParams,
                       double padding, uint32_t fillColour, double fillAlpha)
    : onClick_(std::move(onClick)),
      onClickParams_(std::move(onClickParams)),
      label_(std::move(label)),
      padding_(padding),
      fillColour_(fillColour),
      fillAlpha_(fillAlpha) {
    setClassName("TextButton");
    setMouseChildren(false);
    setButtonMode(true);
    setUseHandCursor(true);
    addEventListener(runtime::MouseEvent::CLICK, this, &TextButton::handleMouseClick);
    // Virtual calls made in a constructor reach this class's versions, so a subclass's overrides
    // of enableInteraction and build do not run here.
    enableInteraction();
    build();
}

void TextButton::enableInteraction() {
    isEnabled_ = true;
    setMouseEnabled(true);
}

void TextButton::disableInteraction() {
    isEnabled_ = false;
    setMouseEnabled(false);
}

void TextButton::build() {
    hitAreaShape_ = std::make_shared<runtime::Shape>();
    // Added before the label so that the box lies below it.
    addChild(hitAreaShape_);
    tfLabel_ = std::make_shared<runtime::TextField>();
    tfLabel_->setSelectable(false);
    tfLabel_->setAutoSize(runtime::TextAutoSize::Left);
    tfLabel_->setWordWrap(false);
    tfLabel_->setMultiline(false);
    addChild(tfLabel_);
    labelTextFormat_ = defaultLabelFormat();
    renderButton();
}

void TextButton::renderButton() {
    // After destroy there is no label field, so a setter then only stores its value.
    if (!tfLabel_) return;
    tfLabel_->setHtmlText(label_);
    tfLabel_->setTextFormat(labelTextFormat_);
    tfLabel_->setX(padding_);
    tfLabel_->setY(padding_);
    // Comes last because the box is measured from the label, whose text and format must be set by
    // then.
    renderHitArea();
}

void TextButton::renderHitArea() {
    runtime::Graphics& g = hitAreaShape_->graphics();
    g.clear();
    g.lineStyle(1, OUTLINE_COLOUR, fillAlpha_);
    g.beginFill(fillColour_, fillAlpha_);
    // Padding counts once on each side: with padding 5, a label measuring 60 by 16 gets a box of
    // 70 by 26.
    g.drawRect(0, 0, tfLabel_->width() + 2 * padding_, tfLabel_->height() + 2 * padding_);
}

void TextButton::setLabel(const std::string& label) {
    label_ = label;
    renderButton();
}

void TextButton::setPadding(double padding) {
    padding_ = padding;
    renderButton();
}

void TextButton::setFillColour(uint32_t colour) {
    fillColour_ = colour;
    renderButton();
}

void TextButton::setFillAlpha(double alpha) {
    fillAlpha_ = alpha;
    renderButton();
}

void TextButton::setLabelTextFormat(const runtime::TextFormat& format) {
    labelTextFormat_ = format;
    renderButton();
}

void TextButton::handleMouseClick(runtime::MouseEvent&) {
    if (!isEnabled_) return;
    // Copies: the call may destroy this button, which drops both.
    ClickFunction call = onClick_;
    // Absent parameters reach the function as an empty list.
    ClickParams params = onClickParams_.value_or(ClickParams{});
    if (call) call(params);
}

void TextButton::destroy() {
    removeEventListener(runtime::MouseEvent::CLICK, this, &TextButton::handleMouseClick);
    onClick_ = nullptr;
    onClickParams_.reset();
    labelTextFormat_ = {};
    if (hitAreaShape_) removeChild(hitAreaShape_);
    if (tfLabel_) removeChild(tfLabel_);
    hitAreaShape_.reset();
    tfLabel_.reset();
}

}  // namespace utils
