#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/core/Signal.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Geometry.h"

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class FocusEvent;
}  // namespace runtime

namespace utils {
class ClipButton;
}

namespace easelkit {

// On-screen switch-access buttons around the drawing point: four move the
// point by CONTROL_MOVEMENT_INCREMENT, one toggles drawing and one leaves
// the control. The buttons are the skin's children "switchModeButtonUp",
// "...Down", "...Left", "...Right", "...Draw" and "...Exit". It starts
// disabled and hidden.
class SwitchModeControl : public runtime::EventDispatcher {
public:
    using ButtonPtr = std::shared_ptr<utils::ClipButton>;

    static constexpr double PADDING = 25;
    static constexpr double CONTROL_MOVEMENT_INCREMENT = 5;

    explicit SwitchModeControl(std::shared_ptr<runtime::DisplayObjectContainer> skin);
    ~SwitchModeControl() override;

    void enable();
    void disable();
    void show();
    // Also clears the stage focus when the skin is on a stage.
    void hide();
    void reset() { controlOffset = {}; }
    // Places the buttons around the pointer (stage coordinates) and gives
    // the focus back to the button that had it last.
    void update(const runtime::DisplayObject& pointer);
    void setBounds(double width, double height, bool scaleDrawButtonToPointer = false);
    void addSwitchModeButton(const std::string& key, const ButtonPtr& button);
    bool isEnabled() const { return enabled_; }
    void destroy();
    ButtonPtr button(const std::string& key) const;

    runtime::Point controlOffset;
    runtime::Signal<> drawToggleSignal;
    runtime::Signal<> exitControlSignal;

protected:
    void initSwitchControlButtons();

private:
    void press(const std::string& key);
    void handleFocusIn(runtime::FocusEvent& event);
    void placeButton(const std::string& key, const runtime::Point& onStage);

    std::shared_ptr<runtime::DisplayObjectContainer> skin_;
    std::map<std::string, ButtonPtr> buttons_;
    std::weak_ptr<utils::ClipButton> lastFocused_;
    double pointerWidth_ = 0;
    double pointerHeight_ = 0;
    bool enabled_ = false;
};

}  // namespace easelkit
