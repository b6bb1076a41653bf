// Frame cost of the flower grabber at 1920x1080 in mid-dunk: the committed
// round (tests/fixtures/replay/flower-grabber.txt, random seeded 1) is
// played on the manual clock until Bix is on his way down with a thrown
// flower still in the air; a petal and a leaf burst are then started where
// the game starts them. Each measured frame is one 40 ms step of the
// application (the chain's physics step, the tail drawing, the flowers, the
// throw, both bursts) plus the frame drawn by the renderer the shells use.
// Reports the median and 99th percentile and their ratio to the median of a
// bare 1920x1080x4 copy timed in the same run.
//   flower_grab_bench [benchmark flags]

#include "ShellTour.h"
#include "BareCopy.h"
#include "FrameTiming.h"

#include "app/view/flower_grab/BixController.h"
#include "app/view/flower_grab/FlowerGrabGameManager.h"
#include "app/view/flower_grab/FlowerGrabGameView.h"
#include "app/view/flower_grab/FlowerGrabLeafEmitter.h"
#include "app/view/flower_grab/FlowerGrabParticleEmitter.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/FrameRenderer.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 25;

std::string script() {
    std::ifstream in(BIXNUNA_SOURCE_DIR "/tests/fixtures/replay/flower-grabber.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<app::FlowerGrabGameView> findGameView(const runtime::DisplayObjectContainer& parent) {
    for (const auto& child : parent.children()) {
        if (auto view = std::dynamic_pointer_cast<app::FlowerGrabGameView>(child)) return view;
        if (const auto container = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child))
            if (auto view = findGameView(*container)) return view;
    }
    return nullptr;
}

runtime::ChildFactory image(const char* name) {
    return [name] { return runtime::AssetLibrary::builtIn().newDisplayObject(name); };
}

void MidDunkWithAThrowAndBothBursts(benchmark::State& state) {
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
        std::shared_ptr<app::FlowerGrabGameManager> game;
        auto midDunkWithAThrow = [&] {
            const auto view = findGameView(tour.stage());
            game = view ? view->gameManager : nullptr;
            return game && game->bixController->state() == app::BixController::STATE_DUNKING &&
                   game->bixController->counter() >= 5 && !game->flowersInFlight().empty();
        };
        tour.play(text, 1, 1 << 20, [&] { renderer.render(tour.stage(), frame.surface()); }, midDunkWithAThrow);
        if (!midDunkWithAThrow()) throw std::runtime_error("the script never throws a flower during a dunk");
        const auto& flower = *game->flowersInFlight().front();
        game->flowerParticlesEmitter->setParticleSkins(
            {image("FlowerParticle1_A"), image("FlowerParticle2_A"), image("FlowerParticle3_A")});
        game->flowerParticlesEmitter->setX(flower.x());
        game->flowerParticlesEmitter->setY(flower.y());
        game->flowerParticlesEmitter->start();
        game->handleBixOffScreen(200);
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

BENCHMARK(MidDunkWithAThrowAndBothBursts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
