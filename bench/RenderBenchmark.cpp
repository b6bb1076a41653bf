// Render cost of a stand-in screen (a display tree drawn by the tree
// renderer, clearing included) at 1920x1080 against the floor any
// software renderer pays: one bare full-frame copy of the same size; and
// the frame renderer's cost with 100, 1,000 and 10,000 static shapes and
// one moving shape; and frames of faded groups like the shell's: a pulsing
// ring over a disc in a faded group, and fading, scaling hearts.
//   render_bench [--write-png=frame.png] [benchmark flags]

#include "BareCopy.h"
#include "StandInScreen.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/render/PngWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void runFrames(benchmark::State& state, bool cached) {
    StandInScreen screen(kWidth, kHeight, cached);
    runtime::BitmapData frame(kWidth, kHeight, false, 0);
    for (auto _ : state) {
        screen.draw(frame.surface());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
    }
}
void StandInFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(StandInFrame)->Unit(benchmark::kMillisecond);

// The same frame with unchanging content drawn from raster caches.
void StandInFrameCached(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(StandInFrameCached)->Unit(benchmark::kMillisecond);

// Frames of a stage holding N small static shapes and one moving shape, as
// the shells draw them: the cost should follow what changed, not N. The
// shapes the moving one passes over are drawn again each frame, more of
// them the more shapes there are; `clearPath` keeps its path free of them,
// leaving only the cost of what is not drawn.
void runStaticShapesOneMoving(benchmark::State& state, bool clearPath) {
    runtime::Stage stage(kWidth, kHeight);
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < state.range(0); ++i) {
        auto shape = std::make_shared<runtime::Shape>();
        shape->graphics().beginFill(0x204080 + next() % 0x8000, 0.8);
        shape->graphics().drawCircle(0, 0, 6 + next() % 10);
        shape->setX(next() % kWidth);
        int y = int(next() % kHeight);
        if (clearPath && y > 460 && y < 580) y = y < 520 ? y - 120 : y + 120;
        shape->setY(y);
        stage.addChild(shape);
    }
    auto mover = std::make_shared<runtime::Shape>();
    mover->graphics().beginFill(0xFF8000);
    mover->graphics().drawRect(0, 0, 40, 40);
    stage.addChild(mover);
    runtime::BitmapData frame(kWidth, kHeight, false, 0);
    runtime::FrameRenderer renderer;
    renderer.render(stage, frame.surface());
    int step = 0;
    for (auto _ : state) {
        mover->setX(100 + (++step % 200) * 7);
        mover->setY(500);
        renderer.render(stage, frame.surface());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
    }
}
void StaticShapesOneMoving(benchmark::State& state) { runStaticShapesOneMoving(state, false); }
BENCHMARK(StaticShapesOneMoving)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
void StaticShapesOneMovingClearPath(benchmark::State& state) { runStaticShapesOneMoving(state, true); }
BENCHMARK(StaticShapesOneMovingClearPath)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A 720x405 stage on the 1920x1080 frame over an opaque backdrop, as the shells draw it.
struct FadedStage {
    runtime::Stage stage{720, 405};
    runtime::BitmapData frame{kWidth, kHeight, false, 0};
    runtime::FrameRenderer renderer;

    FadedStage() {
        auto sky = std::make_shared<runtime::Shape>();
        sky->graphics().beginFill(0x81D4FA);
        sky->graphics().drawRect(0, 0, 720, 405);
        stage.addChild(sky);
    }
    void render() {
        renderer.render(stage, frame.surface());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
    }
};

std::shared_ptr<runtime::Sprite> inSprite(std::shared_ptr<runtime::Shape> shape) {
    auto sprite = std::make_shared<runtime::Sprite>();
    sprite->addChild(std::move(shape));
    return sprite;
}

// A group at 0.35 holding a white disc and a white ring that grows and fades
// in a 40-frame loop.
void FadedPulse(benchmark::State& state) {
    FadedStage scene;
    auto disc = std::make_shared<runtime::Shape>();
    disc->graphics().beginFill(0xFFFFFF);
    disc->graphics().drawCircle(0, 0, 62);
    auto line = std::make_shared<runtime::Shape>();
    line->graphics().lineStyle(8, 0xFFFFFF);
    line->graphics().drawCircle(0, 0, 62);
    auto ring = inSprite(line);
    auto pulse = std::make_shared<runtime::Sprite>();
    pulse->addChild(disc);
    pulse->addChild(ring);
    pulse->setX(360);
    pulse->setY(256);
    pulse->setAlpha(0.35);
    scene.stage.addChild(pulse);
    int step = 0;
    for (auto _ : state) {
        double t = (step++ % 40) / 39.0;
        ring->setScaleX(1 + 0.35 * t);
        ring->setScaleY(1 + 0.35 * t);
        ring->setAlpha(0.7 * (1 - t));
        scene.render();
    }
}
BENCHMARK(FadedPulse)->Unit(benchmark::kMillisecond);

// Four hearts (a filled, outlined path and a translucent highlight) rising,
// growing and fading in a 30-frame loop.
void FadingHearts(benchmark::State& state) {
    FadedStage scene;
    std::vector<std::shared_ptr<runtime::Sprite>> hearts;
    for (int i = 0; i < 4; ++i) {
        auto shape = std::make_shared<runtime::Shape>();
        auto& g = shape->graphics();
        g.lineStyle(3, 0xFFFFFF);
        g.beginFill(0xEF5350);
        g.moveTo(0, -8);
        g.cubicCurveTo(-6, -20, -26, -14, -22, 2);
        g.cubicCurveTo(-18, 14, -6, 18, 0, 26);
        g.cubicCurveTo(6, 18, 18, 14, 22, 2);
        g.cubicCurveTo(26, -14, 6, -20, 0, -8);
        g.endFill();
        g.lineStyle();
        g.beginFill(0xFFFFFF, 0.55);
        g.drawEllipse(-15, -8, 10, 7);
        g.endFill();
        hearts.push_back(inSprite(shape));
        scene.stage.addChild(hearts.back());
    }
    int step = 0;
    for (auto _ : state) {
        double t = (step++ % 30) / 29.0;
        for (size_t i = 0; i < hearts.size(); ++i) {
            hearts[i]->setX(290 + 45 * double(i) + 10 * t);
            hearts[i]->setY(230 - 80 * t);
            hearts[i]->setScaleX(0.5 + 0.2 * double(i) + 0.3 * t);
            hearts[i]->setScaleY(0.5 + 0.2 * double(i) + 0.3 * t);
            hearts[i]->setAlpha(1 - 0.9 * t);
        }
        scene.render();
    }
}
BENCHMARK(FadingHearts)->Unit(benchmark::kMillisecond);

void BareFrameCopy(benchmark::State& state) {
    runtime::BitmapData source(kWidth, kHeight, false, 0x336699);
    runtime::BitmapData frame(kWidth, kHeight, false, 0);
    for (auto _ : state) {
        copyFrame(source, frame);
    }
}
BENCHMARK(BareFrameCopy)->Unit(benchmark::kMillisecond);

// Prints the usual table and remembers each benchmark's time per iteration
// (the median when repetitions are asked for).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !medians.count(run.run_name.function_name))) {
                milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
            if (median) medians.insert(run.run_name.function_name);
        }
    }
    std::map<std::string, double> milliseconds;

private:
    std::set<std::string> medians;
};

// Writes the frame drawn afresh and as the cached screen shows it from its
// second frame on, and how far apart the two are.
void writeFrames(const std::string& path) {
    runtime::BitmapData fresh(kWidth, kHeight, false, 0), cached(kWidth, kHeight, false, 0);
    StandInScreen freshScreen(kWidth, kHeight, false), cachedScreen(kWidth, kHeight, true);
    freshScreen.draw(fresh.surface());
    cachedScreen.draw(cached.surface());
    cachedScreen.draw(cached.surface());
    int worst = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint32_t a = fresh.getPixel32(x, y), b = cached.getPixel32(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            }
        }
    }
    bool written =
        runtime::PngWriter::write(fresh, path) && runtime::PngWriter::write(cached, path + ".cached.png");
    std::printf("%s %s and %s.cached.png; largest channel difference: %d\n",
                written ? "wrote" : "could not write", path.c_str(), path.c_str(), worst);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-png=", 12) == 0) {
            writeFrames(argv[i] + 12);
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto copy = reporter.milliseconds.find("BareFrameCopy");
    if (copy == reporter.milliseconds.end() || copy->second <= 0) return 0;
    std::printf("bare frame copy: %.3f ms per frame\n", copy->second);
    for (const char* name : {"StandInFrame", "StandInFrameCached"}) {
        auto frame = reporter.milliseconds.find(name);
        if (frame == reporter.milliseconds.end()) continue;
        std::printf("%s: %.3f ms per frame, ratio to the bare copy: %.1fx\n", name, frame->second,
                    frame->second / copy->second);
    }
    return 0;
}
