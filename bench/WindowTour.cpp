// The application in a real window, toured by a committed input script
// (the headless runner's format, device pixels of a 1920x1080 window; by
// default the shell tour: the splash, the title, the parents' gate and
// area, the hub and each game's start, play-mode, titles and intro
// screens). The random source is seeded with 1, as the headless runner's,
// so the script answers the same gate question. The script's mouse, finger
// and key input is handed to the window as SDL events at the script's
// frames, and its expect-scene checks are made as the headless runner
// makes them. Each frame's update, render and present are timed, and when
// each began: the tour fails when a frame began later than its 40 ms slot
// plus --slack ms for the system's timer after the one before (which then
// overran its slot), or when a scene check fails. The parents' area shows
// its own screen without the web page unless --web-views is given (the web
// engine's start and page loads are its own work, not the application's).
//   xvfb-run -s "-screen 0 1920x1080x24" window_tour [--script=FILE] [--slack=MS] [--web-views]

#include "FrameTiming.h"

#include "app/Launcher.h"
#include "runtime/core/Context.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/shell/DesktopShell.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/shell/KeyCodes.h"
#include "runtime/web/FakeReachabilityMonitor.h"
#include "runtime/web/IWebView.h"

#include <SDL.h>

#include <algorithm>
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

// What a script does at each of its frames: SDL events to deliver before
// the frame, scenes to find on show after it. Shots are left out.
struct Tour {
    std::map<int, std::vector<SDL_Event>> events;
    std::map<int, std::vector<std::string>> scenes;
    int length = 0;
};

// The SDL key for an application key code: letters, digits, Space and the
// like are the same; the device's back key is Escape on a desktop.
SDL_Keycode sdlKey(int code) {
    if (code == runtime::KeyCode::BACK) return SDLK_ESCAPE;
    return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
}

Tour tourOf(std::istream& script) {
    Tour tour;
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
        tour.events[frame].push_back(e);
    };
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string command, word;
        double x = 0, y = 0;
        int n = 0;
        words >> command;
        if (command == "wait" && words >> n) {
            frame += n;
        } else if (command == "tap" && words >> x >> y) {
            mouse(SDL_MOUSEBUTTONDOWN, x, y), mouse(SDL_MOUSEBUTTONUP, x, y);
        } else if ((command == "down" || command == "move" || command == "up") && words >> x >> y) {
            mouse(command == "down" ? SDL_MOUSEBUTTONDOWN : command == "up" ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION, x, y);
        } else if (command == "touch" && words >> n >> word >> x >> y) {
            SDL_Event e{};
            e.type = word == "down" ? SDL_FINGERDOWN : word == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
            e.tfinger.fingerId = n;
            e.tfinger.x = float(x / kWidth), e.tfinger.y = float(y / kHeight);
            tour.events[frame].push_back(e);
        } else if (command == "key" && words >> n) {
            SDL_Event e{};
            e.key.keysym.sym = sdlKey(n);
            e.type = SDL_KEYDOWN;
            tour.events[frame].push_back(e);
            e.type = SDL_KEYUP;
            tour.events[frame].push_back(e);
        } else if (command == "expect-scene" && words >> word) {
            tour.scenes[frame].push_back(word);
        }
    }
    tour.length = frame + 1;
    return tour;
}

std::string joined(const std::vector<std::string>& scenes) {
    std::string text;
    for (const auto& scene : scenes) text += (text.empty() ? "" : " > ") + scene;
    return text;
}

// One frame as the tour saw it: when it began, what its parts took, and
// the innermost scene on show after it.
struct Frame {
    FrameClock::time_point start;
    runtime::DesktopShell::FrameCost cost;
    std::string scene;
    double ms() const { return cost.update + cost.render + cost.show + cost.present; }
};

double msBetween(FrameClock::time_point from, FrameClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void printCost(const Frame& f) {
    std::printf("update %.2f, render %.2f, %spresent %.2f ms", f.cost.update, f.cost.render,
                f.cost.show > 0 ? ("window shown " + std::to_string(f.cost.show) + ", ").c_str() : "", f.cost.present);
}

// For each stretch of frames with the same innermost scene: the frame that
// entered it and the stretch's longest frame.
void printScenes(const std::vector<Frame>& frames) {
    std::printf("scene: the entering frame (update / render / present ms), the stretch's longest frame\n");
    for (size_t i = 1, begin = 0; i <= frames.size(); ++i) {
        if (i < frames.size() && frames[i].scene == frames[begin].scene) continue;
        size_t longest = begin;
        for (size_t j = begin; j < i; ++j)
            if (frames[j].ms() > frames[longest].ms()) longest = j;
        const Frame& entry = frames[begin];
        std::printf("%-20s %5zu: %6.1f ms (%6.2f / %6.2f / %5.2f), %5zu: %6.1f ms\n", entry.scene.c_str(), begin,
                    entry.ms(), entry.cost.update, entry.cost.render, entry.cost.present, longest,
                    frames[longest].ms());
        begin = i;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = FrameClock::now();
    double slackMs = 10;
    bool webViews = false;
    std::string path = BIXNUNA_SOURCE_DIR "/tests/fixtures/replay/shell-tour.txt";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--slack=", 8) == 0) slackMs = std::stod(argv[i] + 8);
        if (std::strncmp(argv[i], "--script=", 9) == 0) path = argv[i] + 9;
        if (std::strcmp(argv[i], "--web-views") == 0) webViews = true;
    }
    std::ifstream script(path);
    if (!script) {
        std::fprintf(stderr, "window_tour: cannot read %s\n", path.c_str());
        return 1;
    }
    const Tour tour = tourOf(script);
    runtime::Context::current().setRandom(std::make_shared<runtime::SeededRandom>(1));

    runtime::SdlWindow::Options window;
    window.fullScreen = true;
    runtime::FrameRenderer renderer;
    runtime::DesktopShell shell(window, [&renderer](const runtime::Stage& stage, cairo_surface_t* target) {
        return renderer.render(stage, target);
    });
    std::weak_ptr<app::main> application;
    std::vector<Frame> frames;
    FrameClock::time_point shellReady{};
    double buildMs = 0;
    bool scenesFound = true;
    shell.observeFrames([&](const runtime::DesktopShell::FrameCost& cost) {
        const auto now = FrameClock::now();
        const int frame = int(frames.size());
        const auto alive = application.lock();
        const auto showing = alive ? app::showingScenes(*alive) : std::vector<std::string>{};
        // The first frame is drawn before the window appears; it begins
        // when the window is on the screen.
        const double visible = cost.show > 0 ? cost.present : cost.update + cost.render + cost.present;
        const auto start = now - std::chrono::duration_cast<FrameClock::duration>(
                                     std::chrono::duration<double, std::milli>(visible));
        frames.push_back({start, cost, showing.empty() ? "" : showing.back()});
        if (auto expected = tour.scenes.find(frame); expected != tour.scenes.end()) {
            for (const auto& scene : expected->second) {
                if (std::find(showing.begin(), showing.end(), scene) != showing.end()) continue;
                std::printf("frame %d: expected scene %s, found %s\n", frame, scene.c_str(), joined(showing).c_str());
                scenesFound = false;
            }
        }
        // The next frame's input, delivered before it runs.
        if (auto found = tour.events.find(frame + 1); found != tour.events.end())
            for (SDL_Event e : found->second) SDL_PushEvent(&e);
        if (frame + 1 == tour.length || !scenesFound) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    const int status = shell.run([&](runtime::MainLoop& loop, const runtime::IScreen& screen) {
        shellReady = FrameClock::now();
        const auto views = webViews ? shell.webViews() : std::make_shared<runtime::NoWebViewFactory>();
        application = app::launch(loop, screen,
                                  app::Outside{std::make_shared<runtime::FakeReachabilityMonitor>(), views, nullptr});
        buildMs = msSince(shellReady);
    });
    if (status != 0 || frames.size() < 2) return status != 0 ? status : 1;

    const Frame& first = frames[0];
    std::printf("start: the shell ready %.1f ms after the program started, the application built in %.1f ms, its "
                "first frame drawn in %.1f ms (update %.2f, render %.2f) before the window appeared; the window shown "
                "in %.1f ms, the frame on it %.1f ms later\n",
                msBetween(launched, shellReady), buildMs, first.cost.update + first.cost.render, first.cost.update,
                first.cost.render, first.cost.show, first.cost.present);
    // A frame missed its slot when the next one began late: the pacer
    // then skips the slots it overran.
    const double slot = runtime::FramePacer::FRAME_MS + slackMs;
    std::vector<double> intervals, costs;
    int missed = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        intervals.push_back(msBetween(frames[i - 1].start, frames[i].start));
        costs.push_back(frames[i].ms());
        if (intervals.back() <= slot) continue;
        ++missed;
        std::printf("late: frame %zu began %.1f ms after frame %zu, which took %.1f ms (", i, intervals.back(), i - 1,
                    frames[i - 1].ms());
        printCost(frames[i - 1]);
        std::printf(")\n");
    }
    printScenes(frames);
    std::printf("%zu frames: from the start of one to the next median %.1f ms, p99 %.1f ms, longest %.1f ms; "
                "a frame's update, render and present median %.2f ms, p99 %.2f ms, longest %.2f ms; "
                "%d frames began more than %.0f ms after the one before\n",
                frames.size(), percentile(intervals, 0.5), percentile(intervals, 0.99), percentile(intervals, 1),
                percentile(costs, 0.5), percentile(costs, 0.99), percentile(costs, 1), missed, slot);
    return missed == 0 && scenesFound ? 0 : 1;
}
