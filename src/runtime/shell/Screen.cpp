/*
 * Asks SDL about display 0 on each call; if the query fails, the caller gets a default-constructed
 * result, which for the size is 0 by 0.
 */
#include "runtime/shell/Screen.h"

#include <SDL.h>

namespace runtime {

ScreenSize SdlScreen::fullScreenSize() const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
}

Rectangle SdlScreen::mainScreenBounds() const {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return {};
    return {double(bounds.x), double(bounds.y), double(bounds.w), double(bounds.h)};
}

}  // namespace runtime
