// The application in a full-screen window.
#include <memory>

#include "app/Launcher.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/shell/DesktopShell.h"
#include "runtime/web/SdlSystemOpener.h"

int main(int, char**) {
    runtime::SdlWindow::Options window;
    window.fullScreen = true;
    runtime::FrameRenderer frames;
    // The callback holds `frames` by reference; declaring `frames` before `shell` makes it outlive
    // the shell that draws through it.
    runtime::DesktopShell shell(window, [&frames](const runtime::Stage& stage, cairo_surface_t* target) {
        return frames.render(stage, target);
    });
    // Launching happens inside `run`, which provides the loop and screen; its result becomes the
    // exit code.
    return shell.run([&shell](runtime::MainLoop& loop, const runtime::IScreen& screen) {
        app::launch(loop, screen, app::Outside{nullptr, shell.webViews(), std::make_shared<runtime::SdlSystemOpener>()});
    });
}
