/*
 * Ties a button's selected state to its over and up looks, and takes its neighbour ids from the
 * clip's instance name at construction.
 */
#include "app/view/common/dragdrop/SelectableClipButton.h"

namespace app {

namespace {

// Takes the text between the first and second '_', or to the end without a second: "a_1x2_b" gives
// "1x2". With no '_' the result is empty, so every neighbour id reads as 0.
std::string secondPart(const std::string& name) {
    const auto first = name.find('_');
    if (first == std::string::npos) return {};
    const auto second = name.find('_', first + 1);
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

SelectableClipButton::SelectableClipButton(Key key, const std::shared_ptr<runtime::DisplayObject>& clip,
                                           ClickFunction onClick, std::optional<ClickParams> onClickParams)
    : ClipButton(key, clip, std::move(onClick), std::move(onClickParams)),
      neighbourIDs_(secondPart(clip ? clip->name() : std::string())) {}

void SelectableClipButton::select() {
    state_ = STATE_SELECTED;
    showEnabledOverState();
}

void SelectableClipButton::unselect() {
    state_ = STATE_UNSELECTED;
    showDefaultEnabledState();
}

}  // namespace app
