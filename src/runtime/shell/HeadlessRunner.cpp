/*
 * Plays an input script against the application frame by frame and turns the outcome into an exit
 * code. Each frame posts the script's events, calls the before hook, moves the manual clock, runs
 * the loop, draws if anything needs the picture, then writes screenshots, the timing row and the
 * scene checks, and ends with the after hook. The context, audio device and tweener scope are set
 * up before the loop and the application that use them.
 */
#include "runtime/shell/HeadlessRunner.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Context.h"
#include "runtime/core/Guard.h"
#include "runtime/core/NumberFormat.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/Screen.h"
#include "runtime/tween/TweenerScope.h"

namespace runtime {

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

HeadlessRunner::HeadlessRunner(Options options, Renderer renderer)
    : options_(std::move(options)), renderer_(std::move(renderer)) {}

int HeadlessRunner::run(const Start& start) {
    // These locals are destroyed in reverse order, so the loop, whose destructor still dispatches
    // its closing signal, goes before the tweens, the audio and the context.
    ManualContext context(options_.seed);
    VirtualAudio audio;
    TweenerScope tweens;
    // Only exceptions counted from here on make the run fail; the final comparison is against this
    // value.
    const auto uncaughtBefore = uncaughtExceptionCount();
    AssetLibrary::builtIn().prepareSounds();
    MainLoop loop(std::make_shared<Stage>(options_.width, options_.height));
    FixedScreen screen({options_.width, options_.height});
    // An application that cannot start would only show its placeholder.
    if (!guarded("start", [&] { start(loop, screen); })) return 1;

    SurfaceHandle frame(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options_.width, options_.height));
    std::ofstream timing;
    if (!options_.timingLogPath.empty()) {
        timing.open(options_.timingLogPath);
        if (!timing) {
            Trace::write("headless: cannot write the timing log " + options_.timingLogPath);
            return 2;
        }
        timing << "frame,update_ms,render_ms\n";
    }

    bool writeFailed = false;
    const auto& steps = options_.script.steps();
    size_t next = 0;
    // With frames = 10 and a script ending after `wait 30`, whose length is 31, frames 0 to 30
    // run.
    const int frames = std::max(options_.frames, options_.script.length());
    for (int f = 0; f < frames && !loop.exitRequested(); ++f) {
        std::vector<std::string> shots, scenes;
        // A single forward pass is enough because parsing yields the steps in rising frame order.
        // Several steps may share a frame, so their shots and expected scenes are collected until
        // the frame has run.
        for (; next < steps.size() && steps[next].frame == f; ++next) {
            for (const auto& e : steps[next].events) loop.post(e);
            if (!steps[next].shotPath.empty()) shots.push_back(steps[next].shotPath);
            if (!steps[next].expectScene.empty()) scenes.push_back(steps[next].expectScene);
        }
        if (options_.beforeFrame) options_.beforeFrame(f, loop);
        // Frame 0 runs at the clock's starting time and, at 40 ms a frame, frame 3 runs 120 ms
        // later.
        if (f > 0) context.clock().advance(FramePacer::FRAME_MS);
        auto updateStart = std::chrono::steady_clock::now();
        loop.runFrame();
        double updateMs = msSince(updateStart);
        double renderMs = 0;
        if (timing.is_open() || !shots.empty() || options_.renderEveryFrame) {
            auto renderStart = std::chrono::steady_clock::now();
            guarded("render", [&] { renderer_(loop.stage(), frame.get()); });
            // Flushing completes pending drawing before the time is taken and before the pixels
            // are written out.
            cairo_surface_flush(frame.get());
            renderMs = msSince(renderStart);
        }
        for (const auto& path : shots) {
            if (cairo_surface_write_to_png(frame.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
                Trace::write("headless: cannot write the screenshot " + path);
                // A lost screenshot does not stop the run; the flag becomes exit code 2 once the
                // loop ends, ahead of code 1 for caught exceptions.
                writeFailed = true;
            }
        }
        if (timing.is_open())
            timing << f << ',' << formatNumber(updateMs) << ',' << formatNumber(renderMs) << '\n';
        for (const auto& id : scenes)
            if (!sceneShowing(f, id)) return 3;
        if (options_.afterFrame && !options_.afterFrame(f, loop)) break;
    }
    if (writeFailed) return 2;
    return uncaughtExceptionCount() == uncaughtBefore ? 0 : 1;
}

// Without a scene probe the list is empty, so every check fails and traces "none". Otherwise the
// trace joins the scenes outermost first, as in "main > shop".
bool HeadlessRunner::sceneShowing(int frame, const std::string& id) const {
    const auto showing = options_.showingScenes ? options_.showingScenes() : std::vector<std::string>{};
    if (std::find(showing.begin(), showing.end(), id) != showing.end()) return true;
    std::string found;
    for (const auto& scene : showing) found += (found.empty() ? "" : " > ") + scene;
    Trace::write("headless: frame " + std::to_string(frame) + ": expected scene " + id + ", found " +
                 (found.empty() ? "none" : found));
    return false;
}

}  // namespace runtime
