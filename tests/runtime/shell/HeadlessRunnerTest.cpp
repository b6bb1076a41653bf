/*
 * A text script is parsed into timed input steps, and a windowless run plays them against a small
 * application built by a start callback. The options carry the script, frame count, seed, scene
 * query and timing path into the runner, which calls the callback with its main loop and then runs
 * frames. Results come back as an exit status, PNG shots, a CSV of frame times and trace lines.
 * The status is 0 after a full run, 1 when the application throws and 3 when a scene check fails.
 */
#include "runtime/shell/HeadlessRunner.h"

#include <cairo.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Context.h"
#include "runtime/display/Sprite.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/shell/InputScript.h"
#include "runtime/shell/MainLoop.h"

namespace {

using namespace runtime;
using Kind = InputEvent::Kind;

TEST(InputScript, CommandsBecomeTimedEvents) {
    auto script = InputScript::parse(
        "# a comment\n"
        "tap 10 20\n"
        "wait 3\n"
        "touch 7 down 1 2\n"
        "touch 8 down 3 4\n"
        "touch 7 up 1 2\n"
        "key 32\n"
        "shot out.png\n"
        "expect-scene hub_scene\n");
    const auto& steps = script.steps();
    // The comment line and the wait add no step, so nine script lines give seven steps. A wait
    // only moves the frame number that later steps get.
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].frame, 0);
    ASSERT_EQ(steps[0].events.size(), 5u);  // the pointer moves there, the button goes down and up as a touch
    EXPECT_EQ(steps[0].events[1].kind, Kind::PointerDown);
    EXPECT_EQ(steps[0].events[1].x, 10);
    EXPECT_EQ(steps[0].events[2].kind, Kind::TouchBegin);
    EXPECT_EQ(steps[1].frame, 3);
    ASSERT_EQ(steps[1].events.size(), 2u);  // the first finger also drives the pointer
    EXPECT_TRUE(steps[1].events[0].primary);
    EXPECT_EQ(steps[1].events[1].kind, Kind::PointerDown);
    ASSERT_EQ(steps[2].events.size(), 1u);
    EXPECT_FALSE(steps[2].events[0].primary);
    // The script's finger numbers 7 and 8 need not come through as they are. What matters is that
    // two fingers down together stay apart.
    EXPECT_NE(steps[2].events[0].touchId, steps[1].events[0].touchId);
    // Lifting the finger that drives the pointer also releases the pointer, and that release comes
    // last in the step.
    EXPECT_EQ(steps[3].events.back().kind, Kind::PointerUp);
    EXPECT_EQ(steps[4].events[0].keyCode, 32);
    EXPECT_EQ(steps[5].shotPath, "out.png");
    EXPECT_EQ(steps[6].frame, 3);
    EXPECT_EQ(steps[6].expectScene, "hub_scene");
    // The length counts frames from 0: the last steps sit on frame 3, so frames 0 to 3 make 4.
    EXPECT_EQ(script.length(), 4);
}

TEST(InputScript, BadLinesAreRejectedWithTheirNumber) {
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"wait 1\ntap 1\n", "line 2"},
        {"wait 1\njump 1 2\n", "line 2"},
        {"wait 1\nwait -1\n", "line 2"},
        {"wait 1\ntouch 1 hover 2 3\n", "line 2"},
        {"wait 1\nkey 32 33\n", "line 2"},
        {"wait 1\nexpect-scene\n", "line 2"},
        // The shot would already show the tap.
        {"shot a.png\nwait 1\nexpect-scene hub\ntap 1 2\n", "line 4"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::parse(c.script);
            // Reached when parse returned without throwing. The failure is not fatal, so the
            // remaining scripts are still tried.
            ADD_FAILURE() << "accepted " << c.script;
        } catch (const std::invalid_argument& e) {
            // The line number need only occur somewhere in the message. An exception of another
            // type is not caught here and fails the whole test.
            EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
        }
    }
}

class HeadlessRunnerTest : public ::testing::Test {
protected:
    // The process id and the test name keep runs that share the temporary directory from
    // overwriting each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("headless-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// The renderer here paints the frame number of taps into the corner pixel,
// so the screenshot shows that input reached the stage.
TEST_F(HeadlessRunnerTest, PlaysTheScriptWritesShotsAndTiming) {
    // The click handler writes this counter and the renderer reads it. Both hold it by reference,
    // so it must outlive the run.
    int clicks = 0;
    auto start = [&](MainLoop& loop, const IScreen&) {
        auto button = std::make_shared<Sprite>();
        button->graphics().beginFill(0x00FF00);
        button->graphics().drawRect(0, 0, 100, 100);
        button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
        loop.stage().addChild(button);
    };
    auto renderer = [&](const Stage&, cairo_surface_t* target) {
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, clicks > 0 ? 1 : 0, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    };
    HeadlessRunner::Options options;
    options.width = 64;
    options.height = 32;
    // The first shot falls on frame 0; after the wait, the tap and the second shot share frame 2.
    // A shot shows input from earlier lines of its own frame, which is why the second one must
    // come out red. No frame count is set, so the script's length decides how long the run is.
    options.script = InputScript::parse("shot " + (dir / "before.png").string() + "\nwait 2\ntap 5 5\nshot " +
                                        (dir / "after.png").string() + "\n");
    options.timingLogPath = (dir / "timing.csv").string();
    HeadlessRunner runner(options, renderer);
    EXPECT_EQ(runner.run(start), 0);
    EXPECT_EQ(clicks, 1);

    auto redAt = [](const std::filesystem::path& png) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
        EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
        // Cairo stores a colour pixel as a native 32-bit word with red in bits 16 to 23, so the
        // shift works on either byte order. The first word is the top left pixel, and it must be
        // read before the surface that owns the data is destroyed.
        uint32_t pixel = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
        cairo_surface_destroy(s);
        return (pixel >> 16) & 0xFF;
    };
    EXPECT_EQ(redAt(dir / "before.png"), 0u);
    EXPECT_EQ(redAt(dir / "after.png"), 255u);

    std::ifstream log(dir / "timing.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    // This has to be fatal, because the checks below index up to lines[3].
    ASSERT_EQ(lines.size(), 4u);  // the header and frames 0, 1 and 2
    EXPECT_EQ(lines[0], "frame,update_ms,render_ms");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The times after the frame number differ from run to run and are left alone.
    EXPECT_EQ(lines[3].rfind("2,", 0), 0u);
}

TEST_F(HeadlessRunnerTest, ExpectSceneChecksWhatTheApplicationShowsAfterTheFrame) {
    struct Case {
        const char* script;
        int status;
        int framesRun;
        const char* trace;
    };
    // In the first case the key on frame 1 brings up two scenes at once, and expecting either of
    // them passes; the run then goes on to the 5 frames set in the options, past the script's own
    // 2. In the second the check on frame 1 fails after frames 0 and 1 have run, hence 2.
    const Case cases[] = {
        {"expect-scene title\nwait 1\nkey 13\nexpect-scene game\nexpect-scene intro\n", 0, 5, ""},
        {"wait 1\nexpect-scene hub\n", 3, 2, "headless: frame 1: expected scene hub, found title"},
        // The check follows its frame's input.
        {"key 13\nexpect-scene title\n", 3, 1, "headless: frame 0: expected scene title, found game > intro"},
    };
    for (const auto& c : cases) {
        TraceCapture trace;
        std::vector<std::string> showing = {"title"};
        int framesRun = 0;
        auto start = [&](MainLoop& loop, const IScreen&) {
            loop.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { ++framesRun; });
            loop.keyNotified.add([&](int, bool down) {
                // The callback is told of releases as well, so the flag limits the change to the
                // press.
                if (down) showing = {"game", "intro"};
            });
        };
        HeadlessRunner::Options options;
        options.frames = 5;
        options.script = InputScript::parse(c.script);
        // The runner asks through this function at the moment of a check. It reads the variable by
        // reference and so sees what the key handler has just put there.
        options.showingScenes = [&] { return showing; };
        HeadlessRunner runner(options, [](const Stage&, cairo_surface_t*) {});
        EXPECT_EQ(runner.run(start), c.status) << c.script;
        EXPECT_EQ(framesRun, c.framesRun) << c.script;  // a failed check ends the run
        // A run that passes must not leave the failure message in the trace either.
        EXPECT_EQ(trace.contains("expected scene"), c.status != 0) << c.script;
        if (c.status != 0) {
            EXPECT_TRUE(trace.contains(c.trace)) << c.script;
        }
    }
}

TEST_F(HeadlessRunnerTest, TheSeedFixesTheRandomDraws) {
    // Draws three numbers inside the start callback of a new runner, which shows that the seed is
    // already in force before the first frame.
    auto drawsWith = [](uint64_t seed) {
        std::vector<double> draws;
        HeadlessRunner::Options options;
        options.seed = seed;
        options.frames = 1;
        HeadlessRunner runner(options, [](const Stage&, cairo_surface_t*) {});
        runner.run([&](MainLoop&, const IScreen&) {
            for (int i = 0; i < 3; ++i) draws.push_back(Context::current().random().next());
        });
        return draws;
    };
    SeededRandom seven(7);
    // A braced list evaluates its elements from left to right, so these are the generator's first,
    // second and third draws in that order. Plain function arguments would give no such guarantee.
    EXPECT_EQ(drawsWith(7), (std::vector<double>{seven.next(), seven.next(), seven.next()}));
    EXPECT_EQ(drawsWith(7), drawsWith(7));
    EXPECT_NE(drawsWith(7), drawsWith(8));
}

TEST_F(HeadlessRunnerTest, FailsWhenTheApplicationThrows) {
    auto start = [](MainLoop& loop, const IScreen&) {
        loop.stage().addEventListener(Event::ENTER_FRAME, [](Event&) { throw std::runtime_error("broken"); });
    };
    HeadlessRunner::Options options;
    options.frames = 2;
    HeadlessRunner runner(options, [](const Stage&, cairo_surface_t*) {});
    // The exception does not escape from run; it turns into the status.
    EXPECT_EQ(runner.run(start), 1);
}

TEST_F(HeadlessRunnerTest, StopsWhenTheApplicationCannotStart) {
    int frames = 0;
    auto start = [&](MainLoop& loop, const IScreen&) {
        // Registered before the throw on purpose: if a frame ran after the failed start, this
        // would count it.
        loop.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
        throw std::runtime_error("no configuration");
    };
    HeadlessRunner::Options options;
    options.frames = 5;
    HeadlessRunner runner(options, [](const Stage&, cairo_surface_t*) {});
    EXPECT_EQ(runner.run(start), 1);
    EXPECT_EQ(frames, 0);
}

}  // namespace
