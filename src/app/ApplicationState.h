#pragma once

namespace app {

// The application's process-wide state and the framework's (see
// cranix::FrameworkState), put back as a fresh process has it. The
// application's destroy and the test harness call it.
class ApplicationState {
public:
    ApplicationState() = delete;

    static void reset();
};

}  // namespace app
