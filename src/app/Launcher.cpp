#include "app/Launcher.h"

#include "app/main.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/MainLoop.h"
#include "utils/sound/SoundManager.h"

namespace app {

std::shared_ptr<main> launch(runtime::MainLoop& loop, const runtime::IScreen& screen,
                             std::shared_ptr<runtime::IReachabilityMonitor> reachability) {
    return launch(loop, screen, Outside{std::move(reachability), nullptr, nullptr});
}

std::shared_ptr<main> launch(runtime::MainLoop& loop, const runtime::IScreen& screen, Outside outside) {
    auto application = std::make_shared<main>(main::Environment{&screen, &loop, std::move(outside.reachability),
                                                                std::move(outside.webViews),
                                                                std::move(outside.opener)});
    // Torn down while the loop's clock and scheduler still run: the probe,
    // the screens' timers and the sound manager's fades stop before what
    // they run on goes.
    loop.closing.add([weak = std::weak_ptr(application)] {
        if (const auto alive = weak.lock()) alive->destroy();
        utils::SoundManager::reset();
    });
    loop.stage().addChild(application);
    return application;
}

}  // namespace app
