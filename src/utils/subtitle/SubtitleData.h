#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/xml/XmlElement.h"
#include "utils/subtitle/AudioSubtitleData.h"

namespace utils {

// Subtitle groups read from subtitle XML, one per run of `subtitle`
// elements of the same clip, stored under that clip's name.
class SubtitleData {
public:
    // Appends the groups of the element's `subtitle` children.
    void initialise(const runtime::XmlElement& xml);
    // The first group stored under `name`, or null.
    std::shared_ptr<AudioSubtitleData> getSubtitleData(const std::string& name) const;

    const std::vector<std::shared_ptr<AudioSubtitleData>>& subtitles() const { return subtitles_; }
    const std::vector<std::string>& subtitleNames() const { return subtitleNames_; }

    static constexpr double kCueFlushDelay = 2000;

private:
    void store(std::shared_ptr<AudioSubtitleData> group, const std::string& name);

    std::vector<std::shared_ptr<AudioSubtitleData>> subtitles_;
    std::vector<std::string> subtitleNames_;
};

}  // namespace utils
