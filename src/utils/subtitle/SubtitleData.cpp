/*
 * Splits a flat run of subtitle elements into cue groups by clip name and finds them again by
 * linear search. Groups and names sit in two parallel vectors that grow together in store, so one
 * index serves both.
 */
#include "utils/subtitle/SubtitleData.h"

#include <cstdlib>

namespace utils {

namespace {

// An empty text, or one that does not start with a number, gives 0.
double seconds(const std::string& text) { return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr); }

}  // namespace

void SubtitleData::initialise(const runtime::XmlElement& xml) {
    auto group = std::make_shared<AudioSubtitleData>();
    std::string previousClip;
    bool first = true;
    for (const auto& element : xml.children("subtitle")) {
        const std::string clip = element.attribute("clip");
        // An element without a clip joins the group of the element after it.
        if (!first && clip != previousClip && !previousClip.empty()) {
            // Clips a, a, b, a make three groups; a lookup of a returns the first of them.
            store(group, previousClip);
            group = std::make_shared<AudioSubtitleData>();
        }
        // The attribute is in seconds, so "1.5" becomes a cue at 1500 ms.
        group->pushCue(std::make_shared<AudioSubtitleCue>(element.text(), seconds(element.attribute("time")) * 1000,
                                                          -1, kCueFlushDelay));
        previousClip = clip;
        first = false;
    }
    // The last run has no following element to close it.
    if (!group->cues().empty()) store(group, previousClip);
}

std::shared_ptr<AudioSubtitleData> SubtitleData::getSubtitleData(const std::string& name) const {
    for (size_t i = 0; i < subtitleNames_.size(); ++i)
        if (subtitleNames_[i] == name) return subtitles_[i];
    return nullptr;
}

void SubtitleData::store(std::shared_ptr<AudioSubtitleData> group, const std::string& name) {
    subtitles_.push_back(std::move(group));
    subtitleNames_.push_back(name);
}

}  // namespace utils
