#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// The always-on trace: diagnostics that no logging switch silences.
// Written to stderr unless a sink is installed.
class Trace {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Installs a sink and returns the previous one; an empty sink means stderr.
    static Sink setSink(Sink sink);
};

// Collects every trace line while it lives; restores the previous sink after.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;

private:
    std::vector<std::string> lines_;
    Trace::Sink previous_;
};

}  // namespace runtime
