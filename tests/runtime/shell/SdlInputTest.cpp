/*
 * Hand-made SDL events go through the translator one at a time, and the resulting input events are
 * checked for kind, position, id and key code. An empty result means the event was ignored. The
 * translator remembers which fingers are down and whether the application is active, so within a
 * test the order of the calls is part of what is checked. The fixture gives it a window of 1000 by
 * 500 pixels at 2 pixels per point.
 */
#include "runtime/shell/SdlInput.h"

#include <gtest/gtest.h>

#include <SDL_touch.h>

#include <vector>

namespace {

using runtime::InputEvent;
using Kind = InputEvent::Kind;

// Position is given as SDL does for touches, in fractions of the window from 0 to 1.
SDL_Event finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The two data fields carry the new size for a size change; the other window events here leave
// them 0.
SDL_Event window(uint8_t what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

SDL_Event key(uint32_t type, SDL_Keycode sym, uint16_t mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The scale of 2 applies to mouse positions and window sizes, which come in points. Finger
    // fractions are multiplied by the pixel size given here and not scaled again.
    SdlInputTest() { input.setWindowSize(1000, 500, 2.0); }
    std::vector<InputEvent> run(const SDL_Event& e) {
        std::vector<InputEvent> out;
        input.translate(e, out);
        return out;
    }
    runtime::SdlInput input;
};

TEST_F(SdlInputTest, TwoFingersKeepTheirIdsAndOnlyThePrimaryDrivesThePointer) {
    // All five events are sent before anything is checked, because each result depends on the
    // fingers already down.
    auto first = run(finger(SDL_FINGERDOWN, 901, 0.1f, 0.2f));
    auto second = run(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    auto move = run(finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f));
    auto up1 = run(finger(SDL_FINGERUP, 901, 0.1f, 0.2f));
    auto third = run(finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f));

    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, Kind::TouchBegin);
    EXPECT_TRUE(first[0].primary);
    // 0.1 of 1000 and 0.2 of 500 both give 100, but neither fraction is exact as a float, so a
    // small tolerance is needed.
    EXPECT_NEAR(first[0].x, 100, 1e-3);
    EXPECT_NEAR(first[0].y, 100, 1e-3);
    EXPECT_EQ(first[1].kind, Kind::PointerDown);

    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].kind, Kind::TouchBegin);
    EXPECT_FALSE(second[0].primary);
    EXPECT_NE(second[0].touchId, first[0].touchId);

    // A move of the second finger is one touch event, with no pointer move beside it.
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].touchId, second[0].touchId);

    ASSERT_EQ(up1.size(), 2u);
    EXPECT_EQ(up1[0].kind, Kind::TouchEnd);
    EXPECT_EQ(up1[0].touchId, first[0].touchId);
    EXPECT_EQ(up1[1].kind, Kind::PointerUp);

    // A finger that lands while another still touches is not primary.
    ASSERT_EQ(third.size(), 1u);
    // Finger 77 is still down here. The primary role does not pass to it or to the newcomer when
    // finger 901 lifts.
    EXPECT_FALSE(third[0].primary);
}

TEST_F(SdlInputTest, MouseMadeFromTouchIsIgnoredRealMouseIsScaled) {
    SDL_Event fake{};
    fake.type = SDL_MOUSEBUTTONDOWN;
    // SDL can repeat a touch as a mouse event under this device id. Taking both would deliver one
    // press twice.
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.button = SDL_BUTTON_LEFT;
    EXPECT_TRUE(run(fake).empty());

    SDL_Event real{};
    real.type = SDL_MOUSEBUTTONDOWN;
    real.button.button = SDL_BUTTON_LEFT;
    real.button.x = 10;
    real.button.y = 20;
    auto out = run(real);
    ASSERT_EQ(out.size(), 2u);  // the left button is also a touch point
    EXPECT_EQ(out[0].kind, Kind::PointerDown);
    // Mouse positions are in points, so 10, 20 becomes 20, 40 in pixels.
    EXPECT_EQ(out[0].x, 20);
    EXPECT_EQ(out[0].y, 40);
    EXPECT_EQ(out[1].kind, Kind::TouchBegin);
    EXPECT_EQ(out[1].y, 40);

    // Differs from the accepted press in the button alone, so the button must be why nothing comes
    // out.
    SDL_Event right = real;
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(run(right).empty());
}

TEST_F(SdlInputTest, FocusAndMinimiseReportOnlyChanges) {
    // The translator starts out active, so gaining focus is no change.
    EXPECT_TRUE(run(window(SDL_WINDOWEVENT_FOCUS_GAINED)).empty());
    auto lost = run(window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].kind, Kind::Deactivate);
    // Losing focus has already deactivated the application, and minimising must not report it
    // again.
    EXPECT_TRUE(run(window(SDL_WINDOWEVENT_MINIMIZED)).empty());
    // Being restored is enough to activate again, without a separate focus event.
    auto back = run(window(SDL_WINDOWEVENT_RESTORED));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].kind, Kind::Activate);
}

TEST_F(SdlInputTest, ResizeIsInDevicePixels) {
    auto out = run(window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 400));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Resize);
    // The event gives points: 640 by 400 at a scale of 2 is 1280 by 800.
    EXPECT_EQ(out[0].width, 1280);
    EXPECT_EQ(out[0].height, 800);
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyAreTheDeviceBackKey) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        auto down = run(key(SDL_KEYDOWN, sym));
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].keyCode, 16777238) << "SDL key " << sym;
        // The back key types no character.
        EXPECT_EQ(down[0].charCode, 0u);
    }
}

TEST_F(SdlInputTest, KeysCarryCodesAndAltF4Quits) {
    auto space = run(key(SDL_KEYDOWN, SDLK_SPACE));
    ASSERT_EQ(space.size(), 1u);
    EXPECT_EQ(space[0].kind, Kind::KeyDown);
    EXPECT_EQ(space[0].keyCode, 32);
    EXPECT_EQ(space[0].charCode, 32u);
    auto left = run(key(SDL_KEYUP, SDLK_LEFT, KMOD_LSHIFT));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].kind, Kind::KeyUp);
    EXPECT_EQ(left[0].keyCode, 37);
    // The shift state is read from the modifiers of the key event itself, not from an earlier
    // press of Shift.
    EXPECT_TRUE(left[0].shiftKey);
    auto quit = run(key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT));
    // One event and no more: the Quit replaces the key press, so the application does not see F4
    // as well.
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_EQ(quit[0].kind, Kind::Quit);
    auto close = run(window(SDL_WINDOWEVENT_CLOSE));
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].kind, Kind::Quit);
}

}  // namespace
