#pragma once

#include <any>
#include <string>

#include "utils/ui/ClipButton.h"

namespace utils {

// A clip button with a selected state. Each click turns it over (sending
// SELECTED or UNSELECTED, then CHANGED, as plain events from the button),
// then plays the click sound and calls the click function. Without click
// parameters the function gets the button itself (a ToggleButton*, valid
// during the call). Its looks are the labels below, each with a plain and an
// "over" form; enabling and disabling leave the look as it is.
//
// The clip must carry "unselected" (the constructor throws before touching
// the clip otherwise). A missing "over" label shows the plain one of its
// state; a missing "selected" shows frame 1.
class ToggleButton : public ClipButton {
public:
    static inline const std::string SELECTED = "ToggleButton.SELECTED";
    static inline const std::string UNSELECTED = "ToggleButton.UNSELECTED";
    static inline const std::string CHANGED = "ToggleButton.CHANGED";
    static inline const std::string unselectedLabel = "unselected";
    static inline const std::string unselectedOverLabel = "unselected_over";
    static inline const std::string selectedLabel = "selected";
    static inline const std::string selectedOverLabel = "selected_over";
    // Declared for completeness; a toggle button never shows it.
    static inline const std::string disabledLabel = "disabled";

    static std::shared_ptr<ToggleButton> create(const std::shared_ptr<runtime::DisplayObject>& clip,
                                                std::any value = {}, ClickFunction onClick = {},
                                                std::optional<ClickParams> onClickParams = std::nullopt);

    ToggleButton(Key key, const std::shared_ptr<runtime::DisplayObject>& clip, std::any value = {},
                 ClickFunction onClick = {}, std::optional<ClickParams> onClickParams = std::nullopt);

    static const ClassDescription& typeDescription();

    // Both send their events on every call, also when the state stays.
    void select(bool pointerOver = false);
    void unselect(bool pointerOver = false);
    bool selected() const { return selected_; }
    const std::any& value() const { return value_; }

    void enableInteraction() override;
    void disableInteraction() override;

protected:
    void init() override;

    void handleMouseClick(runtime::MouseEvent& event) override;
    void handleMouseOver(runtime::MouseEvent& event) override;
    void handleMouseOut(runtime::MouseEvent& event) override;
    void handleFocusIn(runtime::FocusEvent& event) override;
    void handleFocusOut(runtime::FocusEvent& event) override;

private:
    static const std::shared_ptr<runtime::DisplayObject>& requireToggleClip(
        const std::shared_ptr<runtime::DisplayObject>& clip);
    void showLook(bool over);
    void turn(bool select, bool pointerOver);
    void over();
    void out();

    bool selected_ = false;
    std::any value_;
};

}  // namespace utils
