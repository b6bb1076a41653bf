// Frame cost of the bungee vine at 1920x1080 with both characters painting:
// the committed round (tests/fixtures/replay/bungee-vine-painting.txt,
// random seeded 1) is played on the manual clock up to the frame after
// Nuna's release, then each measured frame is one 40 ms step of the
// application (strokes, splatters, canvas refreshes, both ropes) plus the
// frame drawn by the renderer the shells use. Reports the median and 99th
// percentile and their ratio to the median of a bare 1920x1080x4 copy
// timed in the same run.
//   bungee_bench [benchmark flags]

#include "BareCopy.h"
#include "GameFrames.h"

#include <sstream>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 40;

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
    const double copyMs = bareCopyMedianMs(kWidth, kHeight);
    const auto text = replayScript("bungee-vine-painting.txt");
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        tour.play(text, 1, framesToBothPainting(text), [&] { renderer.render(tour.stage(), frame.surface()); });
        reportGameFrames(state, tour, renderer, frame, kFrames, copyMs);
    }
}

BENCHMARK(BothCharactersPainting)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
