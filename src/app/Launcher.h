#pragma once

#include <memory>
#include <string>
#include <vector>

namespace runtime {
class IReachabilityMonitor;
class IScreen;
class ISystemOpener;
class IWebViewFactory;
class MainLoop;
}  // namespace runtime

namespace app {

class main;

// What the application reaches outside itself; each member left empty takes
// its default: the libcurl probe of the parents' page, web views and a
// system opener that only record.
struct Outside {
    std::shared_ptr<runtime::IReachabilityMonitor> reachability;
    std::shared_ptr<runtime::IWebViewFactory> webViews;
    std::shared_ptr<runtime::ISystemOpener> opener;
};

// Builds the application onto the loop's stage and tears it down when the
// loop closes. The window and the headless runner both start it through
// here. A failed start-up is traced and raised.
std::shared_ptr<main> launch(runtime::MainLoop& loop, const runtime::IScreen& screen, Outside outside);
std::shared_ptr<main> launch(runtime::MainLoop& loop, const runtime::IScreen& screen,
                             std::shared_ptr<runtime::IReachabilityMonitor> reachability = {});

// The ids of the scenes on show, outermost first: the root scene's current
// scene, that scene's current child, and so on down.
std::vector<std::string> showingScenes(const main& application);

}  // namespace app
