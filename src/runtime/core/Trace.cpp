/*
 * Sends each line to the installed sink, or to stderr when the sink is empty. A capture installs a
 * sink that copies lines into its own vector, then puts the earlier sink back.
 */
#include "runtime/core/Trace.h"

#include <cstdio>

namespace runtime {

namespace {
Trace::Sink& currentSink() {
    static Trace::Sink sink;
    return sink;
}
}  // namespace

void Trace::write(std::string_view line) {
    if (auto& sink = currentSink()) {
        sink(line);
        return;
    }
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Trace::Sink Trace::setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

TraceCapture::TraceCapture() {
    previous_ = Trace::setSink([this](std::string_view line) { lines_.emplace_back(line); });
}

TraceCapture::~TraceCapture() { Trace::setSink(std::move(previous_)); }

bool TraceCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace runtime
