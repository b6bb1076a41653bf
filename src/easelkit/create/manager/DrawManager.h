#pragma once

#include <cstdint>
#include <memory>

#include "cranix/manager/IInteractable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/core/Signal.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Geometry.h"

namespace runtime {
class DisplayObjectContainer;
class InteractiveObject;
class MouseEvent;
class Stage;
}  // namespace runtime

namespace easelkit {

class BaseTool;
class EaselKitCanvas;
class KeyInputManager;
class SwitchModeControl;
class ToolPointer;

// Joins input to one tool on one canvas: pointer or keyboard input starts
// and ends strokes, and every update feeds the tool the drawing point (the
// pointer over the canvas plus the keyboard offset).
//
// Modes: hold (a press on the draw target starts, a release anywhere ends),
// toggle (a release on the draw target flips drawing) and keyboard (Space or
// an arrow key enters it, arrows move the point, a Space release flips
// drawing, Tab ends); any pointer move goes back to `selectedMouseInputMode`.
// Keys reach the handlers while interaction is enabled.
class DrawManager : public runtime::EventDispatcher, public cranix::IInteractable, public cranix::IUpdatable {
public:
    static constexpr unsigned DRAWING_MODE_MOUSEHOLD = 0;
    static constexpr unsigned DRAWING_MODE_MOUSETOGGLE = 1;
    static constexpr unsigned DRAWING_MODE_KEYBOARD = 2;
    static constexpr unsigned DRAWING_MODE_SWITCH = 3;

    // The switch-mode control is accepted and not kept.
    DrawManager(std::shared_ptr<runtime::Stage> stage, std::shared_ptr<runtime::DisplayObjectContainer> pointerContainer,
                std::shared_ptr<runtime::InteractiveObject> drawEventTarget,
                std::shared_ptr<SwitchModeControl> switchModeControl = nullptr);
    ~DrawManager() override;

    virtual void destroy();
    void setCanvas(std::shared_ptr<EaselKitCanvas> canvas);
    // Ends a running stroke with the old tool first.
    void setTool(std::shared_ptr<BaseTool> tool);
    void unSetTool() { setTool(nullptr); }
    const std::shared_ptr<BaseTool>& tool() const { return tool_; }
    bool isDrawing() const { return drawing_; }
    virtual void setIsDrawing(bool value);
    runtime::Point getCanvasMouseCoords() const;
    void hidePointer();
    void showPointer();

    void enableInteraction() override;
    void disableInteraction() override;
    bool isInteractable() const override { return enabled_; }
    void update() override;
    void enableUpdate() override { updatesEnabled_ = true; }
    void disableUpdate() override { updatesEnabled_ = false; }
    bool updateEnabled() const override { return updatesEnabled_; }

    unsigned drawingMode() const { return drawingMode_; }
    unsigned selectedMouseInputMode = DRAWING_MODE_MOUSEHOLD;
    double keyboardControlSpeed = 3.5;
    runtime::Point keyboardPointerOffset;
    const std::shared_ptr<runtime::DisplayObjectContainer>& pointerContainer() const { return pointerContainer_; }
    const std::shared_ptr<runtime::InteractiveObject>& drawEventTargetClip() const { return drawEventTargetClip_; }
    const runtime::Rectangle& pointerRect() const { return pointerRect_; }
    const std::shared_ptr<EaselKitCanvas>& canvas() const { return canvas_; }
    const std::shared_ptr<KeyInputManager>& keyInputManager() const { return keyInput_; }

    runtime::Signal<> startDrawSignal;
    runtime::Signal<> endDrawSignal;

protected:
    virtual void updatePointer();
    virtual void startDraw(const std::shared_ptr<BaseTool>& tool, EaselKitCanvas& canvas, const runtime::Point& p);
    virtual void endDraw(const std::shared_ptr<BaseTool>& tool, EaselKitCanvas& canvas, const runtime::Point& p);
    virtual void updateDraw(const std::shared_ptr<BaseTool>& tool, EaselKitCanvas& canvas, const runtime::Point& p);
    virtual void toggleDrawing();
    virtual void setDrawingMode(unsigned mode);
    virtual void handleDrawSurfaceMouseDown(runtime::MouseEvent& event);
    virtual void handleDrawSurfaceMouseUp(runtime::MouseEvent& event);
    virtual void handleStageMouseUp(runtime::MouseEvent& event);
    virtual void handleStageMouseMove(runtime::MouseEvent& event);
    virtual void onKeyDownSignal(uint32_t keyCode);
    virtual void onKeyUpSignal(uint32_t keyCode);

    // Starts or ends the stroke at `p` with the current tool.
    void runStroke(bool start, const runtime::Point& p);
    void setDrawingFlag(bool value) { drawing_ = value; }
    const std::shared_ptr<runtime::Stage>& stage() const { return stage_; }
    const std::shared_ptr<ToolPointer>& toolPointer() const { return toolPointer_; }

private:
    void listenToInput(bool on);
    void moveOffsetByHeldArrows();

    unsigned drawingMode_ = DRAWING_MODE_MOUSEHOLD;
    bool enabled_ = false;
    bool updatesEnabled_ = true;
    bool drawing_ = false;
    std::shared_ptr<runtime::Stage> stage_;
    std::shared_ptr<runtime::DisplayObjectContainer> pointerContainer_;
    std::shared_ptr<runtime::InteractiveObject> drawEventTargetClip_;
    std::shared_ptr<ToolPointer> toolPointer_;
    std::shared_ptr<EaselKitCanvas> canvas_;
    runtime::Rectangle pointerRect_;
    std::shared_ptr<BaseTool> tool_;
    std::shared_ptr<KeyInputManager> keyInput_;
};

}  // namespace easelkit
