/*
 * Starts the application on a main loop and reports which scenes it shows. The short launch wraps
 * its monitor in an Outside and hands over to the full one, which builds the application,
 * registers its teardown with the loop and only then puts it on the stage.
 */
#include "app/Launcher.h"

#include "app/main.h"
#include "cranix/scene/AbstractSceneManagerScene.h"
#include "cranix/scene/ISceneManager.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/MainLoop.h"
#include "utils/sound/SoundManager.h"

namespace app {

std::shared_ptr<main> launch(runtime::MainLoop& loop, const runtime::IScreen& screen,
                             std::shared_ptr<runtime::IReachabilityMonitor> reachability) {
    return launch(loop, screen, Outside{std::move(reachability), nullptr, nullptr});
}

std::shared_ptr<main> launch(runtime::MainLoop& loop, const runtime::IScreen& screen, Outside outside) {
    // The screen and the loop go in as plain addresses, so both must stay alive for as long as the
    // application uses them.
    auto application = std::make_shared<main>(main::Environment{&screen, &loop, std::move(outside.reachability),
                                                                std::move(outside.webViews),
                                                                std::move(outside.opener)});
    // Torn down while the loop's clock and scheduler still run: the probe,
    // the screens' timers and the sound manager's fades stop before what
    // they run on goes.
    loop.closing.add([weak = std::weak_ptr(application)] {
        // The weak pointer keeps this handler from holding the application alive; the sounds are
        // reset even if it has already gone.
        if (const auto alive = weak.lock()) alive->destroy();
        utils::SoundManager::reset();
    });
    loop.stage().addChild(application);
    return application;
}

std::vector<std::string> showingScenes(const main& application) {
    std::vector<std::string> ids;
    std::shared_ptr<cranix::ISceneManager> manager = application.root() ? application.root()->sceneManager() : nullptr;
    // Goes down one level per turn and stops at a manager without a current scene or at a scene
    // that manages no others. Without a root scene the list stays empty.
    while (manager) {
        const auto scene = manager->currentScene();
        if (!scene) break;
        ids.push_back(scene->sceneID());
        const auto parent = std::dynamic_pointer_cast<cranix::AbstractSceneManagerScene>(scene);
        manager = parent ? parent->sceneManager() : nullptr;
    }
    return ids;
}

}  // namespace app
