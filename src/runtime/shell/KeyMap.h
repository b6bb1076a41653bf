#pragma once

#include <SDL_keycode.h>

namespace runtime {

// The application key code for an SDL key, or 0 for a key it does not know.
int keyCodeFor(SDL_Keycode key);

}  // namespace runtime
