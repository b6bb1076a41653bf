#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "utils/log/TextForm.h"

namespace utils {

// The application's one logger: eight levels, a mask that mutes single
// levels, a switch that mutes everything and an optional time stamp. A line
// is the level's tag, the stamp and the arguments in their text form, joined
// by blanks; arguments are turned into text only when the line is written.
// Lines go to the always-on trace unless a sink is installed.
class Debug {
public:
    static constexpr int OUT = 1;
    static constexpr int HIGHLIGHT = 2;
    static constexpr int WARNING = 4;
    static constexpr int DEBUG = 8;
    static constexpr int ERROR = 16;
    static constexpr int FATAL = 32;
    static constexpr int INFO = 64;
    static constexpr int LOG = 128;

    using Sink = std::function<void(std::string_view line)>;

    Debug() = delete;

    template <class... Args>
    static void out(const Args&... args) { write(OUT, args...); }
    template <class... Args>
    static void highlight(const Args&... args) { write(HIGHLIGHT, args...); }
    template <class... Args>
    static void warning(const Args&... args) { write(WARNING, args...); }
    template <class... Args>
    static void debug(const Args&... args) { write(DEBUG, args...); }
    template <class... Args>
    static void error(const Args&... args) { write(ERROR, args...); }
    template <class... Args>
    static void fatal(const Args&... args) { write(FATAL, args...); }
    template <class... Args>
    static void info(const Args&... args) { write(INFO, args...); }
    template <class... Args>
    static void log(const Args&... args) { write(LOG, args...); }

    // Diagnostics that no switch of the logger silences: the arguments joined
    // by blanks, written to the always-on trace without tag or stamp.
    template <class... Args>
    static void trace(const Args&... args) { writeTrace(join(args...)); }

    // "@ <seconds> sec" and a tab, or "" while time stamps are off.
    static std::string getStamp();
    // The tag of a level constant, with its tabs.
    static std::string_view tag(int level);
    // Whether a line at `level` would be written now.
    static bool writes(int level);

    // How many error and fatal lines were asked for since the last reset,
    // written or not: a test asserts zero with the logger off.
    static int errorCount();

    static bool isVerbose();
    static void setIsVerbose(bool on);
    // Verbose, time-stamped, unfiltered, no sink, no errors counted: as a
    // new process starts.
    static void reset();
    static bool timeStamp();
    static void setTimeStamp(bool on);
    static int loggingFilter();
    static void setLoggingFilter(int mask);

    // Installs a sink and returns the previous one; an empty sink means the
    // always-on trace.
    static Sink setSink(Sink sink);

    template <class... Args>
    static std::string join(const Args&... args) {
        std::string text;
        bool leading = true;
        ((text += leading ? "" : " ", text += TextForm::of(args), leading = false), ...);
        return text;
    }

private:
    template <class... Args>
    static void write(int level, const Args&... args) {
        count(level);
        if (writes(level)) emit(level, join(args...));
    }
    static void count(int level);
    static void emit(int level, const std::string& text);
    static void writeTrace(const std::string& text);
};

}  // namespace utils
