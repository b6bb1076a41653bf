#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utils/log/Debug.h"

namespace utils {

// Collects every line the logger writes while it lives, then restores the
// previous sink and the logger's switches, stamp and mask as they were.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Debug::Sink previousSink_;
    bool verbose_;
    bool timeStamp_;
    int filter_;
};

}  // namespace utils
