#pragma once

#include "runtime/render/CairoTypes.h"

#include <functional>

#include "runtime/shell/SdlWindow.h"

namespace runtime {

class IScreen;
class MainLoop;
class Stage;

// Runs the application in a window on the real clock and the sound device:
// frames on the 40 ms grid, input from SDL, each frame drawn at the window's
// pixel size and shown. Returns when the application asks to exit or the
// window is closed.
class DesktopShell {
public:
    using Renderer = std::function<void(const Stage& stage, cairo_surface_t* target)>;
    using Start = std::function<void(MainLoop& loop, const IScreen& screen)>;

    DesktopShell(SdlWindow::Options options, Renderer renderer);

    // 0 on a clean exit, 1 when the display cannot be opened or the
    // application fails to start.
    int run(const Start& start);

private:
    SdlWindow::Options options_;
    Renderer renderer_;
};

}  // namespace runtime
