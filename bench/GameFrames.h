#pragma once

#include "ShellTour.h"
#include "FrameTiming.h"

#include "runtime/assets/AssetLibrary.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/FrameRenderer.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A committed input script of tests/fixtures/replay.
inline std::string replayScript(const std::string& name) {
    std::ifstream in(BIXNUNA_SOURCE_DIR "/tests/fixtures/replay/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frames an input script's lines take (its waits added up), up to the
// first line starting with `marker`, or all of them.
inline int framesBefore(const std::string& script, const std::string& marker = {}) {
    int frame = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (!marker.empty() && line.starts_with(marker)) break;
        if (line.starts_with("wait ")) frame += std::stoi(line.substr(5));
    }
    return frame;
}

// Times `count` frames of the tour, each one 40 ms step of the application
// plus the frame drawn by the renderer the shells use, and reports the
// median and 99th percentile, alone and as ratios to `copyMs`.
// `afterFrame`, outside the timing, looks at each frame.
inline void reportGameFrames(benchmark::State& state, ShellTour& tour, runtime::FrameRenderer& renderer,
                             runtime::BitmapData& frame, int count, double copyMs,
                             const std::function<void()>& afterFrame = {}) {
    // In the window the sound worker has made every sound before a game is
    // played (the splash alone outlasts it); the script runs faster than
    // that, so the timed frames wait for the worker rather than share the
    // processor with it.
    while (!runtime::AssetLibrary::builtIn().soundsPrepared())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::vector<double> times, updates;
    for (int i = 0; i < count; ++i) {
        auto start = FrameClock::now();
        updates.push_back(tour.frame());
        renderer.render(tour.stage(), frame.surface());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
        times.push_back(msSince(start));
        if (afterFrame) afterFrame();
    }
    state.counters["update_median_ms"] = percentile(updates, 0.5);
    const double median = percentile(times, 0.5), p99 = percentile(times, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["copy_ms"] = copyMs;
    state.counters["x_copy_median"] = median / copyMs;
    state.counters["x_copy_p99"] = p99 / copyMs;
}
