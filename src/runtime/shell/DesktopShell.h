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
// window appears with the first frame drawn. The stage, and the screen the
// application measures, are the window's drawable area as it opens; when the window's size changes later, the stage's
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
    // What one frame's parts took, in milliseconds of wall time.
    struct FrameCost {
        double update = 0;   // input, timers, tweens, clips, frame events, web views
        double render = 0;   // the renderer
        double present = 0;  // the upload to the window and its showing
        double show = 0;     // the first frame: putting the window on the screen, before its present
    };
    using FrameObserver = std::function<void(const FrameCost& cost)>;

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

    // Called at the end of every frame run (for timing the frames).
    void observeFrames(FrameObserver observer) { observer_ = std::move(observer); }

private:
    SdlWindow::Options options_;
    Renderer renderer_;
    std::shared_ptr<IWebViewFactory> webViews_;
    FrameObserver observer_;
};

}  // namespace runtime
