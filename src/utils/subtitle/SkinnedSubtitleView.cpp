/*
 * Shows subtitle text by finding a named child in a skin and handing it to one writer function
 * shared by all views. Changes of text and of the hidden flag both end in updateVisible, so the
 * skin's visibility follows the two together.
 */
#include "utils/subtitle/SkinnedSubtitleView.h"

#include <stdexcept>

namespace utils {

namespace {
// Built on first use, so a writer can be installed even during static initialisation elsewhere.
SkinnedSubtitleView::TextWriter& writer() {
    static SkinnedSubtitleView::TextWriter installed;
    return installed;
}
}  // namespace

SkinnedSubtitleView::TextWriter SkinnedSubtitleView::setTextWriter(TextWriter w) {
    TextWriter previous = std::move(writer());
    writer() = std::move(w);
    return previous;
}

SkinnedSubtitleView::SkinnedSubtitleView(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                                         std::string textFieldInstanceName)
    : skin_(std::move(skin)), textFieldInstanceName_(std::move(textFieldInstanceName)) {
    if (skin_) {
        skin_->setMouseEnabled(false);
        skin_->setMouseChildren(false);
    }
    retreiveTextFieldFromSkin();
    // Also makes the skin invisible at once, because the text is empty and isHidden_ starts true.
    clear();
}

void SkinnedSubtitleView::retreiveTextFieldFromSkin() {
    outputTextField_ = skin_ ? skin_->getChildByName(textFieldInstanceName_) : nullptr;
    if (!outputTextField_) throw std::runtime_error("child " + textFieldInstanceName_ + " is not defined in skin");
}

void SkinnedSubtitleView::destroy() {
    skin_.reset();
    outputTextField_.reset();
}

void SkinnedSubtitleView::displaySubtitle(const std::string& val) {
    // Kept even when no writer is installed, because updateVisible decides by it.
    text_ = val;
    if (outputTextField_ && writer()) writer()(*outputTextField_, text_);
    updateVisible();
}

void SkinnedSubtitleView::show() {
    isHidden_ = false;
    updateVisible();
}

void SkinnedSubtitleView::hide() {
    isHidden_ = true;
    updateVisible();
}

void SkinnedSubtitleView::updateVisible() {
    if (skin_) skin_->setVisible(!isHidden_ && !text_.empty());
}

}  // namespace utils
