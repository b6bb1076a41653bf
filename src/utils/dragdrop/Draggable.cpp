#include "utils/dragdrop/Draggable.h"

#include "runtime/events/FocusEvent.h"
#include "runtime/events/MouseEvent.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/dragdrop/DropTarget.h"

namespace utils {

using runtime::FocusEvent;
using runtime::MouseEvent;

Draggable::Draggable(std::shared_ptr<runtime::DisplayObject> skin) : clip(std::move(skin)) {
    setClassName("Draggable");
    if (clip) addChild(clip);
    setMouseChildren(false);
    setButtonMode(true);
    setUseHandCursor(true);
    listen(true);
    enable();
    setTabEnabled(false);
}

Draggable::~Draggable() { listen(false); }

void Draggable::listen(bool on) {
    if (on) {
        addEventListener(MouseEvent::MOUSE_OVER, this, &Draggable::onPointerOver);
        addEventListener(MouseEvent::MOUSE_OUT, this, &Draggable::onPointerOut);
        addEventListener(FocusEvent::FOCUS_IN, this, &Draggable::onFocusIn);
        addEventListener(FocusEvent::FOCUS_OUT, this, &Draggable::onFocusOut);
    } else {
        removeEventListener(MouseEvent::MOUSE_OVER, this, &Draggable::onPointerOver);
        removeEventListener(MouseEvent::MOUSE_OUT, this, &Draggable::onPointerOut);
        removeEventListener(FocusEvent::FOCUS_IN, this, &Draggable::onFocusIn);
        removeEventListener(FocusEvent::FOCUS_OUT, this, &Draggable::onFocusOut);
    }
}

void Draggable::onPointerOver(MouseEvent&) { setOverState(true); }
void Draggable::onPointerOut(MouseEvent&) { setOverState(false); }
void Draggable::onFocusIn(FocusEvent&) { hasFocus_ = true; }
void Draggable::onFocusOut(FocusEvent&) { hasFocus_ = false; }

void Draggable::setOverState(bool on) {
    if (on) {
        runtime::GlowFilter glow;
        glow.color = 0xFFFFFF;
        setFilters({glow});
    } else {
        setFilters({});
    }
}

void Draggable::enable() {
    isEnabled_ = true;
    setMouseEnabled(true);
}

void Draggable::disable() {
    setOverState(false);
    isEnabled_ = false;
    setMouseEnabled(false);
    setTabEnabled(false);
}

void Draggable::onDropOver(const std::shared_ptr<DropTarget>& target) {
    setX(target->x());
    setY(target->y());
    isDragging_ = false;
}

void Draggable::destroy() {
    auto target = dragDropTarget();
    if (target && target->occupant().get() == this) target->setOccupant(nullptr);
    listen(false);
    setUseHandCursor(false);
}

void Draggable::makeAccessible(const std::string& title, const std::string& description, int ranking) {
    AccessibilityManager::addAccessibilityProperties(
        std::static_pointer_cast<runtime::InteractiveObject>(shared_from_this()), title, description, ranking);
}

}  // namespace utils
