/*
 * A clip button that writes its label into its clip's text field when it is initialised.
 */
#include "app/view/ParentsGateButton.h"

#include "runtime/display/TextField.h"
#include "utils/log/Debug.h"

namespace app {

ParentsGateButton::ParentsGateButton(Key key, const std::shared_ptr<runtime::DisplayObject>& clip,
                                     ClickFunction onClick, std::optional<ClickParams> onClickParams,
                                     std::string label)
    : ClipButton(key, clip, std::move(onClick), std::move(onClickParams)), label_(std::move(label)) {}

void ParentsGateButton::init() {
    ClipButton::init();
    // The cast gives null both when the child is absent and when it is no text field; either way
    // the button still works and only a warning is logged.
    const auto field = std::dynamic_pointer_cast<runtime::TextField>(clip_->getChildByName(LABEL_FIELD));
    if (field) field->setText(label_);
    else utils::Debug::warning("ParentsGateButton: no ", LABEL_FIELD, " field for ", label_);
    utils::Debug::log(label_);
}

}  // namespace app
