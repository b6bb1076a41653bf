// Frame cost of the bungee vine at 1920x1080 with both characters painting:
// the committed round (tests/fixtures/replay/bungee-vine-painting.txt,
// random seeded 1) is played on the manual clock up to the frame after
// Nuna's release, then each measured frame is one 40 ms step of the
// application (strokes, splatters, canvas refreshes, both ropes) plus the
// frame drawn by the renderer the shells use. Reports the median and 99th
// percentile and their ratio to the median of a bare 1920x1080x4 copy
// timed in the same run.
//   bungee_bench [benchmark flags]

#include "ShellTour.h"
#include "BareCopy.h"
#include "FrameTiming.h"

#include "runtime/render/BitmapData.h"
#include "runtime/render/FrameRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 40;

std::string script() {
    std::ifstream in(BIXNUNA_SOURCE_DIR "/tests/fixtures/replay/bungee-vine-painting.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame of the script's last mouse release: Nuna's, after Bix's.
int framesToBothPainting(const std::string& text) {
    int frame = 0, release = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("wait ")) frame += std::stoi(line.substr(5));
        if (line.starts_with("up ")) release = frame;
    }
    return release + 1;
}

void BothCharactersPainting(benchmark::State& state) {
    double bareCopyMs = 0;
    {
        runtime::BitmapData source(kWidth, kHeight, false, 0x336699);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        std::vector<double> times;
        for (int i = 0; i < 200; ++i) {
            auto start = FrameClock::now();
            copyFrame(source, frame);
            times.push_back(msSince(start));
        }
        bareCopyMs = percentile(times, 0.5);
    }
    const auto text = script();
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        tour.play(text, 1, framesToBothPainting(text), [&] { renderer.render(tour.stage(), frame.surface()); });
        std::vector<double> times, updates;
        for (int i = 0; i < kFrames; ++i) {
            auto start = FrameClock::now();
            updates.push_back(tour.frame());
            renderer.render(tour.stage(), frame.surface());
            benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
            times.push_back(msSince(start));
        }
        state.counters["update_median_ms"] = percentile(updates, 0.5);
        double median = percentile(times, 0.5), p99 = percentile(times, 0.99);
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        state.counters["copy_ms"] = bareCopyMs;
        state.counters["x_copy_median"] = median / bareCopyMs;
        state.counters["x_copy_p99"] = p99 / bareCopyMs;
    }
}

BENCHMARK(BothCharactersPainting)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
