/*
 * Checks which lines Debug writes, how they are laid out and what work is skipped for muted
 * levels. Settings and the error count are static; the fixture sets the former before each test,
 * and LogCapture both records lines and restores the settings when it goes. Time comes from a
 * manual clock, so the stamps are exact. Level methods end up in LogCapture, while the raw trace
 * ends up in the runtime's own TraceCapture.
 */
#include "utils/log/Debug.h"

#include <gtest/gtest.h>

#include "runtime/core/Context.h"
#include "runtime/core/Trace.h"
#include "utils/log/LogCapture.h"

namespace {

using utils::Debug;

class DebugTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so capture has already saved the earlier settings
    // by the time they are changed here.
    DebugTest() {
        Debug::setIsVerbose(true);
        Debug::setTimeStamp(true);
        Debug::setLoggingFilter(0);
        context.clock().set(1250);
    }

    runtime::ManualContext context;
    utils::LogCapture capture;
};

TEST_F(DebugTest, EachLevelWritesItsTagStampAndArguments) {
    struct Case {
        // The parameter types select the same two-argument form of each level method, which lets
        // one table hold them all.
        void (*call)(const char* const&, const char* const&);
        const char* line;
    };
    const Case cases[] = {
        {&Debug::out, "[OUT]\t\t @ 1.25 sec\t registered scene :: hub_scene"},
        {&Debug::highlight, "[HIGHLIGHT]\t @ 1.25 sec\t registered scene :: hub_scene"},
        {&Debug::warning, "[WARNING]\t @ 1.25 sec\t registered scene :: hub_scene"},
        {&Debug::debug, "[DEBUG]\t\t @ 1.25 sec\t registered scene :: hub_scene"},
        {&Debug::error, "[ERROR]\t\t @ 1.25 sec\t registered scene :: hub_scene"},
        {&Debug::fatal, "[FATAL]\t\t @ 1.25 sec\t registered scene :: hub_scene"},
        {&Debug::info, "[INFO]\t\t @ 1.25 sec\t registered scene :: hub_scene"},
        {&Debug::log, "[LOG]\t\t @ 1.25 sec\t registered scene :: hub_scene"},
    };
    for (const auto& c : cases) {
        capture.clear();
        c.call("registered scene ::", "hub_scene");
        EXPECT_EQ(capture.lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(DebugTest, LineWithoutArgumentsOrStamp) {
    Debug::log();
    Debug::setTimeStamp(false);
    Debug::warning("x");
    // One space precedes the stamp and another follows it. With no arguments the line ends in that
    // second space, and with no stamp the two meet before the x.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[LOG]\t\t @ 1.25 sec\t ", "[WARNING]\t  x"}));
    EXPECT_EQ(Debug::getStamp(), "");
}

TEST_F(DebugTest, StampIsSecondsInShortestForm) {
    // Milliseconds are divided by 1000 and trailing zeros dropped, so 1500 gives 1.5; 100000000
    // stays 100000 instead of turning to exponent form.
    const std::pair<int64_t, const char*> cases[] = {
        {1234, "@ 1.234 sec\t"}, {1500, "@ 1.5 sec\t"}, {2000, "@ 2 sec\t"},
        {40, "@ 0.04 sec\t"},    {0, "@ 0 sec\t"},      {100000000, "@ 100000 sec\t"},
    };
    for (const auto& [ms, stamp] : cases) {
        context.clock().set(ms);
        EXPECT_EQ(Debug::getStamp(), stamp);
    }
}

TEST_F(DebugTest, SwitchAndMaskMuteLevels) {
    struct Case {
        bool verbose;
        // Bits set here mute their levels: 4 | 16 leaves out WARNING and ERROR, and 0 mutes
        // nothing.
        int filter;
        std::vector<int> written;
    };
    // Listed in ascending bit order, since the written vectors are compared element by element.
    const std::vector<int> all = {Debug::OUT,   Debug::HIGHLIGHT, Debug::WARNING, Debug::DEBUG,
                                  Debug::ERROR, Debug::FATAL,     Debug::INFO,    Debug::LOG};
    const Case cases[] = {
        {true, 0, all},
        {false, 0, {}},
        {false, 255, {}},
        {true, 128, {1, 2, 4, 8, 16, 32, 64}},
        {true, 255, {}},
        {true, 4 | 16, {1, 2, 8, 32, 64, 128}},
    };
    for (const auto& c : cases) {
        Debug::setIsVerbose(c.verbose);
        Debug::setLoggingFilter(c.filter);
        std::vector<int> written;
        for (int level : all) {
            if (Debug::writes(level)) written.push_back(level);
        }
        EXPECT_EQ(written, c.written) << c.verbose << " " << c.filter;
    }
    Debug::setIsVerbose(false);
    Debug::setLoggingFilter(0);
    // The loop above only asked writes(); these calls prove that the level methods obey the same
    // answer.
    Debug::out(1);
    Debug::log(1);
    EXPECT_TRUE(capture.lines().empty());
}

struct Counted {
    std::string toString() const {
        ++*calls;
        return "counted";
    }
    // A pointer, because toString is const and the counted objects are temporaries, gone before
    // the count is read.
    int* calls;
};

TEST_F(DebugTest, ArgumentsBecomeTextOnlyWhenWritten) {
    int calls = 0;
    // Muting LOG alone means the log call must leave its argument unconverted, while debug
    // converts its own exactly once.
    Debug::setLoggingFilter(Debug::LOG);
    Debug::log(Counted{&calls});
    EXPECT_EQ(calls, 0);
    Debug::debug(Counted{&calls});
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugTest, RawTraceIgnoresTheSwitch) {
    runtime::TraceCapture trace;
    Debug::setIsVerbose(false);
    Debug::trace("registering scene: ", "hub", 2.5);
    // Raw trace adds no tag or stamp and joins arguments with a space, hence two spaces after the
    // colon.
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"registering scene:  hub 2.5"});
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(DebugTest, CountsErrorAndFatalLinesWrittenOrNot) {
    // The count is static and earlier tests may have raised it, so only the difference is
    // compared.
    const int before = Debug::errorCount();
    Debug::setIsVerbose(false);
    Debug::error("lost");
    Debug::setIsVerbose(true);
    Debug::fatal("lost too");
    Debug::warning("not counted");
    // One muted error plus one written fatal make 2; the warning adds nothing.
    EXPECT_EQ(Debug::errorCount() - before, 2);
    Debug::reset();
    EXPECT_EQ(Debug::errorCount(), 0);
}

TEST(LogCapture, RestoresTheSettings) {
    Debug::setIsVerbose(false);
    {
        utils::LogCapture capture;
        Debug::setIsVerbose(true);
        Debug::setTimeStamp(false);
        Debug::setLoggingFilter(3);
        // Filter 3 mutes only bits 1 and 2, so LOG, which is 128, still gets through.
        Debug::log("kept");
        EXPECT_TRUE(capture.contains("kept"));
    }
    // False was set before the capture was built, so leaving the block must undo the true set
    // inside it.
    EXPECT_FALSE(Debug::isVerbose());
    EXPECT_TRUE(Debug::timeStamp());
    EXPECT_EQ(Debug::loggingFilter(), 0);
    // No fixture restores this here, so it is switched back on by hand.
    Debug::setIsVerbose(true);
}

}  // namespace
