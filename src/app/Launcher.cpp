#include "app/Launcher.h"

#include "app/main.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/MainLoop.h"

namespace app {

std::shared_ptr<main> launch(runtime::MainLoop& loop, const runtime::IScreen& screen,
                             std::shared_ptr<runtime::IReachabilityMonitor> reachability) {
    auto application = std::make_shared<main>(main::Environment{&screen, &loop, std::move(reachability)});
    // Torn down while the loop's scheduler still runs: the probe and the
    // timers of the screens stop before what they run on goes.
    loop.closing.add([weak = std::weak_ptr(application)] {
        if (const auto alive = weak.lock()) alive->destroy();
    });
    loop.stage().addChild(application);
    return application;
}

}  // namespace app
