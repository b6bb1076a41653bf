// Frame cost of one eating frame of the tea-time feeding scene at 1920x1080:
// the committed script (tests/fixtures/replay/teatime-feeding.txt, random
// seeded 1) is played to the making scene after the tap on Bix; a sandwich
// of twelve fillings (the longest meal) is saved in the game model as the
// making scene leaves it, and the feeding scene shows again. Once Bix has
// grabbed the sandwich, each measured frame is one 40 ms step (a bite of
// the mask, a crumb, Bix chewing and Nuna watching) plus the frame drawn by
// the renderer the shells use. Reports the median and 99th percentile and
// their ratio to the median of a bare 1920x1080x4 copy timed in the same run.
//   teatime_bench [benchmark flags]

#include "BareCopy.h"
#include "GameFrames.h"

#include "app/model/BixNunaConfig.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/teatime_table/TeaTimeTableViewFeeding.h"
#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/FeedingGameManager.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 40;
constexpr int kFillings = 12;
// The stack surface as the making scene shows it.
constexpr int kSandwichWidth = 280, kSandwichHeight = 160, kLayer = 10;

// Bread, the fillings in their colours and bread again, stacked up from the bottom.
std::shared_ptr<runtime::BitmapData> sandwich() {
    auto picture = std::make_shared<runtime::BitmapData>(kSandwichWidth, kSandwichHeight, true, 0);
    const uint32_t colours[] = {0x8BC34A, 0xFFEB3B, 0xE53935, 0x6D4C41, 0xFF8A65, 0xAED581};
    for (int layer = 0; layer < kFillings + 2; ++layer) {
        const bool bread = layer == 0 || layer == kFillings + 1;
        const uint32_t rgb = bread ? 0xE0A060 : colours[layer % std::size(colours)];
        picture->fillRect({20, double(kSandwichHeight - (layer + 1) * kLayer), kSandwichWidth - 40.0, kLayer},
                          0xFF000000 | rgb);
    }
    return picture;
}

std::vector<std::string> fillings() {
    const auto& sweet = app::TeatimeTableDefinitions::INGREDIENTS_SWEET;
    std::vector<std::string> used;
    for (int i = 0; i < kFillings; ++i) used.push_back(sweet[i % sweet.size()]);
    return used;
}

std::shared_ptr<app::TeatimeTableGameModel> model() {
    const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
    return std::dynamic_pointer_cast<app::TeatimeTableGameModel>(
        config->getGameModel(app::TeaTimeTableViewFeeding::GAME_ID));
}

void OneEatingFrame(benchmark::State& state) {
    const double copyMs = bareCopyMedianMs(kWidth, kHeight);
    const auto text = replayScript("teatime-feeding.txt");
    for (auto _ : state) {
        ShellTour tour(kWidth, kHeight);
        runtime::BitmapData frame(kWidth, kHeight, false, 0);
        runtime::FrameRenderer renderer;
        const auto draw = [&] { renderer.render(tour.stage(), frame.surface()); };
        tour.play(text, 1, framesBefore(text, "expect-scene TT_game_scene_making"), draw);
        for (int i = 0; i < 100 && tour.sceneID() != "TT_game_scene_making"; ++i) tour.frame();
        model()->saveSandwichData(sandwich(), kFillings + 2, std::make_shared<std::vector<std::string>>(fillings()));
        tour.gotoScene("TT_game_scene_feeding");
        const auto view = tour.shown<app::TeaTimeTableViewFeeding>();
        const auto manager = view ? view->manager() : nullptr;
        if (!manager) {
            state.SkipWithError("the feeding scene did not show its game");
            return;
        }
        for (int i = 0; i < 200 && manager->state() != app::FeedingGameManager::State::EATING; ++i) {
            tour.frame();
            draw();
        }
        reportGameFrames(state, tour, renderer, frame, kFrames, copyMs);
        state.counters["still_eating"] = manager->state() == app::FeedingGameManager::State::EATING;
    }
}

BENCHMARK(OneEatingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
