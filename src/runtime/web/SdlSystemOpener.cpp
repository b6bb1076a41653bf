/*
 * Hands an address to SDL_OpenURL; on failure it traces SDL's reason and returns false.
 */
#include "runtime/web/SdlSystemOpener.h"

#include <SDL.h>

#include "runtime/core/Trace.h"

namespace runtime {

bool SdlSystemOpener::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Trace::write("cannot open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace runtime
