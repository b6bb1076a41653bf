#include "runtime/shell/DesktopShell.h"

#include <SDL.h>

#include <memory>
#include <vector>

#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Context.h"
#include "runtime/core/Guard.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/Screen.h"
#include "runtime/shell/SdlInput.h"

namespace runtime {

namespace {

// SDL's video subsystem for as long as the shell runs.
class SdlVideo {
public:
    SdlVideo() {
        // Touches arrive as touch events only; the shell makes the primary
        // finger drive the pointer itself.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~SdlVideo() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// The window lost what it showed: it is shown again, whatever changed.
bool needsRepaint(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN);
}

}  // namespace

DesktopShell::DesktopShell(SdlWindow::Options options, Renderer renderer)
    : options_(std::move(options)), renderer_(std::move(renderer)) {}

DesktopShell::DesktopShell(SdlWindow::Options options, void (*wholeFrames)(const Stage&, cairo_surface_t*))
    : DesktopShell(std::move(options), [wholeFrames](const Stage& stage, cairo_surface_t* target) {
          wholeFrames(stage, target);
          return DamageRegion{{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)}};
      }) {}

int DesktopShell::run(const Start& start) {
    SdlVideo video;
    if (!video.ok()) {
        Trace::write(std::string("cannot start the display: ") + SDL_GetError());
        return 1;
    }
    std::unique_ptr<SdlWindow> window;
    try {
        window = std::make_unique<SdlWindow>(options_);
    } catch (const std::exception& e) {
        Trace::write(e.what());
        return 1;
    }
    auto audio = AudioSystem::openDefault();
    AudioSystem::install(audio.get());

    SdlScreen screen;
    SdlInput input;
    input.setWindowSize(window->pixelWidth(), window->pixelHeight(), window->pixelsPerPoint());
    MainLoop loop(std::make_shared<Stage>(window->pixelWidth(), window->pixelHeight()));
    // An application that cannot start would only show its placeholder.
    if (!guarded("start", [&] { start(loop, screen); })) return 1;

    const IClock& clock = Context::current().clock();
    FramePacer pacer(clock.nowMs());
    SurfaceHandle frame;
    std::vector<InputEvent> events;
    bool repaint = true;  // the window shows nothing of ours yet
    while (!loop.exitRequested()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(pacer.msUntilNext(clock.nowMs())))) {
            do {
                repaint = repaint || needsRepaint(event);
                events.clear();
                input.translate(event, events);
                for (const auto& e : events) {
                    if (e.kind == InputEvent::Kind::Resize)
                        input.setWindowSize(window->pixelWidth(), window->pixelHeight(), window->pixelsPerPoint());
                    loop.post(e);
                }
            } while (SDL_PollEvent(&event));
        }
        if (!pacer.frameDue(clock.nowMs())) continue;
        loop.runFrame();
        const int w = window->pixelWidth(), h = window->pixelHeight();
        if (!frame || cairo_image_surface_get_width(frame.get()) != w ||
            cairo_image_surface_get_height(frame.get()) != h)
            frame.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        DamageRegion changed{{0, 0, w, h}};
        guarded("render", [&] { changed = renderer_(loop.stage(), frame.get()); });
        cairo_surface_flush(frame.get());
        if (!changed.empty() || repaint) {
            window->present(cairo_image_surface_get_data(frame.get()), w, h, cairo_image_surface_get_stride(frame.get()),
                            changed);
            repaint = false;
        }
        window->setHandCursor(loop.stage().showsHandCursor());
    }
    return 0;
}

}  // namespace runtime
