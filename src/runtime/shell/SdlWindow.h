#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/geom/Geometry.h"
#include "runtime/render/ImagePixels.h"

struct SDL_Window;
struct SDL_Cursor;

namespace runtime {

// The application window: opens full screen (or windowed for development),
// hidden until show(), reports its size in device pixels and shows finished
// frames. SDL's video subsystem must be initialised first.
//
// A full-screen window opens at the display's own bounds before it asks
// for full screen: without a window manager nothing would grow it, while
// SDL would still report the display's size as the window's.
//
// Frames go to the window system's own framebuffer where it has one (X11's
// shared-memory images): only the changed pixels are copied and sent to
// the display. Elsewhere (Wayland) they go through an SDL renderer's
// texture, which uploads the changed pixels but shows the whole texture.
class SdlWindow {
public:
    struct Options {
        std::string title = "Bix & Nuna";
        bool fullScreen = true;
        int width = 1280;  // windowed size, in points (unused full screen)
        int height = 782;
    };

    explicit SdlWindow(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int pixelWidth() const;
    int pixelHeight() const;
    // Device pixels per window coordinate (2 on a high-density display).
    double pixelsPerPoint() const;

    // Shows a frame of premultiplied 32-bit ARGB pixels (Cairo's ARGB32),
    // scaled into `where` (window pixels; empty: the whole window), with the
    // rest of the window in `bandColour` (0xRRGGBB).
    void present(const uint8_t* pixels, int width, int height, int stride, const Rectangle& where = {},
                 uint32_t bandColour = 0);
    // The same when only `changed` (frame pixels) differs from the frame
    // presented before: just those pixels are uploaded (all of them when the
    // frame's size changed).
    void present(const uint8_t* pixels, int width, int height, int stride, const std::vector<PixelRect>& changed,
                 const Rectangle& where = {}, uint32_t bandColour = 0);
    // Whether frames go to the window system's framebuffer (else a texture).
    bool presentsToFramebuffer() const;
    // Puts the window on the screen. A frame presented before may not show:
    // present the whole frame after it.
    void show();
    void setHandCursor(bool hand);
    uint32_t id() const;
    SDL_Window* handle() const { return window_; }

    struct Frame;
    class Output;

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Output> output_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
};

}  // namespace runtime
