#include "runtime/shell/DesktopShell.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Context.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/support/XvfbDisplay.h"

namespace {

using namespace runtime;

// The whole desktop path on a private X server: the window opens, frames are
// drawn, a click made through SDL reaches a button, and the button's handler
// ends the application.
TEST(DesktopShell, OpensDrawsTakesAClickAndExitsOnRequest) {
    testsupport::XvfbDisplay display;
    if (!display.available()) GTEST_SKIP() << "no X server could be started (Xvfb missing)";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Held until the display ends, so the shell's own quit leaves it running.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();

    int framesDrawn = 0;
    uint32_t buttonPixel = 0;
    bool clicked = false;
    auto renderer = [&](const Stage& stage, cairo_surface_t* target) {
        renderStage(stage, target);
        cairo_surface_flush(target);
        auto* row = cairo_image_surface_get_data(target) + 10 * cairo_image_surface_get_stride(target);
        buttonPixel = reinterpret_cast<const uint32_t*>(row)[10] & 0xFFFFFF;
        ++framesDrawn;
    };
    auto start = [&](MainLoop& loop, const IScreen&) {
        auto button = std::make_shared<Sprite>();
        button->graphics().beginFill(0x0000FF);
        button->graphics().drawRect(0, 0, 50, 50);
        button->addEventListener(MouseEvent::CLICK, [&](Event&) {
            clicked = true;
            loop.requestExit();
        });
        loop.stage().addChild(button);
        // A guard so the test ends even if the click never arrives.
        Context::current().scheduler().callLater(5000, [&loop] { loop.requestExit(); });
        for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 10;
            e.button.y = 10;
            SDL_PushEvent(&e);
        }
    };
    DesktopShell shell({"test", false, 320, 200}, renderer);
    EXPECT_EQ(shell.run(start), 0);
    EXPECT_TRUE(clicked);
    EXPECT_GE(framesDrawn, 1);
    EXPECT_EQ(buttonPixel, 0x0000FFu);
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
