/*
 * Sorts SDL events by type and appends the resulting input events to the caller's list; events it
 * has no use for add nothing. Mouse and finger positions are first brought to window pixels, then
 * mapped onto the stage, then passed to the shared bridge, which pairs pointer and touch events.
 * The window size and scale must be set beforehand, because the conversions depend on them.
 */
#include "runtime/shell/SdlInput.h"

#include <SDL_touch.h>

#include "runtime/shell/KeyCodes.h"
#include "runtime/shell/KeyMap.h"

namespace runtime {

using Kind = InputEvent::Kind;
using Phase = PointerTouchBridge::Phase;

void SdlInput::setWindowSize(int pixelWidth, int pixelHeight, double pixelsPerPoint) {
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    pixelsPerPoint_ = pixelsPerPoint;
}

void SdlInput::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    InputEvent e;
    Point at;
    switch (event.type) {
        case SDL_QUIT:
            e.kind = Kind::Quit;
            out.push_back(e);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false, out);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true, out);
            return;
        case SDL_WINDOWEVENT:
            translateWindow(event.window, out);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translateKey(event.key, event.type == SDL_KEYDOWN, out);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id. The finger events already
            // cover them, so letting these through would deliver each touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            at = onStage(event.button.x * pixelsPerPoint_, event.button.y * pixelsPerPoint_);
            bridge_.mouse(event.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up, at.x, at.y, out);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            at = onStage(event.motion.x * pixelsPerPoint_, event.motion.y * pixelsPerPoint_);
            bridge_.mouse(Phase::Move, at.x, at.y, out);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            translateFinger(event.tfinger, event.type, out);
            return;
        default:
            return;
    }
}

void SdlInput::translateKey(const SDL_KeyboardEvent& key, bool down, std::vector<InputEvent>& out) {
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // Alt+F4 becomes a quit request on the press, and the application never sees that key press.
    if (down && alt && key.keysym.sym == SDLK_F4) {
        InputEvent quit;
        quit.kind = Kind::Quit;
        out.push_back(quit);
        return;
    }
    InputEvent e;
    e.kind = down ? Kind::KeyDown : Kind::KeyUp;
    e.keyCode = keyCodeFor(key.keysym.sym);
    const SDL_Keycode sym = key.keysym.sym;
    // The character is taken from the key, not from typed text: the A key gives key code 65 and
    // character code 97, with Shift reported separately.
    if (sym >= 32 && sym < 127) e.charCode = static_cast<uint32_t>(sym);
    // Return (13) lies below the printable range and keypad Enter above it, so both get their
    // character code here.
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) e.charCode = KeyCode::ENTER;
    e.shiftKey = (key.keysym.mod & KMOD_SHIFT) != 0;
    e.ctrlKey = (key.keysym.mod & KMOD_CTRL) != 0;
    e.altKey = alt;
    out.push_back(e);
}

void SdlInput::translateFinger(const SDL_TouchFingerEvent& finger, uint32_t type,
                               std::vector<InputEvent>& out) {
    const Phase phase = type == SDL_FINGERDOWN ? Phase::Down : type == SDL_FINGERUP ? Phase::Up : Phase::Move;
    // SDL gives finger positions as fractions of the window, so 0.5 across a 1280 pixel window is
    // 640. Until setWindowSize is called the size is 0 and every finger falls on the window's
    // origin.
    const Point at = onStage(finger.x * pixelWidth_, finger.y * pixelHeight_);
    bridge_.finger(finger.fingerId, phase, at.x, at.y, out);
}

void SdlInput::translateWindow(const SDL_WindowEvent& window, std::vector<InputEvent>& out) {
    InputEvent e;
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setActive(true, out);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setActive(false, out);
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            e.kind = Kind::Resize;
            // SDL reports the size in window points: 640 at 2 pixels per point becomes 1280, and
            // fractions are cut off. The stored pixel size is left alone; only setWindowSize
            // changes it.
            e.width = static_cast<int>(window.data1 * pixelsPerPoint_);
            e.height = static_cast<int>(window.data2 * pixelsPerPoint_);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            e.kind = Kind::Quit;
            break;
        default:
            return;
    }
    out.push_back(e);
}

void SdlInput::setActive(bool active, std::vector<InputEvent>& out) {
    // Losing focus and then being minimised yields a single Deactivate. The state starts as
    // active, so a first focus gain reports nothing.
    if (active == active_) return;
    active_ = active;
    InputEvent e;
    e.kind = active ? Kind::Activate : Kind::Deactivate;
    out.push_back(e);
}

}  // namespace runtime
