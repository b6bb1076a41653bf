// The application in a full-screen window.
#include "app/Launcher.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/shell/DesktopShell.h"

int main(int, char**) {
    runtime::SdlWindow::Options window;
    window.fullScreen = true;
    runtime::FrameRenderer frames;
    runtime::DesktopShell shell(window, [&frames](const runtime::Stage& stage, cairo_surface_t* target) {
        return frames.render(stage, target);
    });
    return shell.run([](runtime::MainLoop& loop, const runtime::IScreen& screen) { app::launch(loop, screen); });
}
