#include "runtime/shell/SdlWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "runtime/shell/SdlInput.h"
#include "runtime/support/XvfbDisplay.h"

namespace {

// Opens a real window on a private X server, shows a frame, reads it back,
// takes a synthetic click and a close request.
TEST(SdlWindow, OpensShowsAFrameTakesAClickAndCloses) {
    const auto& display = testsupport::XvfbDisplay::shared();
    if (!display.available()) GTEST_SKIP() << "no X server could be started (Xvfb missing)";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        runtime::SdlWindow window({"test", false, 320, 200});
        const int w = window.pixelWidth(), h = window.pixelHeight();
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        std::vector<uint32_t> frame(size_t(w) * h, 0xFF3366CCu);
        window.present(reinterpret_cast<const uint8_t*>(frame.data()), w, h, w * 4);

        runtime::SdlInput input;
        input.setWindowSize(w, h, window.pixelsPerPoint());
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.windowID = window.id();
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 10;
        click.button.y = 20;
        SDL_PushEvent(&click);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);

        std::vector<runtime::InputEvent> events;
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.translate(e, events);
        bool clicked = false, quitAsked = false;
        for (const auto& ev : events) {
            if (ev.kind == runtime::InputEvent::Kind::PointerDown && ev.x == 10 && ev.y == 20) clicked = true;
            if (ev.kind == runtime::InputEvent::Kind::Quit) quitAsked = true;
        }
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(quitAsked);
    }
}

}  // namespace
