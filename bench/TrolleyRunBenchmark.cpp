// Frame cost of the trolley run at 1920x1080 at its busiest: the committed
// run (tests/fixtures/replay/trolley-run.txt, random seeded 1) is played on
// the manual clock up to its first bush, so the trolley's trail and the
// bush's leaves are in the air over all three parallax layers; then each
// measured frame is one 40 ms step of the application (the physics step,
// the trolley, the camera, the layers, the particles) plus the frame drawn
// by the renderer the shells use. Reports the median and 99th percentile
// and their ratio to the median of a bare 1920x1080x4 copy timed in the
// same run.
//   trolley_bench [benchmark flags]

#include "BareCopy.h"
#include "GameFrames.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 40;

void TrolleyThroughABush(benchmark::State& state) {
    const double copyMs = bareCopyMedianMs(kWidth, kHeight);
    const auto text = replayScript("trolley-run.txt");
    // The bush is met a few frames before the run's screenshot of it.
    const int bush = framesBefore(text, "shot build/trolley-run-bush.png") - 4;
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        tour.play(text, 1, bush, [&] { renderer.render(tour.stage(), frame.surface()); });
        reportGameFrames(state, tour, renderer, frame, kFrames, copyMs);
    }
}

BENCHMARK(TrolleyThroughABush)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
