#pragma once

namespace runtime {
class IScreen;
class MainLoop;
}  // namespace runtime

namespace app {

// Builds the application onto the loop's stage. The window and the headless
// runner both start the application through here.
void launch(runtime::MainLoop& loop, const runtime::IScreen& screen);

}  // namespace app
