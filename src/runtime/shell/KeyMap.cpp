/*
 * Translates SDL key codes into the application's own: runs of consecutive codes are shifted by an
 * offset, and the remaining known keys go through a switch that merges left and right modifiers.
 */
#include "runtime/shell/KeyMap.h"

#include "runtime/shell/KeyCodes.h"

namespace runtime {

int keyCodeFor(SDL_Keycode key) {
    // SDL numbers letter keys by their lower-case ASCII codes, so 'a' (97) becomes 65.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // F1 to F12 become 112 to 123; F5, for example, is 112 + 4 = 116.
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode::F1 + (key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
        case SDLK_TAB: return KeyCode::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyCode::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return KeyCode::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return KeyCode::ALTERNATE;
        case SDLK_SPACE: return KeyCode::SPACE;
        case SDLK_PAGEUP: return KeyCode::PAGE_UP;
        case SDLK_PAGEDOWN: return KeyCode::PAGE_DOWN;
        case SDLK_END: return KeyCode::END;
        case SDLK_HOME: return KeyCode::HOME;
        case SDLK_LEFT: return KeyCode::LEFT;
        case SDLK_UP: return KeyCode::UP;
        case SDLK_RIGHT: return KeyCode::RIGHT;
        case SDLK_DOWN: return KeyCode::DOWN;
        case SDLK_DELETE: return KeyCode::DELETE;
        // A desktop has no device back key: Escape and the keyboard's own
        // Back key stand in for it.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::BACK;
        // The semicolon key, for one, ends here; SdlInput still reports it, with key code 0 and
        // its character code.
        default: return 0;
    }
}

}  // namespace runtime
