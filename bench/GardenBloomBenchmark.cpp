// Frame cost of the musical garden's busiest moment at 1920x1080: the
// committed script (tests/fixtures/replay/musical-garden.txt, random seeded
// 1) is played into the garden; then every one of the ten holes is dug by
// a finger and planted by the mouse, and a tap on the music box ends the
// tune. From the first bloom on, each measured frame is one 40 ms step (ten
// flowers blooming, their bursts, the seed particles) plus the frame drawn
// by the renderer the shells use. Reports the median and 99th percentile,
// their ratio to the median of a bare 1920x1080x4 copy timed in the same
// run, and the most particles alive in one frame.
//   garden_bench [benchmark flags]

#include "BareCopy.h"
#include "GameFrames.h"

#include "app/view/musical_garden/MusicalGardenGameView.h"
#include "app/view/musical_garden/components/HoleDropTarget.h"
#include "app/view/musical_garden/components/MusicalGardenGameManager.h"
#include "app/view/musical_garden/components/SeedSpawner.h"
#include "app/view/musical_garden/components/SeedSpawnerManager.h"
#include "app/view/musical_garden/components/TrowelSpawner.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/BitmapRenderer.h"
#include "runtime/particles/Emitter.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 40;
constexpr int kSteps = 7;

runtime::Point centreOf(const runtime::DisplayObject& object, const runtime::Stage& stage) {
    const auto bounds = object.getBounds(&stage);
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

// A drag in device pixels, by a finger (id > 0) or the mouse (id 0), then a rest.
void drag(std::ostringstream& script, int id, runtime::Point from, runtime::Point to) {
    const std::string who = id > 0 ? "touch " + std::to_string(id) + " " : "";
    script << who << "down " << int(from.x) << ' ' << int(from.y) << "\nwait 1\n";
    for (int step = 1; step <= kSteps; ++step) {
        const double t = double(step) / kSteps;
        script << who << "move " << int(from.x + (to.x - from.x) * t) << ' ' << int(from.y + (to.y - from.y) * t)
               << "\nwait 1\n";
    }
    script << who << "up " << int(to.x) << ' ' << int(to.y) << "\nwait 20\n";
}

// Every hole dug and planted, the seeds taken from the sources in turn.
std::string plantEveryHole(const app::MusicalGardenGameManager& garden, const runtime::Stage& stage) {
    const auto trowel = centreOf(*garden.trowelSpawner(), stage);
    std::vector<runtime::Point> sources;
    for (const auto& source : garden.seedSpawners()->spawners()) sources.push_back(centreOf(*source, stage));
    std::ostringstream script;
    int finger = 1;
    size_t next = 0;
    for (const auto& hole : garden.holes()) {
        const auto spot = centreOf(*hole, stage);
        drag(script, finger++, trowel, spot);
        drag(script, 0, sources[next++ % sources.size()], spot);
    }
    return script.str();
}

void TenFlowersBlooming(benchmark::State& state) {
    const double copyMs = bareCopyMedianMs(kWidth, kHeight);
    const auto text = replayScript("musical-garden.txt");
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        const auto draw = [&] { renderer.render(tour.stage(), frame.surface()); };
        tour.play(text, 1, framesBefore(text, "# the first hole"), draw);
        const auto view = tour.shown<app::MusicalGardenGameView>();
        const auto garden = view ? view->gameManager() : nullptr;
        if (!garden) {
            state.SkipWithError("the garden did not show its game");
            return;
        }
        const auto planting = plantEveryHole(*garden, tour.stage());
        tour.play(planting, 1, framesBefore(planting), draw);
        const auto planted = garden->waitingToBloom().size();
        tour.play("tap 1598 528\n", 1, 1, draw);
        for (int i = 0; i < 100 && garden->waitingToBloom().size() == planted; ++i) {
            tour.frame();
            draw();
        }
        size_t mostParticles = 0;
        const auto countParticles = [&] {
            size_t alive = 0;
            for (const auto& emitter : garden->particleLayer()->emitters()) alive += emitter->particles().size();
            mostParticles = std::max(mostParticles, alive);
        };
        reportGameFrames(state, tour, renderer, frame, kFrames, copyMs, countParticles);
        state.counters["planted"] = double(planted);
        state.counters["most_particles"] = double(mostParticles);
    }
}

BENCHMARK(TenFlowersBlooming)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
