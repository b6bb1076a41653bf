// Entry point of the application. For now it opens the window and runs until
// the window is closed; the application shell takes over from here.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bixnuna: cannot start the display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bix & Nuna", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 782, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "bixnuna: cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_WaitEventTimeout(&event, 40)) {
            if (event.type == SDL_QUIT) running = false;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
