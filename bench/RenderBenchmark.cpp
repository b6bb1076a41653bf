// Render cost of a stand-in screen (a display tree drawn by the tree
// renderer, clearing included) at 1920x1080 against the floor any
// software renderer pays: one bare full-frame copy of the same size; and
// the frame renderer's cost with 100, 1,000 and 10,000 static shapes and
// one moving shape.
//   render_bench [--write-png=frame.png] [benchmark flags]

#include "BareCopy.h"
#include "StandInScreen.h"

#include "runtime/display/Shape.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/render/PngWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
