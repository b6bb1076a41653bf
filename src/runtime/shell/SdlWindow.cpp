/*
 * Opens the application's SDL window and passes finished frames to one of two outputs, chosen once
 * in the constructor: the window surface if SDL_GetWindowSurface gives one, otherwise a renderer
 * with a streaming texture. present() packs its arguments into a Frame and forwards it with the
 * changed rectangles. Each output remembers a size from the last show() and takes the whole frame
 * instead of the changed parts when that size is different. The output works on the window it was
 * given, so it has to be destroyed before the window.
 */
#include "runtime/shell/SdlWindow.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

namespace runtime {

// A view of the caller's pixels, which must stay valid until show() returns. The stride is in
// bytes and may be more than width * 4.
struct SdlWindow::Frame {
    const uint8_t* pixels;
    int width, height, stride;

    PixelRect bounds() const { return {0, 0, width, height}; }
    // With a stride of 5120, the pixel at x 3, y 2 starts at byte 2 * 5120 + 3 * 4 = 10252.
    const uint8_t* at(int x, int y) const { return pixels + long(y) * stride + long(x) * 4; }
};

// Puts frames on the window one way.
class SdlWindow::Output {
public:
    virtual ~Output() = default;
    // Shows `frame`, of which only `changed` differs from the frame shown
    // before.
    virtual void show(const Frame& frame, const std::vector<PixelRect>& changed, const Rectangle& where,
                      uint32_t bandColour) = 0;
    virtual void pixelSize(int& width, int& height) const = 0;
};

namespace {

SDL_Rect sdlRect(const PixelRect& r) { return {r.x0, r.y0, r.width(), r.height()}; }

// An empty `where` stands for the full width and height; fractions of a pixel are cut off, not
// rounded.
SDL_Rect target(const Rectangle& where, int width, int height) {
    if (where.isEmpty()) return {0, 0, width, height};
    return {int(where.x), int(where.y), int(where.width), int(where.height)};
}

// Cairo's ARGB32 words, whose top byte the window ignores.
bool holdsCairoWords(const SDL_PixelFormat& format) {
    // The alpha mask is left out of the test, so layouts with and without alpha both qualify for
    // the plain copy.
    return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 && format.Bmask == 0xFF;
}

// The window system's own framebuffer: SDL's window surface, which on X11
// is a shared-memory image. The changed pixels are copied into it and only
// they are sent to the display.
class FramebufferOutput final : public SdlWindow::Output {
public:
    // Its pages are touched here, before the first frame needs them.
    FramebufferOutput(SDL_Window* window, SDL_Surface& surface) : window_(window) {
        SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
    }

    void show(const SdlWindow::Frame& frame, const std::vector<PixelRect>& changed, const Rectangle& where,
              uint32_t bandColour) override {
        // Made again by SDL after the window changed size.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // The frame is dropped, and the remembered size stays as it was.
        if (!surface) return;
        const PixelRect whole{0, 0, surface->w, surface->h};
        // The remembered size starts at 0 by 0, so the first frame counts as fresh too. A new
        // surface holds nothing of the frames before, so copying only the changes would leave the
        // rest of it blank.
        const bool fresh = surface->w != shownWidth_ || surface->h != shownHeight_;
        shownWidth_ = surface->w, shownHeight_ = surface->h;
        const SDL_Rect into = target(where, surface->w, surface->h);
        const bool fills = into.x == 0 && into.y == 0 && into.w == whole.width() && into.h == whole.height();
        // Rows can be copied as they are only if nothing is scaled, moved or converted. A frame of
        // 1280 by 782 on a surface of 1920 by 1173 goes through the blitter instead.
        if (fills && frame.bounds() == whole && holdsCairoWords(*surface->format)) {
            copy(frame, fresh ? std::vector<PixelRect>{whole} : changed, *surface);
        } else {
            blitScaled(frame, into, bandColour, *surface);
        }
    }

    void pixelSize(int& width, int& height) const override { SDL_GetWindowSizeInPixels(window_, &width, &height); }

private:
    // Relies on show() having checked that the surface has the frame's size and pixel layout:
    // clipping to the frame then keeps the writes inside the surface as well.
    void copy(const SdlWindow::Frame& frame, const std::vector<PixelRect>& changed, SDL_Surface& surface) {
        rects_.clear();
        for (const auto& r : changed) {
            const PixelRect part = r.intersected(frame.bounds());
            if (part.empty()) continue;
            auto* out = static_cast<uint8_t*>(surface.pixels);
            // Row by row, because the surface's pitch and the frame's stride can differ.
            for (int y = part.y0; y < part.y1; ++y)
                std::memcpy(out + long(y) * surface.pitch + long(part.x0) * 4, frame.at(part.x0, y),
                            size_t(part.width()) * 4);
            rects_.push_back(sdlRect(part));
        }
        if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
    }

    // Scaled into a part of the window with bands round it, or into a
    // framebuffer of another pixel layout: the whole window through SDL's
    // blitter.
    void blitScaled(const SdlWindow::Frame& frame, const SDL_Rect& into, uint32_t bandColour, SDL_Surface& surface) {
        // Wraps the caller's pixels without copying them. The cast only satisfies SDL's signature,
        // since the blit just reads from this surface.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(frame.pixels), frame.width,
                                                                 frame.height, 32, frame.stride,
                                                                 SDL_PIXELFORMAT_ARGB8888);
        if (!source) return;
        // SDL blends surfaces that have alpha by default, which would multiply the already
        // premultiplied colours by alpha again.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        // The bands are what remains of this fill once the picture is drawn over it.
        SDL_FillRect(&surface, nullptr,
                     SDL_MapRGB(surface.format, (bandColour >> 16) & 0xFF, (bandColour >> 8) & 0xFF, bandColour & 0xFF));
        // SDL_BlitScaled writes the clipped rectangle back, so it gets a copy.
        SDL_Rect place = into;
        SDL_BlitScaled(source, nullptr, &surface, &place);
        // Frees only the wrapper; the pixels stay with the caller.
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(window_);
    }

    SDL_Window* window_;
    int shownWidth_ = 0, shownHeight_ = 0;
    std::vector<SDL_Rect> rects_;
};

// An SDL renderer's streaming texture: the changed pixels are uploaded, the
// whole texture is drawn and shown.
class TextureOutput final : public SdlWindow::Output {
public:
    explicit TextureOutput(SDL_Window* window) {
        // If no accelerated renderer can be made, the software one is tried before giving up.
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    ~TextureOutput() override {
        // The texture goes first, because destroying a renderer also frees its textures.
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }

    void show(const SdlWindow::Frame& frame, const std::vector<PixelRect>& changed, const Rectangle& where,
              uint32_t bandColour) override {
        std::vector<PixelRect> upload = changed;
        if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
            // A new texture has no defined contents, so the caller's list of changes is not enough
            // to fill it.
            upload = {frame.bounds()};
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                         frame.height);
            textureWidth_ = frame.width;
            textureHeight_ = frame.height;
            // With texture_ null, the next show() tries to create it again.
            if (!texture_) return;
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
        for (const auto& r : upload) {
            const PixelRect part = r.intersected(frame.bounds());
            if (part.empty()) continue;
            const SDL_Rect rect = sdlRect(part);
            // The source pointer is the part's first pixel, while the stride stays that of the
            // whole frame, so SDL steps over the pixels beside the part.
            SDL_UpdateTexture(texture_, &rect, frame.at(part.x0, part.y0), frame.stride);
        }
        SDL_SetRenderDrawColor(renderer_, (bandColour >> 16) & 0xFF, (bandColour >> 8) & 0xFF, bandColour & 0xFF, 0xFF);
        // The back buffer is undefined after a present, so bands and picture are drawn anew each
        // time, even if nothing was uploaded.
        SDL_RenderClear(renderer_);
        const SDL_Rect into = target(where, 0, 0);
        // A null destination stretches the texture over the whole window, which is why target()
        // can be given a size of zero above.
        SDL_RenderCopy(renderer_, texture_, nullptr, where.isEmpty() ? nullptr : &into);
        SDL_RenderPresent(renderer_);
    }

    void pixelSize(int& width, int& height) const override { SDL_GetRendererOutputSize(renderer_, &width, &height); }

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace

SdlWindow::SdlWindow(const Options& options) {
    uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect place{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), options.width, options.height};
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect display;
        // If the display's bounds cannot be read, the centred place and the size from the options
        // remain.
        if (SDL_GetDisplayBounds(0, &display) == 0) place = display;
    }
    // Without this SDL would stand a texture of its own in for the window
    // system's framebuffer, and show the whole of it every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    try {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
            output_ = std::make_unique<FramebufferOutput>(window_, *surface);
        else
            output_ = std::make_unique<TextureOutput>(window_);
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the window is
        // destroyed here.
        SDL_DestroyWindow(window_);
        throw;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

SdlWindow::~SdlWindow() {
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    // Members are destroyed only after this body, which would be too late for a renderer whose
    // window is already gone.
    output_.reset();
    SDL_DestroyWindow(window_);
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    output_->pixelSize(w, h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    output_->pixelSize(w, h);
    return h;
}

double SdlWindow::pixelsPerPoint() const {
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    // A window 1280 points wide with 2560 pixels gives 2; a width of zero gives 1 instead of a
    // division by zero.
    return points > 0 ? double(pixelWidth()) / points : 1.0;
}

void SdlWindow::show() { SDL_ShowWindow(window_); }

bool SdlWindow::presentsToFramebuffer() const { return dynamic_cast<const FramebufferOutput*>(output_.get()); }

void SdlWindow::present(const uint8_t* pixels, int width, int height, int stride, const Rectangle& where,
                        uint32_t bandColour) {
    present(pixels, width, height, stride, {{0, 0, width, height}}, where, bandColour);
}

void SdlWindow::present(const uint8_t* pixels, int width, int height, int stride,
                        const std::vector<PixelRect>& changed, const Rectangle& where, uint32_t bandColour) {
    output_->show({pixels, width, height, stride}, changed, where, bandColour);
}

void SdlWindow::setHandCursor(bool hand) {
    // SDL is called only when the shape changes, so this can be called on every pointer move.
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

}  // namespace runtime
