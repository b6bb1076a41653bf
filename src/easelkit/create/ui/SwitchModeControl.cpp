/*
 * Surrounds the drawing point with buttons that steer it, toggle drawing or leave the mode. Clicks
 * go through `press`, which either shifts `controlOffset` for the owner to read or dispatches a
 * signal. Focus events record the last focused button, and `update` hands the focus back to it
 * after moving the buttons around the pointer. `setBounds` supplies the pointer size that `update`
 * works with.
 */
#include "easelkit/create/ui/SwitchModeControl.h"

#include <utility>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/events/FocusEvent.h"
#include "utils/accessibility/AccessibilityRanking.h"
#include "utils/ui/ClipButton.h"

namespace easelkit {

namespace {
// In tab order.
const std::vector<std::pair<std::string, std::string>> BUTTONS = {
    {"up", "switchModeButtonUp"},   {"right", "switchModeButtonRight"}, {"down", "switchModeButtonDown"},
    {"left", "switchModeButtonLeft"}, {"draw", "switchModeButtonDraw"}, {"exit", "switchModeButtonExit"}};
}  // namespace

SwitchModeControl::SwitchModeControl(std::shared_ptr<runtime::DisplayObjectContainer> skin) : skin_(std::move(skin)) {
    initSwitchControlButtons();
    // Comes after the buttons exist, since it loops over them to switch them off and hide them.
    disable();
}

// The buttons may outlive the control in its skin: they must not call back.
SwitchModeControl::~SwitchModeControl() {
    for (const auto& [key, button] : buttons_) {
        button->removeEventListener(runtime::FocusEvent::FOCUS_IN, this, &SwitchModeControl::handleFocusIn);
        button->onClick = {};
    }
}

void SwitchModeControl::initSwitchControlButtons() {
    // Walks the vector rather than `buttons_`, because the map sorts by key and would lose the tab
    // order.
    for (const auto& [key, name] : BUTTONS) {
        // The closure owns a copy of its key but holds a bare `this`, which is why the destructor
        // empties `onClick`.
        auto button = utils::ClipButton::create(skin_ ? skin_->getChildByName(name) : nullptr,
                                                [this, key = key](const utils::ClipButton::ClickParams&) { press(key); });
        button->makeAccessible(name, name, static_cast<int>(utils::AccessibilityRanking::SUPER_UI));
        addSwitchModeButton(key, button);
    }
}

void SwitchModeControl::addSwitchModeButton(const std::string& key, const ButtonPtr& button) {
    // Detaching first also means that adding the same button again under its key leaves it with
    // one focus listener.
    if (auto old = this->button(key))
        old->removeEventListener(runtime::FocusEvent::FOCUS_IN, this, &SwitchModeControl::handleFocusIn);
    buttons_[key] = button;
    button->addEventListener(runtime::FocusEvent::FOCUS_IN, this, &SwitchModeControl::handleFocusIn);
}

SwitchModeControl::ButtonPtr SwitchModeControl::button(const std::string& key) const {
    auto found = buttons_.find(key);
    return found == buttons_.end() ? nullptr : found->second;
}

// Moves add up until `reset`: two presses of "up" leave y at -10, as y grows downward. An unknown
// key does nothing.
void SwitchModeControl::press(const std::string& key) {
    if (key == "up") controlOffset.y -= CONTROL_MOVEMENT_INCREMENT;
    if (key == "down") controlOffset.y += CONTROL_MOVEMENT_INCREMENT;
    if (key == "left") controlOffset.x -= CONTROL_MOVEMENT_INCREMENT;
    if (key == "right") controlOffset.x += CONTROL_MOVEMENT_INCREMENT;
    if (key == "draw") drawToggleSignal.dispatch();
    if (key == "exit") exitControlSignal.dispatch();
}

void SwitchModeControl::handleFocusIn(runtime::FocusEvent& event) {
    // The event gives a raw pointer, so the map is searched for the shared one that the weak
    // `lastFocused_` needs.
    for (const auto& [key, button] : buttons_)
        if (event.currentTarget() == button.get()) lastFocused_ = button;
}

void SwitchModeControl::enable() {
    for (const auto& [key, button] : buttons_) button->enableInteraction();
    show();
    enabled_ = true;
}

void SwitchModeControl::disable() {
    for (const auto& [key, button] : buttons_) button->disableInteraction();
    hide();
    enabled_ = false;
}

void SwitchModeControl::show() {
    for (const auto& [key, button] : buttons_) button->setVisible(true);
}

void SwitchModeControl::hide() {
    for (const auto& [key, button] : buttons_) button->setVisible(false);
    // Clearing the focus leaves `lastFocused_` alone, so the first `update` after `enable` can
    // restore it.
    if (skin_ && skin_->stage()) skin_->stage()->setFocus(nullptr);
}

void SwitchModeControl::placeButton(const std::string& key, const runtime::Point& onStage) {
    auto found = button(key);
    if (!found || !skin_) return;
    // The skin may be moved or scaled, so the stage position is converted to its own coordinates.
    runtime::Point local = skin_->globalToLocal(onStage);
    found->setX(local.x);
    found->setY(local.y);
}

void SwitchModeControl::update(const runtime::DisplayObject& pointer) {
    if (!enabled_) return;
    double x = pointer.x(), y = pointer.y(), w = pointerWidth_, h = pointerHeight_;
    // For a pointer at (200, 150) sized 40 by 20, left lands at x 155, right at 245, up at y 115,
    // down at 185 and exit at (240, 140).
    placeButton("left", {x - w / 2 - PADDING, y});
    placeButton("right", {x + w / 2 + PADDING, y});
    placeButton("up", {x, y - h / 2 - PADDING});
    placeButton("down", {x, y + h / 2 + PADDING});
    placeButton("draw", {x, y});
    placeButton("exit", {x + w, y - h / 2});
    auto last = lastFocused_.lock();
    // Runs on each enabled update, so focus that moved elsewhere without reaching another of these
    // buttons is pulled back.
    if (last && last->stage()) last->stage()->setFocus(last);
}

void SwitchModeControl::setBounds(double width, double height, bool scaleDrawButtonToPointer) {
    pointerWidth_ = width;
    pointerHeight_ = height;
    auto draw = button("draw");
    if (!draw) return;
    if (scaleDrawButtonToPointer) {
        draw->setWidth(width);
        draw->setHeight(height);
        // Hidden through alpha because `show` and `hide` control the visible flag.
        draw->setAlpha(0);
    } else {
        // Resetting the scale undoes an earlier fit to the pointer, since setting width and height
        // works by scaling.
        draw->setScaleX(1);
        draw->setScaleY(1);
        draw->setAlpha(1);
    }
}

void SwitchModeControl::destroy() {
    drawToggleSignal.removeAll();
    exitControlSignal.removeAll();
    for (const auto& [key, button] : buttons_) {
        button->removeEventListener(runtime::FocusEvent::FOCUS_IN, this, &SwitchModeControl::handleFocusIn);
        button->destroy();
    }
    // With the map empty and `lastFocused_` reset, a later `update` or the destructor finds
    // nothing to act on.
    buttons_.clear();
    skin_.reset();
    controlOffset = {};
    lastFocused_.reset();
}

}  // namespace easelkit
