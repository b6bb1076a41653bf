// Render cost of a stand-in screen at 1920x1080 against the floor any
// software renderer pays: one bare full-frame copy of the same size.
//   render_bench [--write-png=frame.png] [benchmark flags]

#include "StandInScreen.h"

#include "runtime/render/PngWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void StandInFrame(benchmark::State& state) {
    StandInScreen screen(kWidth, kHeight);
    runtime::BitmapData frame(kWidth, kHeight, false, 0);
    for (auto _ : state) {
        runtime::Painter painter(frame.surface());
        screen.draw(painter);
        cairo_surface_flush(frame.surface());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
    }
}
BENCHMARK(StandInFrame)->Unit(benchmark::kMillisecond);

void BareFrameCopy(benchmark::State& state) {
    runtime::BitmapData source(kWidth, kHeight, false, 0x336699);
    runtime::BitmapData frame(kWidth, kHeight, false, 0);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(frame.surface());
        cairo_set_source_surface(cr, source.surface(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(frame.surface());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.surface()));
    }
}
BENCHMARK(BareFrameCopy)->Unit(benchmark::kMillisecond);

// Prints the usual table and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> milliseconds;
};

void writeFrame(const std::string& path) {
    StandInScreen screen(kWidth, kHeight);
    runtime::BitmapData frame(kWidth, kHeight, false, 0);
    runtime::Painter painter(frame.surface());
    screen.draw(painter);
    std::printf("%s %s\n", runtime::PngWriter::write(frame, path) ? "wrote" : "could not write",
                path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-png=", 12) == 0) {
            writeFrame(argv[i] + 12);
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
    auto frame = reporter.milliseconds.find("StandInFrame");
    auto copy = reporter.milliseconds.find("BareFrameCopy");
    if (frame != reporter.milliseconds.end() && copy != reporter.milliseconds.end() && copy->second > 0) {
        std::printf("stand-in frame: %.3f ms, bare frame copy: %.3f ms, ratio: %.1fx\n", frame->second,
                    copy->second, frame->second / copy->second);
    }
    return 0;
}
