#include "runtime/shell/DesktopShell.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Context.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/Screen.h"
#include "runtime/shell/StageMapping.h"
#include "runtime/support/ShownPixels.h"
#include "runtime/support/XvfbDisplay.h"

namespace {

using namespace runtime;

// The desktop shell on a private X server, with a 50 by 50 button at the
// stage's origin that ends the run when clicked.
class DesktopShellOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::XvfbDisplay::shared().available())
            GTEST_SKIP() << "no X server could be started (Xvfb missing)";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Held for the rest of the process: the shell's own quit then leaves
        // the X libraries loaded, so their allocations do not read as leaks.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    // The guard would otherwise fire in a later test, on a loop that is gone.
    void TearDown() override { Context::current().scheduler().cancel(guard); }

    void addButton(MainLoop& loop) {
        auto button = std::make_shared<Sprite>();
        button->graphics().beginFill(0x0000FF);
        button->graphics().drawRect(0, 0, 50, 50);
        button->addEventListener(MouseEvent::CLICK, [this, &loop](Event&) {
            clicked = true;
            loop.requestExit();
        });
        loop.stage().addChild(button);
        // A guard so the test ends even if the click never arrives.
        guard = Context::current().scheduler().callLater(5000, [&loop] { loop.requestExit(); });
    }

    // A left click at a point of the window, through SDL's queue.
    static void pushClick(int x, int y) {
        for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }

    bool clicked = false;
    Scheduler::EntryId guard = 0;
};

// The whole desktop path: the window opens, frames are drawn, a click made
// through SDL reaches the button, and its handler ends the application.
TEST_F(DesktopShellOnX, OpensDrawsTakesAClickAndExitsOnRequest) {
    int framesDrawn = 0;
    uint32_t buttonPixel = 0;
    FrameRenderer frames;
    auto renderer = [&](const Stage& stage, cairo_surface_t* target) {
        DamageRegion changed = frames.render(stage, target);
        auto* row = cairo_image_surface_get_data(target) + 10 * cairo_image_surface_get_stride(target);
        buttonPixel = reinterpret_cast<const uint32_t*>(row)[10] & 0xFFFFFF;
        ++framesDrawn;
        return changed;
    };
    auto start = [&](MainLoop& loop, const IScreen&) {
        addButton(loop);
        pushClick(10, 10);
    };
    DesktopShell shell({"test", false, 320, 200}, renderer);
    EXPECT_EQ(shell.run(start), 0);
    EXPECT_TRUE(clicked);
    EXPECT_GE(framesDrawn, 1);
    EXPECT_EQ(buttonPixel, 0x0000FFu);
}

// The one window the process has open.
SDL_Window* openWindow() {
    SDL_Window* found = nullptr;
    for (uint32_t id = 1; id < 256; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) found = window;
    return found;
}

// The window stays hidden while the application's first frame is drawn,
// and appears showing it.
TEST_F(DesktopShellOnX, TheWindowAppearsWithItsFirstFrame) {
    std::vector<bool> hiddenWhenDrawn;
    uint32_t shownAfterTheFirst = 0;
    MainLoop* running = nullptr;
    FrameRenderer frames;
    auto renderer = [&](const Stage& stage, cairo_surface_t* target) {
        SDL_Window* window = openWindow();
        hiddenWhenDrawn.push_back((SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0);
        if (hiddenWhenDrawn.size() == 2) {
            shownAfterTheFirst = testsupport::shownPixel(window, 10, 10);
            running->requestExit();
        }
        return frames.render(stage, target);
    };
    DesktopShell shell({"test", false, 320, 200}, renderer);
    EXPECT_EQ(shell.run([&](MainLoop& loop, const IScreen&) {
        running = &loop;
        addButton(loop);
    }),
              0);
    EXPECT_EQ(hiddenWhenDrawn, (std::vector<bool>{true, false}));
    EXPECT_EQ(shownAfterTheFirst, 0x0000FFu);
}

// A window made wider after the start: the stage keeps its size, its picture
// is pillarboxed in the middle, and a click lands where the button is seen.
TEST_F(DesktopShellOnX, AWindowResizedLaterShowsTheWholeStageAndMapsClicks) {
    Rectangle picture;
    std::unique_ptr<Timer> poll;
    auto start = [&](MainLoop& loop, const IScreen& screen) {
        EXPECT_EQ(screen.fullScreenSize(), (ScreenSize{320, 200}));
        addButton(loop);
        SDL_SetWindowSize(openWindow(), 640, 200);
        // Once the shell has seen the new size, click where the button shows.
        poll = std::make_unique<Timer>(20);
        poll->tick.add([&] {
            picture = StageMapping::current().picture();
            if (picture.x == 0) return;
            poll->stop();
            pushClick(170, 10);
        });
        poll->start();
    };
    DesktopShell shell({"test", false, 320, 200}, renderStage);
    EXPECT_EQ(shell.run(start), 0);
    EXPECT_EQ(picture, (Rectangle{160, 0, 320, 200}));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(StageMapping::current().picture(), Rectangle{}) << "the mapping outlived the window";
}

// Unsets an environment variable while it lives.
class Unset {
public:
    explicit Unset(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) previous_ = value;
        unsetenv(name);
    }
    ~Unset() {
        if (previous_) setenv(name_, previous_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(DesktopShell, WithoutADisplaySaysSoInOneLineAndFails) {
    Unset driver("SDL_VIDEODRIVER"), x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
    TraceCapture trace;
    bool started = false;
    DesktopShell shell({"test", false, 320, 200}, [](const Stage&, cairo_surface_t*) {});
    EXPECT_EQ(shell.run([&](MainLoop&, const IScreen&) { started = true; }), 1);
    EXPECT_FALSE(started);
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                                 "cannot start: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY "
                                 "is set)"}));
}

}  // namespace
