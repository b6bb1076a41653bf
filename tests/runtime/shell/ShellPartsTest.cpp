/*
 * The key table and the frame pacer are checked as plain arithmetic, with no window and no real
 * clock. The pacer is handed the time by its caller; when it says a frame is due it also moves on
 * to the next slot, 40 ms apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/shell/FramePacer.h"
#include "runtime/shell/KeyCodes.h"
#include "runtime/shell/KeyMap.h"

namespace {

using runtime::keyCodeFor;
namespace KeyCode = runtime::KeyCode;

TEST(KeyMap, SdlKeysToApplicationCodes) {
    struct Case {
        SDL_Keycode sdl;
        int code;
    };
    // Letters map to their capital's code, so a gives 65, and a key without a code, such as Caps
    // Lock, gives 0.
    const Case cases[] = {
        {SDLK_SPACE, 32},   {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13}, {SDLK_TAB, 9},
        {SDLK_ESCAPE, KeyCode::BACK},  {SDLK_LEFT, 37},     {SDLK_UP, 38},       {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},    {SDLK_a, 65},        {SDLK_z, 90},        {SDLK_0, 48},
        {SDLK_9, 57},       {SDLK_AC_BACK, KeyCode::BACK}, {SDLK_F1, 112}, {SDLK_F12, 123},
        {SDLK_LSHIFT, 16},  {SDLK_CAPSLOCK, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(keyCodeFor(c.sdl), c.code) << "SDL key " << c.sdl;
    EXPECT_EQ(KeyCode::BACK, 16777238);
}

TEST(FramePacer, StaysOnTheGridAfterSlowFrames) {
    runtime::FramePacer pacer(0);
    std::vector<int64_t> frames;
    // Polled every 5 ms; the frame at 40 runs 55 ms long (next poll at 95).
    for (int64_t now = 0; now <= 200; now += 5) {
        if (now > 40 && now < 95) continue;
        if (pacer.frameDue(now)) frames.push_back(now);
    }
    // The slot at 80 is served late, at 95, and once only. The next frame comes at 120 and not
    // 135, because slots are counted from the start time rather than from the last frame.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 40, 95, 120, 160, 200}));
}

TEST(FramePacer, WaitsUntilTheNextSlot) {
    runtime::FramePacer pacer(1000);
    // The start time is itself the first slot, and a poll before it uses nothing up.
    EXPECT_FALSE(pacer.frameDue(999));
    EXPECT_EQ(pacer.msUntilNext(990), 10);
    EXPECT_TRUE(pacer.frameDue(1000));
    EXPECT_FALSE(pacer.frameDue(1039));
    EXPECT_EQ(pacer.nextFrameMs(), 1040);
}

}  // namespace
