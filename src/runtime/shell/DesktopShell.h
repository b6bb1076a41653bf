#pragma once

#include "runtime/render/CairoTypes.h"

#include <functional>
#include <memory>

#include "runtime/render/FrameRenderer.h"
#include "runtime/shell/SdlWindow.h"

namespace runtime {

class IScreen;
class IWebViewFactory;
class MainLoop;
class Stage;

// Runs the application in a window on the real clock and the sound device:
// frames on the 40 ms grid, input from SDL, each frame drawn and shown; the
// built-in sounds are synthesised in the background from the start. The
// stage, and the screen the application measures, are the window's drawable
// area once it is shown; when the window's size changes later, the stage's
// picture is scaled into it, whole and centred (StageMapping::current()
// says where), and taps are mapped back. Only the pixels the renderer
// reports changed are uploaded to the window; a frame that changed nothing
// is not presented again unless the window asks to be painted. Returns when the application asks
// to exit or the window is closed.
class DesktopShell {
public:
    // Draws the stage on the same target frame after frame and answers the
    // pixels it changed (FrameRenderer::render).
    using Renderer = std::function<DamageRegion(const Stage& stage, cairo_surface_t* target)>;
    using Start = std::function<void(MainLoop& loop, const IScreen& screen)>;

    DesktopShell(SdlWindow::Options options, Renderer renderer);
    // A renderer that draws every frame whole (renderStage): every frame is
    // uploaded and shown.
    DesktopShell(SdlWindow::Options options, void (*wholeFrames)(const Stage& stage, cairo_surface_t* target));

    // 0 on a clean exit, 1 when there is no display, it cannot be opened or
    // the application fails to start (one line to the trace says which).
    int run(const Start& start);

    // The web views over the window, from the start function on while run()
    // runs: WebKitGTK popups, or a factory that makes none where they cannot
    // be shown (the reason traced). Each frame runs their pending events.
    const std::shared_ptr<IWebViewFactory>& webViews() const { return webViews_; }

private:
    SdlWindow::Options options_;
    Renderer renderer_;
    std::shared_ptr<IWebViewFactory> webViews_;
};

}  // namespace runtime
