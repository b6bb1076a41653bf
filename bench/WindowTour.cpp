// The application in a real window, toured by a committed input script
// (the headless runner's format, device pixels of a 1920x1080 window; by
// default the bungee vine round, which passes the splash, the title, the
// hub, a game's start screens and intro, the game and its results). The
// script's mouse, finger and key input is handed to the window as SDL
// events at the script's frames. Each frame is timed from one call of the
// renderer to the next (the frame's update and render, the previous
// frame's present, and the wait for the slot); the tour fails when a frame
// took longer than its 40 ms slot plus --slack ms for the system's timer.
//   xvfb-run -s "-screen 0 1920x1080x24" window_tour [--script=FILE] [--slack=MS]

#include "FrameTiming.h"

#include "app/Launcher.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/shell/DesktopShell.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/web/FakeReachabilityMonitor.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 1920, kHeight = 1080;

// The SDL events of each frame of a script; shots and scene checks are left out.
std::map<int, std::vector<SDL_Event>> eventsOf(std::istream& script, int& length) {
    std::map<int, std::vector<SDL_Event>> frames;
    int frame = 0;
    auto mouse = [&](uint32_t type, double x, double y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(x), e.motion.y = int(y), e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = int(x), e.button.y = int(y);
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        frames[frame].push_back(e);
    };
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string command, phase;
        double x = 0, y = 0;
        int n = 0;
        words >> command;
        if (command == "wait" && words >> n) {
            frame += n;
        } else if (command == "tap" && words >> x >> y) {
            mouse(SDL_MOUSEBUTTONDOWN, x, y), mouse(SDL_MOUSEBUTTONUP, x, y);
        } else if ((command == "down" || command == "move" || command == "up") && words >> x >> y) {
            mouse(command == "down" ? SDL_MOUSEBUTTONDOWN : command == "up" ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION, x, y);
        } else if (command == "touch" && words >> n >> phase >> x >> y) {
            SDL_Event e{};
            e.type = phase == "down" ? SDL_FINGERDOWN : phase == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
            e.tfinger.fingerId = n;
            e.tfinger.x = float(x / kWidth), e.tfinger.y = float(y / kHeight);
            frames[frame].push_back(e);
        } else if (command == "key" && words >> n) {
            SDL_Event e{};
            e.key.keysym.sym = n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n;
            e.type = SDL_KEYDOWN;
            frames[frame].push_back(e);
            e.type = SDL_KEYUP;
            frames[frame].push_back(e);
        }
    }
    length = frame + 1;
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    double slackMs = 10;
    std::string path = BIXNUNA_SOURCE_DIR "/tests/fixtures/replay/bungee-vine-painting.txt";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--slack=", 8) == 0) slackMs = std::stod(argv[i] + 8);
        if (std::strncmp(argv[i], "--script=", 9) == 0) path = argv[i] + 9;
    }
    std::ifstream script(path);
    if (!script) {
        std::fprintf(stderr, "window_tour: cannot read %s\n", path.c_str());
        return 1;
    }
    int length = 0;
    const auto events = eventsOf(script, length);

    runtime::SdlWindow::Options window;
    window.fullScreen = true;
    runtime::FrameRenderer frames;
    std::vector<double> intervals, renders;
    FrameClock::time_point last{};
    int frame = 0;
    runtime::DesktopShell shell(window, [&](const runtime::Stage& stage, cairo_surface_t* target) {
        const auto start = FrameClock::now();
        if (frame > 0) intervals.push_back(std::chrono::duration<double, std::milli>(start - last).count());
        last = start;
        auto region = frames.render(stage, target);
        renders.push_back(msSince(start));
        // The next frame's input, delivered before it runs.
        if (auto found = events.find(++frame); found != events.end())
            for (SDL_Event e : found->second) SDL_PushEvent(&e);
        if (frame == length) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return region;
    });
    const int status = shell.run([&](runtime::MainLoop& loop, const runtime::IScreen& screen) {
        app::launch(loop, screen,
                    app::Outside{std::make_shared<runtime::FakeReachabilityMonitor>(), shell.webViews(), nullptr});
    });
    if (status != 0 || intervals.empty()) return status != 0 ? status : 1;
    const double slot = runtime::FramePacer::FRAME_MS + slackMs;
    int missed = 0;
    for (size_t i = 0; i < intervals.size(); ++i) {
        if (intervals[i] <= slot) continue;
        ++missed;
        std::printf("frame %zu came %.1f ms after the one before (its render %.2f ms)\n", i + 1, intervals[i],
                    renders[i + 1]);
    }
    std::printf("%d frames: from one to the next median %.1f ms, p99 %.1f ms, longest %.1f ms; "
                "render median %.2f ms, p99 %.2f ms, longest %.2f ms; %d frames longer than %.0f ms\n",
                frame, percentile(intervals, 0.5), percentile(intervals, 0.99), percentile(intervals, 1),
                percentile(renders, 0.5), percentile(renders, 0.99), percentile(renders, 1), missed, slot);
    return missed == 0 ? 0 : 1;
}
