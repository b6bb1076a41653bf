// Frame cost of the tea-time making scene at 1920x1080 at its busiest: the
// committed game (tests/fixtures/replay/teatime-table.txt, random seeded 1)
// is played on the manual clock up to its marked line, just after melon is
// let go on the sandwich while jam pours onto it: the pour, the shelf burst
// of the melon's pick-up, the melon's landing and the stack's wobble all run
// in the measured frames, each one 40 ms step of the application plus the
// frame drawn by the renderer the shells use. Reports the median and 99th
// percentile and their ratio to the median of a bare 1920x1080x4 copy timed
// in the same run.
//   making_bench [benchmark flags]

#include "BareCopy.h"
#include "GameFrames.h"

#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The rest of the pour: 2.5 s from the jam's drop, which was 14 frames earlier.
constexpr int kFrames = 48;

void PourBurstAndLanding(benchmark::State& state) {
    const double copyMs = bareCopyMedianMs(kWidth, kHeight);
    const auto text = replayScript("teatime-table.txt");
    const int marker = framesBefore(text, "# the busiest making frames");
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        tour.play(text, 1, marker, [&] { renderer.render(tour.stage(), frame.surface()); });
        reportGameFrames(state, tour, renderer, frame, kFrames, copyMs);
        state.counters["on_making_scene"] = tour.sceneID() == "TT_game_scene_making" ? 1 : 0;
    }
}

BENCHMARK(PourBurstAndLanding)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
