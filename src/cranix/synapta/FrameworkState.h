#pragma once

namespace cranix {

// Every process-wide state the framework holds (registries, the static
// managers, class-wide defaults) in one place. reset() puts all of it back
// as a fresh process has it: the application's destroy calls it, and so
// does the test harness after every test, so no test sees what another left.
class FrameworkState {
public:
    FrameworkState() = delete;

    static void reset();
};

}  // namespace cranix
