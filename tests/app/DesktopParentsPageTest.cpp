// The parents' page in a real WebKitGTK web view on the test program's X server: the
// application opens it from the title through the gate, the packaged page
// loads in a popup laid exactly over the page's view port, links clicked
// through XTest in the page (where its own script says they are) follow the
// link rules to the recording system opener, and Escape, then on a second
// visit the back button, take the web view away.
// Runs on the real clock; WebKit renders without a GPU.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/Launcher.h"
#include "app/main.h"
#include "app/model/BixNunaConfig.h"
#include "app/view/ParentsGateButton.h"
#include "app/view/ParentsGateSceneView.h"
#include "app/view/ParentsSceneView.h"
#include "app/view/common/CommonUIFactory.h"
#include "cranix/scene/IScene.h"
#include "cranix/scene/ISceneManager.h"
#include "cranix/synapta/Config.h"
#include "runtime/core/Context.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/shell/DesktopShell.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/StageMapping.h"
#include "runtime/support/XvfbDisplay.h"
#include "app/support/XSession.h"
#include "runtime/web/FakeReachabilityMonitor.h"
#include "runtime/web/GtkWebViewFactory.h"
#include "runtime/web/RecordingSystemOpener.h"
#include "runtime/web/WebViewEvents.h"
#include "utils/log/Debug.h"
#include "utils/sound/SoundManager.h"

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

using testsupport::XRect;
using testsupport::XSession;

std::shared_ptr<cranix::ISceneManager> manager() {
    const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
    return config ? config->rootSceneManager() : nullptr;
}

std::string currentScene() {
    const auto scenes = manager();
    const auto scene = scenes ? scenes->currentScene() : nullptr;
    return scene ? scene->sceneID() : std::string();
}

template <class View>
std::shared_ptr<View> currentView() {
    const auto scenes = manager();
    return scenes ? apptest::currentViewOf<View>(*scenes) : nullptr;
}

// A tap through SDL on a point of the stage.
void tapStage(runtime::Point stagePoint) {
    const auto at = runtime::StageMapping::current().toWindow(stagePoint);
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
    }
}

// A tap on a point of the 720 by 440 logical stage.
void tapLogical(const app::main& application, double x, double y) {
    const auto& container = *application.container();
    tapStage({x * container.scaleX() + container.x(), y * container.scaleY() + container.y()});
}

void tapOn(const runtime::DisplayObject& object, const runtime::Stage& stage) {
    const auto b = object.getBounds(&stage);
    tapStage({b.x + b.width / 2, b.y + b.height / 2});
}

// The gate's right answer, read from its display tree.
std::shared_ptr<app::ParentsGateButton> rightAnswer(const app::ParentsGateSceneView& gate) {
    const auto sum = std::dynamic_pointer_cast<runtime::TextField>(gate.sceneSkin()->getChildByName("sumText"));
    const auto& text = sum->text();
    const auto product = std::to_string(std::stoi(text) * std::stoi(text.substr(text.find('x') + 1)));
    for (const auto& button : gate.answerButtons())
        if (button->label() == product) return button;
    return nullptr;
}

XRect rounded(const runtime::Rectangle& r) {
    return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)), int(std::lround(r.height))};
}

// Steps run one after the other, one try per frame; a step is done when it
// answers true.
class Steps {
public:
    using Step = std::function<bool()>;
    void add(std::string name, Step step) { steps_.push_back({std::move(name), std::move(step)}); }
    // False once every step is done.
    bool run() {
        if (next_ < steps_.size() && steps_[next_].step()) ++next_;
        return next_ < steps_.size();
    }
    std::string pending() const { return next_ < steps_.size() ? steps_[next_].name : "none"; }

private:
    struct Named {
        std::string name;
        Step step;
    };
    std::vector<Named> steps_;
    size_t next_ = 0;
};

TEST(DesktopParentsPage, TheGateOpensThePackagedPageInARealWebViewWhoseLinksFollowTheRules) {
    const auto& display = testsupport::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << "no X server could be started (Xvfb missing): the real web view is not tested";
    XSession x(display.name());
    ASSERT_TRUE(x.open());
    // WebKit draws in software here: no GPU, no shared buffers.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();

    const auto opener = std::make_shared<runtime::RecordingSystemOpener>();
    runtime::DesktopShell shell(runtime::SdlWindow::Options{}, runtime::renderStage);
    std::shared_ptr<app::main> application;
    std::weak_ptr<runtime::GtkWebView> page;
    std::shared_ptr<runtime::GtkWebViewFactory> popups;
    std::vector<XRect> popupsOnThePage;
    std::vector<std::string> raised;
    struct {
        int x = 0, y = 0;
    } website, contact;
    XRect viewPort{};
    int settled = 0;
    Steps steps;

    // The screen has shown `scene` for a few frames.
    auto on = [&](const std::string& scene) {
        settled = currentScene() == scene ? settled + 1 : 0;
        if (settled < 5) return false;
        settled = 0;
        return true;
    };
    auto throughTheGate = [&] {
        steps.add("title", [&] {
            if (!on("title_main")) return false;
            tapLogical(*application, 668, 392);
            return true;
        });
        steps.add("gate", [&] {
            if (!on("parents_gate")) return false;
            x.shoot("parents-gate-1920x1080.png", WIDTH, HEIGHT);
            tapOn(*rightAnswer(*currentView<app::ParentsGateSceneView>()), *application->stage());
            return true;
        });
        steps.add("page shown", [&] {
            const auto view = currentScene() == "parents_scene" ? currentView<app::ParentsSceneView>() : nullptr;
            const auto web = view ? std::dynamic_pointer_cast<runtime::GtkWebView>(view->webView()) : nullptr;
            if (!web) return false;
            // Heard from before the page's own load, which raises nothing.
            web->addEventListener<runtime::WebViewLocationEvent>(runtime::WebViewLocationEvent::LOCATION_CHANGING,
                                  [&](runtime::WebViewLocationEvent& e) { raised.push_back(e.location()); });
            page = web;
            popups->clearUserScripts();
            return true;
        });
        steps.add("page loaded", [&] {
            const auto web = page.lock();
            if (!web || !web->loaded()) return false;
            popupsOnThePage = x.popups();
            viewPort = rounded(web->viewPort());
            return true;
        });
    };
    auto gone = [&](const char* scene) {
        return [&, scene] { return on(scene) && page.expired() && x.popups().empty(); };
    };

    throughTheGate();
    steps.add("shot of the page", [&] {
        x.shoot("parents-page-1920x1080.png", WIDTH, HEIGHT);
        return true;
    });
    steps.add("links found", [&] {
        std::istringstream title(page.lock()->title());
        std::string word;
        title >> word >> website.x >> website.y >> contact.x >> contact.y;
        if (word != "links" || !title) return false;
        x.click(viewPort.x + website.x, viewPort.y + website.y);  // it opens a new window
        return true;
    });
    steps.add("web link to the system", [&] {
        if (opener->opened.empty()) return false;
        x.click(viewPort.x + contact.x, viewPort.y + contact.y);
        return true;
    });
    steps.add("mail link to the system", [&] {
        if (opener->opened.size() < 2) return false;
        // The pointer rests on the page: the keyboard still reaches the window.
        x.movePointer(viewPort.x + viewPort.width / 2, viewPort.y + viewPort.height / 2);
        x.pressEscape();
        return true;
    });
    steps.add("escape", gone("title_main"));
    throughTheGate();
    steps.add("back button", [&] {
        tapLogical(*application, 36, 30);
        return true;
    });
    steps.add("back", gone("title_main"));

    runtime::Scheduler::EntryId guard = 0;
    auto start = [&](runtime::MainLoop& loop, const runtime::IScreen& screen) {
        popups = std::dynamic_pointer_cast<runtime::GtkWebViewFactory>(shell.webViews());
        ASSERT_TRUE(popups) << "the web views are not WebKit's here";
        // The first page tells where its two links are, once laid out, in its title.
        popups->addUserScript(
            "const at = id => { const r = document.getElementById(id).getBoundingClientRect();"
            "  return Math.round(r.left + r.width / 2) + ' ' + Math.round(r.top + r.height / 2); };"
            "addEventListener('load', () => { document.title = 'links ' + at('website') + ' ' + at('contact'); });");
        application = app::launch(loop, screen,
                                  app::Outside{std::make_shared<runtime::FakeReachabilityMonitor>(), shell.webViews(), opener});
        loop.stage().addEventListener(runtime::Event::ENTER_FRAME, [&](runtime::Event&) {
            if (!steps.run()) loop.requestExit();
        });
        guard = runtime::Context::current().scheduler().callLater(90000, [&loop] { loop.requestExit(); });
    };
    EXPECT_EQ(shell.run(start), 0);
    runtime::Context::current().scheduler().cancel(guard);  // else it fires in a later test
    EXPECT_EQ(steps.pending(), "none");

    ASSERT_EQ(popupsOnThePage.size(), 1u);
    EXPECT_EQ(popupsOnThePage.front(), viewPort);
    EXPECT_EQ(viewPort.y + viewPort.height, HEIGHT);
    // A link with target="_blank" and a mail link, on the first visit only;
    // the page's own load raised nothing.
    EXPECT_EQ(raised, (std::vector<std::string>{"https://www.example.org/bixnuna/",
                                                "mailto:parents@example.org?subject=Bix%20%26%20Nuna:%20a%20question"}));
    ASSERT_EQ(opener->opened.size(), 2u);
    EXPECT_EQ(opener->opened[0], "https://www.example.org/bixnuna/");
    EXPECT_EQ(opener->opened[1], "mailto:parents@example.org?subject=Bix%20%26%20Nuna:%20a%20question");

    application.reset();
    popups.reset();
    utils::SoundManager::reset();
    cranix::Config::CONFIG_XML = {};
    app::CommonUIFactory::config.reset();
    utils::Debug::setIsVerbose(true);
}

}  // namespace
