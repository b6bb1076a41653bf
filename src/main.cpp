// The application in a full-screen window.
#include "app/Launcher.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/shell/DesktopShell.h"

int main(int, char**) {
    runtime::SdlWindow::Options window;
    window.fullScreen = true;
    runtime::DesktopShell shell(window, runtime::renderStage);
    return shell.run([](runtime::MainLoop& loop, const runtime::IScreen& screen) { app::launch(loop, screen); });
}
