#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"

namespace runtime {

class MovieClip;

// The root of the display tree: its size, the keyboard focus, and the input
// and frame entry points the main loop drives. One tick of the loop:
//
//   input (pointer*/touch*/key* calls, each inside guarded())
//   Context::current().scheduler().runDue()
//   stage.advanceClips()
//   stage.dispatchEnterFrame()
//   Context::current().releaseDeferred()
//   render
//
// Pointer model: the target of a stage point is the topmost visible object
// whose geometry lies under it (alpha 0 still counts). An object with
// mouseEnabled false passes the pointer to what lies below; a container with
// mouseChildren false is the target for hits on any of its descendants; a
// hit on a non-interactive object (a Shape) targets its container. Masks
// take no input and clip their owners' hits. With nothing hit, the stage is
// the target. When the target changes: mouseOut on the old target (bubbling),
// rollOut on each object left (innermost first), rollOver on each object
// entered (outermost first), mouseOver on the new target (bubbling); the
// roll events do not bubble and never go to the stage. A click is a down and
// an up on the same target; a tap the same for one touch point.
class Stage : public DisplayObjectContainer {
public:
    static constexpr int kFrameRate = 25;

    Stage(int width, int height);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Sets the size and sends "resize" to the stage's listeners.
    void setSize(int width, int height);

    // The focused object while it is on this stage, else null.
    std::shared_ptr<InteractiveObject> focus() const;
    // Moves the focus (null clears it): focusOut on the old object, focusIn on
    // the new one, both bubbling. The object must be on this stage.
    void setFocus(const std::shared_ptr<InteractiveObject>& object);

    // Advances every playing clip on the stage by one frame (pre-order, over
    // the clips present when it starts, skipping any that left the stage),
    // then runs the pending frame 1 scripts of clips new on the stage. Each
    // clip runs inside the exception boundary.
    void advanceClips();
    // Sends enterFrame to every listener of every display object, on the
    // stage or not, highest priority first, then in the order added.
    void dispatchEnterFrame();

    // Key events go to the focused object (bubbling) or to the stage. Then
    // Tab moves the focus (unless keyFocusChange was prevented) and Space or
    // Enter clicks a focused, mouse-enabled Sprite in button mode.
    void keyDown(uint32_t keyCode, uint32_t charCode = 0, bool shiftKey = false);
    void keyUp(uint32_t keyCode, uint32_t charCode = 0, bool shiftKey = false);

    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    // Sends the over/out and roll events for a tree that changed under a
    // pointer that did not move (the loop may call it once per tick).
    void refreshPointer();
    double mouseX() const { return pointer_.x; }
    double mouseY() const { return pointer_.y; }

    // Touch points by id; the one that begins while none is down is primary.
    // Moves and ends of unknown ids are ignored.
    void touchBegin(int id, double x, double y);
    void touchMove(int id, double x, double y);
    void touchEnd(int id, double x, double y);

    // The pointer target at a stage point (the stage when nothing is hit).
    std::shared_ptr<InteractiveObject> hitTarget(double x, double y) const;
    // The object under the pointer since the last pointer call.
    std::shared_ptr<InteractiveObject> pointerTarget() const { return hover_.lock(); }
    // Whether the pointer is over a button-mode sprite that wants the hand.
    bool showsHandCursor() const;
    // Tab order: tab-enabled, visible objects on the stage; if any has a
    // tabIndex of 0 or more, only those, ascending; else tree order.
    std::vector<std::shared_ptr<InteractiveObject>> tabOrder() const;

private:
    struct TouchPoint {
        std::weak_ptr<InteractiveObject> beganOn;
        bool primary;
    };
    using Target = std::shared_ptr<InteractiveObject>;

    void updateHover(const Target& target);
    // The nearest object from the target up that takes the focus on a touch gets it.
    void focusTouched(DisplayObject* target);
    void sendMouse(const Target& target, const char* type, bool bubbles = true, const Target& related = nullptr);
    void sendTouch(const Target& target, const char* type, int id, bool primary, const Point& at);
    void moveFocusByTab(bool backwards);
    void clickFocusedButton();

    int width_;
    int height_;
    mutable std::weak_ptr<InteractiveObject> focus_;
    std::weak_ptr<InteractiveObject> hover_;
    std::vector<std::weak_ptr<InteractiveObject>> hoverChain_;
    std::weak_ptr<InteractiveObject> pressed_;
    bool buttonDown_ = false;
    Point pointer_;
    std::map<int, TouchPoint> touches_;
};

}  // namespace runtime
