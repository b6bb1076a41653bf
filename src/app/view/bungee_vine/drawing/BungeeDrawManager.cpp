/*
 * Paints from a stored point instead of the pointer. setDrawLoc() moves the point, setIsDrawing()
 * runs the stroke change there, and update() extends an active stroke to it once per call. Until a
 * location is set, drawPoint() gives the origin, so set one before drawing starts.
 */
#include "app/view/bungee_vine/drawing/BungeeDrawManager.h"

#include "easelkit/create/canvas/EaselKitCanvas.h"
#include "easelkit/create/tools/BaseTool.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"

namespace app {

BungeeDrawManager::BungeeDrawManager(std::shared_ptr<runtime::Stage> stage,
                                     std::shared_ptr<runtime::DisplayObjectContainer> pointerContainer,
                                     std::shared_ptr<runtime::InteractiveObject> drawEventTarget,
                                     std::shared_ptr<easelkit::SwitchModeControl> switchModeControl)
    : DrawManager(std::move(stage), std::move(pointerContainer), std::move(drawEventTarget),
                  std::move(switchModeControl)) {
    if (this->pointerContainer()) this->pointerContainer()->setVisible(false);
}

void BungeeDrawManager::setDrawLoc(const runtime::Point& onStage) {
    drawLoc_ = canvas()->view()->globalToLocal(onStage);
}

void BungeeDrawManager::setIsDrawing(bool value) {
    // An unchanged value is dropped here, so repeating true does not run the stroke start again.
    if (!tool() || !canvas() || value == isDrawing()) return;
    setDrawingFlag(value);
    runStroke(value, drawPoint());
}

void BungeeDrawManager::update() {
    if (!tool()) return;
    auto tool = this->tool();
    if (isDrawing() && canvas()) updateDraw(tool, *canvas(), drawPoint());
    // Runs on every update that has a tool, drawing or not.
    tool->softUpdate();
}

void BungeeDrawManager::enableInteraction() {
    DrawManager::enableInteraction();
    // Comes after the base call, so the pointer ends up hidden whatever the base did with it.
    if (toolPointer()) hidePointer();
}

}  // namespace app
