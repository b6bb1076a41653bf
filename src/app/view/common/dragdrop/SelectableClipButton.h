#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/view/common/dragdrop/IBixnunaSelectable.h"
#include "app/view/common/dragdrop/NeighbourIDs.h"
#include "utils/ui/ClipButton.h"

namespace app {

// A clip button that can be selected: selected shows its over look,
// unselected its up look. Its neighbours' ids are the second "_" part of the
// clip's instance name ("buttonDone_10x0x0x0": the tenth selectable to the
// north). Pointer and focus looks do not change `selected`.
class SelectableClipButton : public utils::ClipButton, public IBixnunaSelectable {
public:
    static constexpr int STATE_UNSELECTED = 0;
    static constexpr int STATE_SELECTED = 1;

    SelectableClipButton(Key key, const std::shared_ptr<runtime::DisplayObject>& clip, ClickFunction onClick = {},
                         std::optional<ClickParams> onClickParams = std::nullopt);

    void select() override;
    void unselect() override;
    bool selected() const override { return state_ == STATE_SELECTED; }
    int neighbourIDAt(const std::string& direction) const override { return neighbourIDs_.at(direction); }

private:
    int state_ = STATE_UNSELECTED;
    NeighbourIDs neighbourIDs_;
};

}  // namespace app
