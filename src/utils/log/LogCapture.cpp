#include "utils/log/LogCapture.h"

namespace utils {

LogCapture::LogCapture()
    : verbose_(Debug::isVerbose()), timeStamp_(Debug::timeStamp()), filter_(Debug::loggingFilter()) {
    previousSink_ = Debug::setSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Debug::setSink(std::move(previousSink_));
    Debug::setIsVerbose(verbose_);
    Debug::setTimeStamp(timeStamp_);
    Debug::setLoggingFilter(filter_);
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace utils
