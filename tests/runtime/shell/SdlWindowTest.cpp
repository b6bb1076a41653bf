#include "runtime/shell/SdlWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "runtime/shell/SdlInput.h"
#include "runtime/support/ShownPixels.h"
#include "runtime/support/XvfbDisplay.h"

namespace {

// SDL's video on a private X server, for the rest of the process.
bool openDisplay() {
    if (!testsupport::XvfbDisplay::shared().available()) return false;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Opens a real window on a private X server, shows a frame, takes a
// synthetic click and a close request.
TEST(SdlWindow, OpensShowsAFrameTakesAClickAndCloses) {
    if (!openDisplay()) GTEST_SKIP() << "no X server could be started (Xvfb missing)";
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

// What the X server shows after a whole frame, after a frame of which only
// a square changed, and after the frame scaled into the middle of the
// window with bands round it.
TEST(SdlWindow, TheServerShowsWholeChangedAndScaledFrames) {
    if (!openDisplay()) GTEST_SKIP() << "no X server could be started (Xvfb missing)";
    runtime::SdlWindow window({"test", false, 320, 200});
    window.show();
    EXPECT_TRUE(window.presentsToFramebuffer()) << "X11 has a framebuffer of its own";
    const int w = window.pixelWidth(), h = window.pixelHeight();
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 200);
    std::vector<uint32_t> frame(size_t(w) * h, 0xFF3366CCu);
    const auto* pixels = reinterpret_cast<const uint8_t*>(frame.data());
    auto shown = [&](int x, int y) { return testsupport::shownPixel(window.handle(), x, y); };

    window.present(pixels, w, h, w * 4);
    EXPECT_EQ(shown(0, 0), 0x3366CCu);
    EXPECT_EQ(shown(319, 199), 0x3366CCu);

    for (int y = 50; y < 90; ++y)
        for (int x = 100; x < 140; ++x) frame[size_t(y) * w + x] = 0xFFEE8800u;
    window.present(pixels, w, h, w * 4, {{100, 50, 140, 90}});
    EXPECT_EQ(shown(100, 50), 0xEE8800u);
    EXPECT_EQ(shown(139, 89), 0xEE8800u);
    EXPECT_EQ(shown(140, 70), 0x3366CCu);
    EXPECT_EQ(shown(120, 49), 0x3366CCu);

    window.present(pixels, w, h, w * 4, {{100, 50, 140, 90}}, {80, 50, 160, 100}, 0x808080);
    EXPECT_EQ(shown(40, 100), 0x808080u);
    EXPECT_EQ(shown(160, 20), 0x808080u);
    EXPECT_EQ(shown(85, 55), 0x3366CCu);
    EXPECT_EQ(shown(140, 85), 0xEE8800u);  // the frame's 120, 70
}

}  // namespace
