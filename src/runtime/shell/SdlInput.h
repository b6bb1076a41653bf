#pragma once

#include <SDL_events.h>

#include <vector>

#include "runtime/shell/InputEvent.h"
#include "runtime/shell/PointerTouchBridge.h"
#include "runtime/shell/StageMapping.h"

namespace runtime {

// Turns SDL events into input events in stage pixels. The left mouse button
// and the fingers reach the application as pointer and touch events alike
// (PointerTouchBridge); SDL's own mouse events made from touches are ignored
// so nothing arrives twice.
class SdlInput {
public:
    // `pixelsPerPoint` converts SDL's window coordinates to device pixels.
    void setWindowSize(int pixelWidth, int pixelHeight, double pixelsPerPoint);
    // Where the stage lies in the window (the identity by default).
    void setStageMapping(const StageMapping& mapping) { mapping_ = mapping; }
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    void translateKey(const SDL_KeyboardEvent& key, bool down, std::vector<InputEvent>& out);
    void translateFinger(const SDL_TouchFingerEvent& finger, uint32_t type, std::vector<InputEvent>& out);
    void translateWindow(const SDL_WindowEvent& window, std::vector<InputEvent>& out);
    // Focus, minimise and background events overlap: report changes only.
    void setActive(bool active, std::vector<InputEvent>& out);
    // A point in window pixels on the stage.
    Point onStage(double windowX, double windowY) const { return mapping_.toStage({windowX, windowY}); }

    PointerTouchBridge bridge_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double pixelsPerPoint_ = 1;
    StageMapping mapping_;
    bool active_ = true;
};

}  // namespace runtime
