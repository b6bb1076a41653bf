#include "runtime/shell/DesktopShell.h"

#include <cairo.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"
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
#include "runtime/shell/StageMapping.h"
#include "runtime/web/GtkWebViewFactory.h"

namespace runtime {

namespace {

bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// SDL's video subsystem for as long as the shell runs, on a display a window
// can be seen on: unless SDL_VIDEODRIVER names a driver, the X11 or Wayland
// display of the environment, never SDL's fallback of drawing off screen
// where nobody sees it.
class SdlVideo {
public:
    SdlVideo() {
        // Touches arrive as touch events only; the shell makes the primary
        // finger drive the pointer itself.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (!isSet("SDL_VIDEODRIVER")) {
            // Only the displays the environment names, so that no other is
            // probed (and complains).
            std::string drivers = isSet("DISPLAY") ? "x11" : "";
            if (isSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
            if (drivers.empty()) {
                problem_ = "cannot start: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
                return;
            }
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        }
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok_) problem_ = std::string("cannot start: the display cannot be opened (") + displayName() + ")";
    }
    ~SdlVideo() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool ok() const { return ok_; }
    const std::string& problem() const { return problem_; }

private:
    static std::string displayName() {
        if (isSet("SDL_VIDEODRIVER")) return std::string("SDL_VIDEODRIVER=") + SDL_getenv("SDL_VIDEODRIVER");
        std::string name;
        if (isSet("DISPLAY")) name = std::string("DISPLAY=") + SDL_getenv("DISPLAY");
        if (isSet("WAYLAND_DISPLAY"))
            name += (name.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + SDL_getenv("WAYLAND_DISPLAY");
        return name;
    }

    bool ok_ = false;
    std::string problem_;
};

// Publishes where the stage lies in the window while the shell runs; the
// identity again once the window is gone.
class PublishedMapping {
public:
    PublishedMapping() = default;
    PublishedMapping(const PublishedMapping&) = delete;
    PublishedMapping& operator=(const PublishedMapping&) = delete;
    ~PublishedMapping() { StageMapping::setCurrent({}); }
    void set(const StageMapping& mapping) { StageMapping::setCurrent(mapping); }
};

// Stage pixels to the window's coordinates, through where the stage's
// picture lies in the window.
Rectangle stageToWindow(const SdlWindow& window, const Rectangle& stagePixels) {
    const Rectangle pixels = StageMapping::current().toWindow(stagePixels);
    const double perPoint = window.pixelsPerPoint();
    return {pixels.x / perPoint, pixels.y / perPoint, pixels.width / perPoint, pixels.height / perPoint};
}

// The colour of the frame's top-left pixel, which the window's bands take.
uint32_t cornerColour(cairo_surface_t* frame) {
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(frame)) & 0xFFFFFF;
}

// Milliseconds of wall time since the last lap.
class Stopwatch {
public:
    double lap() {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The window lost what it showed, or shows it elsewhere: it is presented
// again, whatever changed.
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
        Trace::write(video.problem());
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

    // The stage is the window as it opened; when the window changes size
    // later, the stage's picture is scaled into it.
    SDL_PumpEvents();
    const int stageWidth = window->pixelWidth(), stageHeight = window->pixelHeight();
    FixedScreen screen({stageWidth, stageHeight});
    SdlInput input;
    PublishedMapping published;
    auto fitToWindow = [&] {
        const StageMapping mapping(stageWidth, stageHeight, window->pixelWidth(), window->pixelHeight());
        input.setWindowSize(window->pixelWidth(), window->pixelHeight(), window->pixelsPerPoint());
        input.setStageMapping(mapping);
        published.set(mapping);
    };
    fitToWindow();

    // The web views go with the window, after the application.
    struct Forget {
        std::shared_ptr<IWebViewFactory>& held;
        ~Forget() { held.reset(); }
    } forget{webViews_};
    const auto popups = GtkWebViewFactory::open(
        window->handle(), [&window](const Rectangle& stagePixels) { return stageToWindow(*window, stagePixels); });
    webViews_ = popups ? std::shared_ptr<IWebViewFactory>(popups) : std::make_shared<NoWebViewFactory>();

    AssetLibrary::builtIn().prepareSounds();
    MainLoop loop(std::make_shared<Stage>(stageWidth, stageHeight));
    // An application that cannot start would only show its placeholder.
    if (!guarded("start", [&] { start(loop, screen); })) return 1;

    const IClock& clock = Context::current().clock();
    FramePacer pacer(clock.nowMs());
    SurfaceHandle frame(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, stageWidth, stageHeight));
    std::vector<InputEvent> events;
    bool shown = false;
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
                        fitToWindow();
                    else
                        loop.post(e);
                }
            } while (SDL_PollEvent(&event));
        }
        if (!pacer.frameDue(clock.nowMs())) continue;
        Stopwatch watch;
        FrameCost cost;
        loop.runFrame();
        if (popups) guarded("web views", [&] { popups->dispatchPending(); });
        cost.update = watch.lap();
        DamageRegion changed{{0, 0, stageWidth, stageHeight}};
        guarded("render", [&] { changed = renderer_(loop.stage(), frame.get()); });
        cairo_surface_flush(frame.get());
        cost.render = watch.lap();
        // The window appears with the application's first frame, and the
        // frames' slots count from there.
        if (!shown) {
            window->show();
            shown = true;
            repaint = true;
            cost.show = watch.lap();
            pacer = FramePacer(clock.nowMs());
        }
        if (!changed.empty() || repaint) {
            // A window that lost its picture is sent all of it again.
            if (repaint) changed = {{0, 0, stageWidth, stageHeight}};
            window->present(cairo_image_surface_get_data(frame.get()), stageWidth, stageHeight,
                            cairo_image_surface_get_stride(frame.get()), changed, StageMapping::current().picture(),
                            cornerColour(frame.get()));
            repaint = false;
        }
        window->setHandCursor(loop.stage().showsHandCursor());
        cost.present = watch.lap();
        if (observer_) observer_(cost);
    }
    return 0;
}

}  // namespace runtime
