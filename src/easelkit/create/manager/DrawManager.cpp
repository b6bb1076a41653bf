/*
 * Turns mouse and key events into strokes of the current tool. The handlers choose a drawing mode
 * and call setIsDrawing(), which flips the drawing flag and passes through runStroke() to
 * startDraw() or endDraw(); update() then feeds the running stroke its current point. A stroke
 * needs both a tool and a canvas, and changing the tool or the mode ends the one in progress.
 * Listeners are attached between enableInteraction() and disableInteraction().
 */
#include "easelkit/create/manager/DrawManager.h"

#include "easelkit/create/canvas/EaselKitCanvas.h"
#include "easelkit/create/manager/interfaces/IUnselectToolOnEnd.h"
#include "easelkit/create/manager/interfaces/IUnselectToolOnStart.h"
#include "easelkit/create/tools/BaseTool.h"
#include "easelkit/create/tools/ToolPointer.h"
#include "easelkit/utils/KeyInputManager.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "utils/log/Debug.h"

namespace easelkit {

using runtime::KeyboardEvent;
using runtime::MouseEvent;

DrawManager::DrawManager(std::shared_ptr<runtime::Stage> stage,
                         std::shared_ptr<runtime::DisplayObjectContainer> pointerContainer,
                         std::shared_ptr<runtime::InteractiveObject> drawEventTarget,
                         std::shared_ptr<SwitchModeControl>)
    : stage_(std::move(stage)),
      pointerContainer_(std::move(pointerContainer)),
      drawEventTargetClip_(std::move(drawEventTarget)),
      keyInput_(std::make_shared<KeyInputManager>(stage_)) {
    if (pointerContainer_) {
        pointerContainer_->removeChildren();
        // Keeps the pointer graphic, which sits under the cursor, from taking mouse events meant
        // for the draw target.
        pointerContainer_->setMouseEnabled(false);
        pointerContainer_->setMouseChildren(false);
    }
}

// The listeners are registered with this object's address, so they must be gone before it is.
// After destroy() the members are null and this does nothing.
DrawManager::~DrawManager() { listenToInput(false); }

void DrawManager::destroy() {
    // Has to come first: listenToInput() needs the stage, draw target and key input that are
    // released below.
    disableInteraction();
    if (keyInput_) keyInput_->destroy();
    // The flag is cleared directly, not through setIsDrawing(), so a running stroke gets no
    // endDraw() call and no end signal here.
    enabled_ = drawing_ = false;
    updatesEnabled_ = false;
    keyInput_.reset();
    stage_.reset();
    pointerContainer_.reset();
    drawEventTargetClip_.reset();
    toolPointer_.reset();
    canvas_.reset();
    tool_.reset();
    startDrawSignal.removeAll();
    endDrawSignal.removeAll();
}

void DrawManager::setCanvas(std::shared_ptr<EaselKitCanvas> canvas) {
    canvas_ = std::move(canvas);
    if (!canvas_) return;
    runtime::Rectangle r = canvas_->rect();
    double scale = canvas_->resolutionScale();
    // The size is brought back from pixels to view units: a 1600 by 1200 canvas at scale 2 gives
    // 800 by 600. The origin is taken as it is and later offsets the pointer graphic.
    pointerRect_ = {r.x, r.y, r.width / scale, r.height / scale};
}

void DrawManager::enableInteraction() {
    // Stops a second call from adding the key handlers to their signals again.
    if (enabled_) return;
    enabled_ = true;
    listenToInput(true);
    if (toolPointer_) showPointer();
}

void DrawManager::disableInteraction() {
    if (!enabled_) return;
    enabled_ = false;
    listenToInput(false);
    if (toolPointer_) hidePointer();
}

void DrawManager::listenToInput(bool on) {
    if (stage_) {
        if (on) {
            stage_->addEventListener(MouseEvent::MOUSE_UP, this, &DrawManager::handleStageMouseUp);
            stage_->addEventListener(MouseEvent::MOUSE_MOVE, this, &DrawManager::handleStageMouseMove);
        } else {
            stage_->removeEventListener(MouseEvent::MOUSE_UP, this, &DrawManager::handleStageMouseUp);
            stage_->removeEventListener(MouseEvent::MOUSE_MOVE, this, &DrawManager::handleStageMouseMove);
        }
    }
    if (drawEventTargetClip_) {
        if (on) {
            drawEventTargetClip_->addEventListener(MouseEvent::MOUSE_DOWN, this, &DrawManager::handleDrawSurfaceMouseDown);
            drawEventTargetClip_->addEventListener(MouseEvent::MOUSE_UP, this, &DrawManager::handleDrawSurfaceMouseUp);
        } else {
            drawEventTargetClip_->removeEventListener(MouseEvent::MOUSE_DOWN, this,
                                                      &DrawManager::handleDrawSurfaceMouseDown);
            drawEventTargetClip_->removeEventListener(MouseEvent::MOUSE_UP, this, &DrawManager::handleDrawSurfaceMouseUp);
        }
    }
    if (keyInput_) {
        if (on) {
            keyInput_->keyDownSignal.add(this, &DrawManager::onKeyDownSignal);
            keyInput_->keyUpSignal.add(this, &DrawManager::onKeyUpSignal);
        } else {
            keyInput_->keyDownSignal.removeAllOf(this);
            keyInput_->keyUpSignal.removeAllOf(this);
        }
    }
}

void DrawManager::setTool(std::shared_ptr<BaseTool> tool) {
    // Must run before the tool is replaced, so that endDraw() goes to the tool that began the
    // stroke.
    setIsDrawing(false);
    tool_ = std::move(tool);
    if (toolPointer_) {
        if (auto* parent = toolPointer_->parent()) parent->removeChild(toolPointer_.get());
        toolPointer_->destroy();
        toolPointer_.reset();
    }
}

void DrawManager::setIsDrawing(bool value) {
    utils::Debug::log("setIsDrawing", value);
    if (!tool_ || !canvas_ || value == drawing_) return;
    // Set before the stroke runs, because the steps below can come back here through unSetTool();
    // a nested call with the same value then returns at the check above.
    drawing_ = value;
    runStroke(value, getCanvasMouseCoords());
}

void DrawManager::runStroke(bool start, const runtime::Point& p) {
    // The tool and canvas may be dropped by the stroke's own steps.
    auto tool = tool_;
    auto canvas = canvas_;
    if (start)
        startDraw(tool, *canvas, p);
    else
        endDraw(tool, *canvas, p);
}

runtime::Point DrawManager::getCanvasMouseCoords() const {
    runtime::Point onCanvas = canvas_ ? canvas_->getCanvasScreenCoords() : runtime::Point{};
    // With the pointer at (100, 50) and an offset of (7, -3.5), the drawing point is (107, 46.5).
    return onCanvas + keyboardPointerOffset;
}

void DrawManager::hidePointer() {
    if (toolPointer_) toolPointer_->setVisible(false);
}

void DrawManager::showPointer() {
    if (toolPointer_) toolPointer_->setVisible(true);
}

void DrawManager::update() {
    if (drawingMode_ == DRAWING_MODE_KEYBOARD) moveOffsetByHeldArrows();
    // In switch mode the pointer graphic stays where it was last put.
    if (toolPointer_ && drawingMode_ != DRAWING_MODE_SWITCH) updatePointer();
    if (!tool_) return;
    // The local copy keeps the tool alive for softUpdate() even if its own updateDraw() leads to
    // it being unset. softUpdate() runs with or without a stroke.
    auto tool = tool_;
    if (drawing_ && canvas_) updateDraw(tool, *canvas_, getCanvasMouseCoords());
    tool->softUpdate();
}

void DrawManager::moveOffsetByHeldArrows() {
    if (!keyInput_) return;
    // The keys are tested separately, so opposite arrows cancel out and two neighbouring ones move
    // diagonally: Right and Down at speed 3.5 add (3.5, 3.5) per update.
    if (keyInput_->keyIsDown(KeyboardEvent::UP)) keyboardPointerOffset.y -= keyboardControlSpeed;
    if (keyInput_->keyIsDown(KeyboardEvent::DOWN)) keyboardPointerOffset.y += keyboardControlSpeed;
    if (keyInput_->keyIsDown(KeyboardEvent::LEFT)) keyboardPointerOffset.x -= keyboardControlSpeed;
    if (keyInput_->keyIsDown(KeyboardEvent::RIGHT)) keyboardPointerOffset.x += keyboardControlSpeed;
}

void DrawManager::updatePointer() {
    runtime::Point p = getCanvasMouseCoords();
    toolPointer_->setX(p.x + pointerRect_.x);
    toolPointer_->setY(p.y + pointerRect_.y);
}

void DrawManager::startDraw(const std::shared_ptr<BaseTool>& tool, EaselKitCanvas& canvas, const runtime::Point& p) {
    tool->startDraw(canvas, p.x, p.y);
    // The drawing flag is already true here, so dropping the tool also ends its stroke: setTool()
    // calls setIsDrawing(false) before letting go of it.
    if (dynamic_cast<IUnselectToolOnStart*>(tool.get())) unSetTool();
    startDrawSignal.dispatch();
}

void DrawManager::endDraw(const std::shared_ptr<BaseTool>& tool, EaselKitCanvas& canvas, const runtime::Point& p) {
    tool->endDraw(canvas, p.x, p.y);
    // The flag is already false by now, so the setIsDrawing(false) inside setTool() returns at
    // once and endDraw() is not entered twice.
    if (dynamic_cast<IUnselectToolOnEnd*>(tool.get())) unSetTool();
    endDrawSignal.dispatch();
}

void DrawManager::updateDraw(const std::shared_ptr<BaseTool>& tool, EaselKitCanvas& canvas, const runtime::Point& p) {
    tool->updateDraw(canvas, p.x, p.y);
}

void DrawManager::toggleDrawing() { setIsDrawing(!drawing_); }

void DrawManager::setDrawingMode(unsigned mode) {
    // Stage mouse moves call this with the selected mode each time; without this return, every
    // move during a held stroke would end it below.
    if (mode == drawingMode_) return;
    drawingMode_ = mode;
    utils::Debug::highlight("setDrawingMode", mode);
    // Cleared before the stroke is ended, so a keyboard stroke interrupted by the mouse ends at
    // the bare pointer position.
    if (mode == DRAWING_MODE_MOUSEHOLD || mode == DRAWING_MODE_MOUSETOGGLE) keyboardPointerOffset = {};
    setIsDrawing(false);
}

void DrawManager::handleDrawSurfaceMouseDown(MouseEvent&) {
    if (drawingMode_ == DRAWING_MODE_MOUSEHOLD && enabled_ && !drawing_) setIsDrawing(true);
}

void DrawManager::handleDrawSurfaceMouseUp(MouseEvent&) {
    if (drawingMode_ == DRAWING_MODE_MOUSETOGGLE && enabled_) toggleDrawing();
}

void DrawManager::handleStageMouseUp(MouseEvent&) {
    // Listening on the stage lets a release outside the draw target end the stroke; with none
    // running, setIsDrawing() ignores the call.
    if (drawingMode_ == DRAWING_MODE_MOUSEHOLD) setIsDrawing(false);
}

void DrawManager::handleStageMouseMove(MouseEvent&) { setDrawingMode(selectedMouseInputMode); }

void DrawManager::onKeyDownSignal(uint32_t keyCode) {
    if (drawingMode_ == DRAWING_MODE_SWITCH) return;
    // The range test relies on the four arrow codes being consecutive, with LEFT the lowest and
    // DOWN the highest.
    bool entersKeyboard = keyCode == KeyboardEvent::SPACE ||
                          (keyCode >= KeyboardEvent::LEFT && keyCode <= KeyboardEvent::DOWN);
    if (entersKeyboard) {
        // Focus is dropped because onKeyUpSignal() ignores Space while something on the stage has
        // it.
        if (stage_) stage_->setFocus(nullptr);
        setDrawingMode(DRAWING_MODE_KEYBOARD);
    }
    if (keyCode == KeyboardEvent::TAB && drawing_) setIsDrawing(false);
}

void DrawManager::onKeyUpSignal(uint32_t keyCode) {
    if (drawingMode_ == DRAWING_MODE_SWITCH) return;
    // The toggle waits for the release, so a held Space that repeats its key-down event does not
    // flip drawing over and over.
    if (keyCode == KeyboardEvent::SPACE && enabled_ && !(stage_ && stage_->focus())) toggleDrawing();
}

}  // namespace easelkit
