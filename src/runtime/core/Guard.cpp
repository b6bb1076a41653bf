/*
 * Runs an action and turns an escaping exception into a trace line, a higher count and a false
 * result.
 */
#include "runtime/core/Guard.h"

#include <exception>
#include <string>

#include "runtime/core/Trace.h"

namespace runtime {

namespace {
uint64_t caught = 0;

void report(std::string_view where, std::string_view message) {
    // Counted before the line is built, so the count holds even if writing the trace fails.
    ++caught;
    std::string line = "Uncaught exception in ";
    line.append(where).append(": ").append(message);
    Trace::write(line);
}
}  // namespace

bool guarded(std::string_view where, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        report(where, e.what());
    } catch (...) {
        report(where, "unknown exception");
    }
    return false;
}

uint64_t uncaughtExceptionCount() { return caught; }

}  // namespace runtime
