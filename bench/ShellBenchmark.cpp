// Frame cost of the real application's shell screens at 1920x1080: the
// splash, the title, the hub and each game's start screen, on the manual
// clock, drawn by the renderer the shells use. For each screen:
//   quiet     the frame drawn again with nothing changed since the last one
//   animated  one 40 ms step of the application, then the frame drawn
// Each reports the median and 99th percentile of the render time and their
// ratio to the median of a bare 1920x1080x4 copy timed in the same run, and
// the longest update step and the longest render on the way into the screen
// (the splash's: the application's first frame; the splash keeps its real
// pace until the sound worker is done, as in the window).
// With --compare=DIR it instead tours the same screens, drawing every
// frame as the shells do, and on arriving at each screen writes DIR/NAME.png
// and prints the largest channel difference from a full redraw. With
// --no-subtree-caches the renderer draws every damaged subtree afresh; with
// --per-frame each screen's frame times are printed in order too.
//   shell_bench [--compare=DIR] [--no-subtree-caches] [--per-frame] [benchmark flags]

#include "BareCopy.h"
#include "FrameTiming.h"
#include "ShellTour.h"

#include "runtime/assets/AssetLibrary.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/render/PixelDifference.h"
#include "runtime/render/PngWriter.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/shell/FramePacer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 100;

double bareCopyMs = 0;
bool cachingSubtrees = true;
bool perFrame = false;

void measureBareCopy() { bareCopyMs = bareCopyMedianMs(kWidth, kHeight); }

struct Screen {
    std::string name;
    double hubX = 0, hubY = 0;  // a game's picture on the hub; 0 for the shell screens
};

enum class Kind { Quiet, Animated };

// The longest update step and render on entering a screen.
struct Entry {
    double updateMs = 0;
    double renderMs = 0;
};

double timedRender(runtime::FrameRenderer& renderer, ShellTour& tour, cairo_surface_t* frame) {
    const auto start = FrameClock::now();
    renderer.render(tour.stage(), frame);
    return msSince(start);
}

// Brings the tour to the screen, drawing every frame on the way as the
// shells do; answers the longest update step and render on entering it
// (the steps after the tap that leads there, or for the title every step
// after the application's start-up).
Entry enter(ShellTour& tour, runtime::FrameRenderer& renderer, cairo_surface_t* frame, const Screen& screen) {
    double longest = 0, longestRender = 0;
    auto step = [&](double updateMs) {
        longest = std::max(longest, updateMs);
        longestRender = std::max(longestRender, timedRender(renderer, tour, frame));
    };
    if (screen.name == "splash") return {};
    // In the window the splash takes its frames' worth of wall time, while
    // the sound worker makes the sounds of the screens after it; here its
    // frames keep that pace until the worker is done.
    const auto splashStart = FrameClock::now();
    for (int i = 0; i < 125 && tour.sceneID() == "splash_scene"; ++i) {
        while (!runtime::AssetLibrary::builtIn().soundsPrepared() &&
               msSince(splashStart) < i * runtime::FramePacer::FRAME_MS)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step(tour.frame());
    }
    if (screen.name != "title") {
        longest = longestRender = 0;
        step(tour.tap(360, 256));
        if (screen.name != "hub") {
            for (int i = 0; i < 50; ++i) step(tour.frame());
            longest = longestRender = 0;
            step(tour.tap(screen.hubX, screen.hubY));
        }
    }
    for (int i = 0; i < 50; ++i) step(tour.frame());
    return {longest, longestRender};
}

void runScreen(benchmark::State& state, Screen screen, Kind kind) {
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        renderer.setCachingSubtrees(cachingSubtrees);
        // The first update (the application's start-up) is not an entry step.
        tour.frame();
        const double firstRenderMs = timedRender(renderer, tour, frame.surface());
        Entry entry = enter(tour, renderer, frame.surface(), screen);
        if (screen.name == "splash") entry.renderMs = firstRenderMs;
        double entryMs = entry.updateMs;
        std::vector<double> times;
        int frames = screen.name == "splash" ? 70 : kFrames;
        for (int i = 0; i < frames; ++i) {
            double updateMs = 0;
            if (kind == Kind::Animated) updateMs = tour.frame();
            if (screen.name == "splash") entryMs = std::max(entryMs, updateMs);
            auto start = FrameClock::now();
            renderer.render(tour.stage(), frame.surface());
            benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
            times.push_back(msSince(start));
        }
        if (perFrame) {
            std::printf("%s %s frames (ms):", screen.name.c_str(), kind == Kind::Quiet ? "quiet" : "animated");
            for (double t : times) std::printf(" %.2f", t);
            std::printf("\n");
        }
        double median = percentile(times, 0.5), p99 = percentile(times, 0.99);
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        state.counters["x_copy_median"] = median / bareCopyMs;
        state.counters["x_copy_p99"] = p99 / bareCopyMs;
        state.counters["entry_update_max_ms"] = entryMs;
        state.counters["entry_render_max_ms"] = entry.renderMs;
        std::printf("%-10s %-8s median %7.3f ms  p99 %7.3f ms  = %5.1fx / %5.1fx copy  entry update max %6.2f ms"
                    "  entry render max %6.2f ms\n",
                    screen.name.c_str(), kind == Kind::Quiet ? "quiet" : "animated", median, p99,
                    median / bareCopyMs, p99 / bareCopyMs, entryMs, entry.renderMs);
    }
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"splash"}, {"title"}, {"hub"},
        {"BG_start", 150, 150}, {"FG_start", 360, 150}, {"FS_start", 570, 150},
        {"MG_start", 150, 296}, {"TT_start", 360, 296}, {"TR_start", 570, 296},
    };
    return all;
}

void registerAll() {
    for (const auto& screen : screens()) {
        for (Kind kind : {Kind::Quiet, Kind::Animated}) {
            std::string name = screen.name + (kind == Kind::Quiet ? "/quiet" : "/animated");
            benchmark::RegisterBenchmark(name.c_str(), runScreen, screen, kind)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

int compare(const std::string& dir) {
    int worst = 0;
    for (const auto& screen : screens()) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0), full(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        renderer.setCachingSubtrees(cachingSubtrees);
        tour.frame();
        renderer.render(tour.stage(), frame.surface());
        enter(tour, renderer, frame.surface(), screen);
        if (screen.name == "splash") {
            for (int i = 0; i < 40; ++i) tour.frame(), renderer.render(tour.stage(), frame.surface());
        }
        runtime::StageRenderer::render(tour.stage(), full.surface());
        int difference = largestDifference(frame, full);
        worst = std::max(worst, difference);
        bool written = runtime::PngWriter::write(frame, dir + "/" + screen.name + ".png");
        std::printf("%-10s %s largest channel difference from a full redraw: %d\n", screen.name.c_str(),
                    written ? "written," : "NOT written,", difference);
    }
    return worst <= 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string compareDir;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-subtree-caches") == 0) {
            cachingSubtrees = false;
        } else if (std::strcmp(argv[i], "--per-frame") == 0) {
            perFrame = true;
        } else if (std::strncmp(argv[i], "--compare=", 10) == 0) {
            compareDir = argv[i] + 10;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (!compareDir.empty()) return compare(compareDir);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    measureBareCopy();
    std::printf("bare 1920x1080x4 frame copy: %.3f ms (median of 200)\n", bareCopyMs);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
