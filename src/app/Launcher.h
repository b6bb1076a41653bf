#pragma once

#include <memory>

namespace runtime {
class IReachabilityMonitor;
class IScreen;
class MainLoop;
}  // namespace runtime

namespace app {

class main;

// Builds the application onto the loop's stage and tears it down when the
// loop closes. The window and the headless runner both start it through
// here; `reachability` empty means the libcurl probe of the parents' page.
// A failed start-up is traced and raised.
std::shared_ptr<main> launch(runtime::MainLoop& loop, const runtime::IScreen& screen,
                             std::shared_ptr<runtime::IReachabilityMonitor> reachability = {});

}  // namespace app
