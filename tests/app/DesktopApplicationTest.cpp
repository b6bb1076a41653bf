// The application in a real full-screen window on a private X server: the
// splash moves on to the title by itself, a tap made through SDL on the
// title's play button reaches the hub, and the application then exits
// cleanly. Runs on the real clock (the splash animation takes its time).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/Launcher.h"
#include "app/main.h"
#include "app/model/BixNunaConfig.h"
#include "app/view/common/CommonUIFactory.h"
#include "cranix/scene/IScene.h"
#include "cranix/scene/ISceneManager.h"
#include "cranix/synapta/Config.h"
#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/shell/DesktopShell.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/support/XvfbDisplay.h"
#include "runtime/web/FakeReachabilityMonitor.h"
#include "utils/log/Debug.h"
#include "utils/sound/SoundManager.h"

namespace {

std::string currentScene() {
    const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
    if (!config || !config->rootSceneManager()) return {};
    const auto scene = config->rootSceneManager()->currentScene();
    return scene ? scene->sceneID() : std::string();
}

void pushClick(int x, int y) {
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

TEST(DesktopApplication, TitlePlayButtonReachesTheHubAndTheApplicationExits) {
    const auto& display = testsupport::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << "no X server could be started (Xvfb missing)";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();

    std::vector<std::string> visited;
    runtime::Scheduler::EntryId guard = 0;
    auto start = [&](runtime::MainLoop& loop, const runtime::IScreen& screen) {
        const auto application = app::launch(loop, screen, std::make_shared<runtime::FakeReachabilityMonitor>());
        auto watch = [&loop, &visited, weak = std::weak_ptr(application)](runtime::Event&) {
            const auto scene = currentScene();
            if (scene.empty() || (!visited.empty() && visited.back() == scene)) return;
            visited.push_back(scene);
            const auto alive = weak.lock();
            if (scene == "title_main" && alive) {
                // The play button sits at (360, 250) on the logical stage.
                const auto& container = *alive->container();
                pushClick(int(360 * container.scaleX() + container.x()),
                          int(250 * container.scaleY() + container.y()));
            }
            if (scene == "hub_scene") loop.requestExit();
        };
        loop.stage().addEventListener(runtime::Event::ENTER_FRAME, watch);
        // The test ends even if the hub is never reached.
        guard = runtime::Context::current().scheduler().callLater(20000, [&loop] { loop.requestExit(); });
    };
    runtime::DesktopShell shell(runtime::SdlWindow::Options{}, runtime::renderStage);
    EXPECT_EQ(shell.run(start), 0);
    runtime::Context::current().scheduler().cancel(guard);  // else it fires in a later test
    EXPECT_EQ(visited, (std::vector<std::string>{"splash_scene", "title_main", "hub_scene"}));

    utils::SoundManager::reset();
    cranix::Config::CONFIG_XML = {};
    app::CommonUIFactory::config.reset();
    utils::Debug::setIsVerbose(true);
}

}  // namespace
