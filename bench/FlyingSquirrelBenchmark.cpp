// Frame cost of the flying squirrel's busiest stretch at 1920x1080: the
// committed run (tests/fixtures/replay/flying-squirrel.txt, random seeded
// 1) is played to just before Nuna's third catch; the frames measured then
// hold the catch's fruit burst, Bix flying into the first bush and its
// leaves, both friends and every scenery layer scrolling. Each measured
// frame is one 40 ms step (physics, particles, camera and layers) plus the
// frame drawn by the renderer the shells use. Reports the median and 99th
// percentile, their ratio to the median of a bare 1920x1080x4 copy timed
// in the same run.
//   flying_squirrel_bench [benchmark flags]

#include "BareCopy.h"
#include "GameFrames.h"

#include "app/view/flying_squirrel/FlyingSquirrelGameController.h"
#include "app/view/flying_squirrel/FlyingSquirrelGameView.h"

#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The third catch comes at frame 295 of the run, the first bush at 337.
constexpr int kFramesBefore = 290;
constexpr int kFrames = 60;

void BurstLeavesAndEveryLayer(benchmark::State& state) {
    const double copyMs = bareCopyMedianMs(kWidth, kHeight);
    const auto text = replayScript("flying-squirrel.txt");
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        const auto draw = [&] { renderer.render(tour.stage(), frame.surface()); };
        tour.play(text, 1, kFramesBefore, draw);
        const auto view = tour.shown<app::FlyingSquirrelGameView>();
        if (!view || !view->controller()) {
            state.SkipWithError("the flying squirrel did not show its game");
            return;
        }
        reportGameFrames(state, tour, renderer, frame, kFrames, copyMs);
    }
}

BENCHMARK(BurstLeavesAndEveryLayer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
