#pragma once

#include <memory>
#include <optional>
#include <string>

#include "utils/ui/ClipButton.h"

namespace app {

// An answer of the adult gate: a clip button whose clip's text field
// "textOutput" shows the label. Made with ClipButton::make<ParentsGateButton>.
class ParentsGateButton : public utils::ClipButton {
public:
    static constexpr const char* LABEL_FIELD = "textOutput";

    ParentsGateButton(Key key, const std::shared_ptr<runtime::DisplayObject>& clip, ClickFunction onClick = {},
                      std::optional<ClickParams> onClickParams = std::nullopt, std::string label = {});

    const std::string& label() const { return label_; }

protected:
    // The base init, then the label goes into the clip's field and the log.
    void init() override;

private:
    std::string label_;
};

}  // namespace app
