#include "runtime/shell/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace runtime {

SdlWindow::SdlWindow(const Options& options) {
    uint32_t flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect place{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), options.width, options.height};
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect display;
        if (SDL_GetDisplayBounds(0, &display) == 0) place = display;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

double SdlWindow::pixelsPerPoint() const {
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    return points > 0 ? double(pixelWidth()) / points : 1.0;
}

void SdlWindow::present(const uint8_t* pixels, int width, int height, int stride, const Rectangle& where,
                        uint32_t bandColour) {
    present(pixels, width, height, stride, {{0, 0, width, height}}, where, bandColour);
}

void SdlWindow::present(const uint8_t* pixels, int width, int height, int stride,
                        const std::vector<PixelRect>& changed, const Rectangle& where, uint32_t bandColour) {
    std::vector<PixelRect> upload = changed;
    if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
        upload = {{0, 0, width, height}};
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
        textureWidth_ = width;
        textureHeight_ = height;
        if (!texture_) return;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    for (const auto& r : upload) {
        PixelRect part = r.intersected({0, 0, width, height});
        if (part.empty()) continue;
        SDL_Rect rect{part.x0, part.y0, part.width(), part.height()};
        SDL_UpdateTexture(texture_, &rect, pixels + long(part.y0) * stride + long(part.x0) * 4, stride);
    }
    SDL_SetRenderDrawColor(renderer_, (bandColour >> 16) & 0xFF, (bandColour >> 8) & 0xFF, bandColour & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{int(where.x), int(where.y), int(where.width), int(where.height)};
    SDL_RenderCopy(renderer_, texture_, nullptr, where.isEmpty() ? nullptr : &target);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::setHandCursor(bool hand) {
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

}  // namespace runtime
