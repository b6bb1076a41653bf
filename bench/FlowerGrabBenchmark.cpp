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

#include "BareCopy.h"
#include "GameFrames.h"

#include "app/view/flower_grab/BixController.h"
#include "app/view/flower_grab/FlowerGrabGameManager.h"
#include "app/view/flower_grab/FlowerGrabGameView.h"
#include "app/view/flower_grab/FlowerGrabParticleEmitter.h"
#include "runtime/assets/AssetLibrary.h"

#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 25;

bool midDunkWithAThrow(const app::FlowerGrabGameManager* game) {
    return game && game->bixController->state() == app::BixController::STATE_DUNKING &&
           game->bixController->counter() >= 5 && !game->flowersInFlight().empty();
}

runtime::ChildFactory image(const char* name) {
    return [name] { return runtime::AssetLibrary::builtIn().newDisplayObject(name); };
}

void MidDunkWithAThrowAndBothBursts(benchmark::State& state) {
    const double copyMs = bareCopyMedianMs(kWidth, kHeight);
    const auto text = replayScript("flower-grabber.txt");
    // The first frame of the round that shows Bix dunking with a throw in the air.
    int target = 0;
    {
        ShellTour search(kWidth, kHeight);
        int played = 0;
        search.play(text, 1, framesBefore(text), [&] {
            ++played;
            const auto view = search.shown<app::FlowerGrabGameView>();
            if (!target && view && midDunkWithAThrow(view->gameManager.get())) target = played;
        });
    }
    if (!target) {
        state.SkipWithError("the script never throws a flower while Bix dunks");
        return;
    }
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        tour.play(text, 1, target, [&] { renderer.render(tour.stage(), frame.surface()); });
        const auto view = tour.shown<app::FlowerGrabGameView>();
        const auto game = view ? view->gameManager : nullptr;
        if (!midDunkWithAThrow(game.get())) {
            state.SkipWithError("the replay went another way");
            return;
        }
        const auto& flower = *game->flowersInFlight().front();
        game->flowerParticlesEmitter->setParticleSkins(
            {image("FlowerParticle1_A"), image("FlowerParticle2_A"), image("FlowerParticle3_A")});
        game->flowerParticlesEmitter->setX(flower.x());
        game->flowerParticlesEmitter->setY(flower.y());
        game->flowerParticlesEmitter->start();
        game->handleBixOffScreen(200);
        reportGameFrames(state, tour, renderer, frame, kFrames, copyMs);
    }
}

BENCHMARK(MidDunkWithAThrowAndBothBursts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
