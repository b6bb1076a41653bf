// Runs the application without a window on the manual clock and the virtual
// sound device, plays an input script and writes screenshots and timings.
//
//   bixnuna-headless [--size WxH] [--frames N] [--script FILE] [--timing FILE] [--seed N]
//
// The random source is seeded with N (1 unless given), so a script replays
// the same run every time.
//
// Exit status: 0 clean, 1 the application threw, 2 bad arguments or output,
// 3 an expect-scene check of the script failed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Launcher.h"
#include "app/main.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/shell/HeadlessRunner.h"
#include "runtime/web/FakeReachabilityMonitor.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr, "bixnuna-headless: %s\n", why);
    std::fprintf(stderr, "usage: bixnuna-headless [--size WxH] [--frames N] [--script FILE] [--timing FILE] [--seed N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    runtime::HeadlessRunner::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0)
                return usage("--size takes WIDTHxHEIGHT");
        } else if (arg == "--frames") {
            options.frames = std::atoi(value.c_str());
        } else if (arg == "--script") {
            std::ifstream file(value);
            if (!file) return usage(("cannot read " + value).c_str());
            std::stringstream text;
            text << file.rdbuf();
            try {
                options.script = runtime::InputScript::parse(text.str());
            } catch (const std::exception& e) {
                return usage(e.what());
            }
        } else if (arg == "--seed") {
            char* end = nullptr;
            options.seed = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || value[0] == '-') return usage("--seed takes a whole number");
        } else if (arg == "--timing") {
            options.timingLogPath = value;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    std::weak_ptr<app::main> application;
    options.showingScenes = [&application] {
        const auto alive = application.lock();
        return alive ? app::showingScenes(*alive) : std::vector<std::string>{};
    };
    runtime::FrameRenderer frames;
    runtime::HeadlessRunner runner(options, [&frames](const runtime::Stage& stage, cairo_surface_t* target) {
        frames.render(stage, target);
    });
    // No network here: the parents' page counts as offline.
    return runner.run([&application](runtime::MainLoop& loop, const runtime::IScreen& screen) {
        application = app::launch(loop, screen, std::make_shared<runtime::FakeReachabilityMonitor>());
    });
}
