// Plays seeded random input against the application on the manual clock and
// the virtual sound device, starting it again whenever it exits, and stops on
// the first fault it meets:
//
//   bixnuna-randomrun [--seed N] [--events N] [--minutes M] [--size WxH]
//                     [--frame-limit-ms MS] [--inject-self-freeing-view]
//
// It plays N actions (2000 unless given) or, with --minutes, as many as fit
// in M minutes. At the end it lists the scenes it reached.
//
// Exit status: 0 clean, 1 an exception reached the trace (or the application
// failed to start), 2 bad arguments, 4 a frame took longer than the limit,
// 5 memory grew across every one of the last hub visits; a sanitizer report
// ends it with the sanitizer's own status. Each failure writes a line with
// the seed, the frame and the input that led there; the same seed replays it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "RandomInput.h"
#include "SelfFreeingView.h"
#include "app/Launcher.h"
#include "app/main.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Guard.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/shell/HeadlessRunner.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/web/FakeReachabilityMonitor.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// The sanitizer's allocator (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define RANDOMRUN_SANITIZED 1
#else
#include <malloc.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    uint64_t seed = 1;
    uint64_t events = 2000;
    double minutes = 0;
    int width = 1280;
    int height = 800;
    int frameLimitMs = 3000;
    bool injectFault = false;
};

// Where the run is, for the line a failure writes (also from the watchdog
// and the sanitizer's death callback).
class Progress {
public:
    void at(uint64_t seed, int session, int frame, const std::string& action) {
        std::lock_guard lock(mutex_);
        seed_ = seed;
        session_ = session;
        frame_ = frame;
        action_ = action;
    }
    void fail(const std::string& what) const {
        std::lock_guard lock(mutex_);
        std::fprintf(stderr, "random run: seed %llu, start %d, frame %d, input: %s: %s\n",
                     static_cast<unsigned long long>(seed_), session_, frame_, action_.c_str(), what.c_str());
        std::fflush(stderr);
    }

private:
    mutable std::mutex mutex_;
    uint64_t seed_ = 0;
    int session_ = 0;
    int frame_ = 0;
    std::string action_;
};

Progress progress;

// Ends the process when a frame does not return within the limit.
class Watchdog {
public:
    explicit Watchdog(int limitMs) : limit_(limitMs), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void frameStarted() { started_ = Clock::now().time_since_epoch().count(); }
    void frameEnded() { started_ = 0; }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
            const auto started = started_.load();
            if (started == 0) continue;
            const auto took = Clock::now() - Clock::time_point(Clock::duration(started));
            if (took > limit_) {
                progress.fail("the frame did not return within " + std::to_string(limit_.count()) + " ms");
                std::_Exit(4);
            }
        }
    }

    std::chrono::milliseconds limit_;
    std::atomic<Clock::rep> started_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

size_t allocatedBytes() {
#ifdef RANDOMRUN_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The heap in use at each arrival on the hub; memory that grew on every one
// of the last VISITS arrivals, by STEP each at least and SLACK/2 over the later half of
// them, is taken for a leak (caches fill once, then stay).
class HubMemory {
public:
    static constexpr size_t VISITS = 10;
    static constexpr size_t SLACK = 4 << 20;
    static constexpr size_t STEP = 64 << 10;  // the least growth of each visit

    // Whether memory keeps growing.
    bool arrived() {
        samples_.push_back(allocatedBytes());
        if (samples_.size() > VISITS + 1) samples_.erase(samples_.begin());
        if (samples_.size() <= VISITS) return false;
        for (size_t i = 1; i < samples_.size(); ++i)
            if (samples_[i] < samples_[i - 1] + STEP) return false;
        // Caches filling on the first visits of the games grow fast, then
        // stop: a leak goes on growing over the later visits too.
        return samples_.back() - samples_[VISITS / 2] > SLACK / 2;
    }
    std::string figures() const {
        std::string text;
        for (const auto bytes : samples_) text += (text.empty() ? "" : ", ") + std::to_string(bytes / 1024) + " KiB";
        return text;
    }

private:
    std::vector<size_t> samples_;
};

int usage(const std::string& why) {
    std::fprintf(stderr, "bixnuna-randomrun: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: bixnuna-randomrun [--seed N] [--events N] [--minutes M] [--size WxH] "
                 "[--frame-limit-ms MS] [--inject-self-freeing-view]\n");
    return 2;
}

bool wholeNumber(const std::string& text, uint64_t& out) {
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && text[0] != '-';
}

std::optional<int> parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--inject-self-freeing-view") {
            settings.injectFault = true;
            continue;
        }
        if (i + 1 >= argc) return usage("missing value after " + arg);
        const std::string value = argv[++i];
        uint64_t number = 0;
        if (arg == "--seed") {
            if (!wholeNumber(value, settings.seed)) return usage("--seed takes a whole number");
        } else if (arg == "--events") {
            if (!wholeNumber(value, settings.events)) return usage("--events takes a whole number");
        } else if (arg == "--minutes") {
            settings.minutes = std::atof(value.c_str());
            if (settings.minutes <= 0) return usage("--minutes takes a positive number");
        } else if (arg == "--frame-limit-ms") {
            if (!wholeNumber(value, number) || number == 0) return usage("--frame-limit-ms takes a whole number");
            settings.frameLimitMs = static_cast<int>(number);
        } else if (arg == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &settings.width, &settings.height) != 2 || settings.width <= 0 ||
                settings.height <= 0)
                return usage("--size takes WIDTHxHEIGHT");
        } else {
            return usage("unknown option " + arg);
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (const auto bad = parse(argc, argv, settings)) return *bad;
#ifdef RANDOMRUN_SANITIZED
    __sanitizer_set_death_callback([] { progress.fail("the sanitizer stopped the run"); });
#endif
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double, std::ratio<60>>(settings.minutes));
    const auto finished = [&](uint64_t actions) {
        return settings.minutes > 0 ? Clock::now() >= deadline : actions >= settings.events;
    };

    randomrun::RandomInput input(settings.seed);
    Watchdog watchdog(settings.frameLimitMs);
    HubMemory hubMemory;
    std::map<std::string, uint64_t> framesOn;  // frames each scene was showing
    uint64_t totalFrames = 0;
    int status = 0;
    int session = 0;
    bool exited = true;  // the application asked to exit: start it again
    for (; exited && status == 0 && !finished(input.actions()); ++session) {
        exited = false;
        input.restart();
        std::weak_ptr<app::main> application;
        bool onHub = false;
        bool newScene = true;  // since the last arrival on the hub
        const auto caughtBefore = runtime::uncaughtExceptionCount();
        runtime::HeadlessRunner::Options options;
        options.width = settings.width;
        options.height = settings.height;
        options.frames = 1 << 30;
        // Each start of the application draws its own seed, so one run seed
        // replays the whole run.
        options.seed = settings.seed * 1000003 + session;
        options.renderEveryFrame = true;
        options.beforeFrame = [&](int frame, runtime::MainLoop& loop) {
            for (const auto& e : input.next(loop.stage())) loop.post(e);
            progress.at(settings.seed, session, frame, input.action());
            watchdog.frameStarted();
        };
        options.afterFrame = [&](int, runtime::MainLoop& loop) {
            watchdog.frameEnded();
            ++totalFrames;
            if (runtime::uncaughtExceptionCount() != caughtBefore) {
                progress.fail("an exception reached the trace");
                status = 1;
                return false;
            }
            const auto alive = application.lock();
            const auto scenes = alive ? app::showingScenes(*alive) : std::vector<std::string>{};
            for (const auto& id : scenes) newScene |= framesOn[id]++ == 0;
            const bool hub = std::find(scenes.begin(), scenes.end(), "hub_scene") != scenes.end();
            // A round that reached a scene for the first time filled caches:
            // only arrivals after rounds over known scenes are compared. The
            // shared sound cache fills on its worker from the start (every
            // sound, about 116 MiB) whatever the input: arrivals count once
            // it is full.
            const bool arrived = hub && !onHub;
            const bool soundsMade = runtime::AssetLibrary::builtIn().soundsPrepared();
            if (arrived && !std::exchange(newScene, false) && soundsMade && hubMemory.arrived()) {
                progress.fail("memory grew on every one of the last hub visits: " + hubMemory.figures());
                status = 5;
                return false;
            }
            onHub = hub;
            exited = loop.exitRequested();
            return !finished(input.actions());
        };
        runtime::FrameRenderer frames;
        runtime::HeadlessRunner runner(options, [&frames](const runtime::Stage& stage, cairo_surface_t* target) {
            frames.render(stage, target);
        });
        const int result = runner.run([&](runtime::MainLoop& loop, const runtime::IScreen& screen) {
            const auto started = app::launch(loop, screen, std::make_shared<runtime::FakeReachabilityMonitor>());
            application = started;
            if (settings.injectFault) randomrun::SelfFreeingView::placeOn(loop.stage());
        });
        if (status == 0 && result != 0) {
            progress.fail("the application failed to start or threw");
            status = 1;
        }
    }

    std::printf("random run: seed %llu: %llu actions, %llu frames, %d starts; scenes reached:\n",
                static_cast<unsigned long long>(settings.seed), static_cast<unsigned long long>(input.actions()),
                static_cast<unsigned long long>(totalFrames), session);
    for (const auto& [id, count] : framesOn)
        std::printf("  %s (%llu frames)\n", id.c_str(), static_cast<unsigned long long>(count));
    return status;
}
