/*
 * Holds the logger's switches, error count and sink, and writes finished lines. A logging call
 * first counts errors, then asks writes whether the level passes, and only then joins its
 * arguments and calls emit, which adds tag and stamp and picks the sink or the trace.
 */
#include "utils/log/Debug.h"

#include "runtime/core/Context.h"
#include "runtime/core/NumberFormat.h"
#include "runtime/core/Trace.h"

namespace utils {

namespace {

struct Settings {
    bool isVerbose = true;
    bool timeStamp = true;
    int loggingFilter = 0;
    int errorCount = 0;
    Debug::Sink sink;
};

// Created on first use, so logging also works from static initialisers elsewhere.
Settings& settings() {
    static Settings instance;
    return instance;
}

}  // namespace

void Debug::reset() { settings() = Settings{}; }

std::string Debug::getStamp() {
    if (!settings().timeStamp) return {};
    const auto ms = runtime::Context::current().clock().nowMs();
    return "@ " + runtime::formatNumber(static_cast<double>(ms) / 1000.0) + " sec\t";
}

std::string_view Debug::tag(int level) {
    switch (level) {
        case OUT: return "[OUT]\t\t";
        case HIGHLIGHT: return "[HIGHLIGHT]\t";
        case WARNING: return "[WARNING]\t";
        case DEBUG: return "[DEBUG]\t\t";
        case ERROR: return "[ERROR]\t\t";
        case FATAL: return "[FATAL]\t\t";
        case INFO: return "[INFO]\t\t";
        case LOG: return "[LOG]\t\t";
        // Only single levels have a tag; a combined value such as 3 gets none.
        default: return "";
    }
}

bool Debug::writes(int level) {
    // Set bits mute: a filter of 12 silences WARNING (4) and DEBUG (8).
    return settings().isVerbose && (settings().loggingFilter & level) == 0;
}

int Debug::errorCount() { return settings().errorCount; }

void Debug::count(int level) {
    if (level == ERROR || level == FATAL) ++settings().errorCount;
}

bool Debug::isVerbose() { return settings().isVerbose; }
void Debug::setIsVerbose(bool on) { settings().isVerbose = on; }
bool Debug::timeStamp() { return settings().timeStamp; }
void Debug::setTimeStamp(bool on) { settings().timeStamp = on; }
int Debug::loggingFilter() { return settings().loggingFilter; }
void Debug::setLoggingFilter(int mask) { settings().loggingFilter = mask; }

Debug::Sink Debug::setSink(Sink sink) {
    Sink previous = std::move(settings().sink);
    settings().sink = std::move(sink);
    return previous;
}

void Debug::emit(int level, const std::string& text) {
    std::string line(tag(level));
    // Both blanks are added even when the stamp is empty, so tag and text are then two blanks
    // apart.
    line.append(" ").append(getStamp()).append(" ").append(text);
    if (const auto& sink = settings().sink) {
        sink(line);
    } else {
        runtime::Trace::write(line);
    }
}

// Goes past the sink as well as the switches.
void Debug::writeTrace(const std::string& text) { runtime::Trace::write(text); }

}  // namespace utils
