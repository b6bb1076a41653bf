#pragma once

#include <cstdint>

struct SDL_Window;

namespace testsupport {

// The colour (0xRRGGBB) the X server shows at a pixel of an SDL window on
// X11, read back from the server once it has done all it was asked.
uint32_t shownPixel(SDL_Window* window, int x, int y);

}  // namespace testsupport
