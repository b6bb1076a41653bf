/*
 * Declares a sound factory whose picks depend on earlier picks, through the last index, a running
 * position and an optional shuffled order. Making an instance advances that state whether or not
 * the instance is ever played.
 */
#pragma once

#include <optional>
#include <vector>

#include "utils/sound/SoundFactory.h"

namespace utils {

// A factory that picks one of several sounds for each instance, by a
// selection mode, and draws each instance's volume multiplier from a range.
class CollectionSoundFactory : public SoundFactory {
public:
    static constexpr unsigned RANDOM = 0;
    static constexpr unsigned PSUEDO_RANDOM = 1;
    static constexpr unsigned SEQUENCE = 2;
    // Must stay the highest mode, since setSelectMode() turns anything above it into RANDOM.
    static constexpr unsigned SHUFFLED = 3;

    // Subtitle entries belong to sounds by position: entry 2 goes with sound 2. The default bounds
    // of 1 and 1 leave the multiplier fixed at 1.
    CollectionSoundFactory(std::string id, std::vector<runtime::Sound> sounds, double volmultmin = 1,
                           double volmultmax = 1, unsigned mode = RANDOM,
                           std::vector<std::shared_ptr<AudioSubtitleData>> subtitleData = {});

    SoundInstancePtr factorySoundInstance(double vol = 1, int loop = 0, double pan = 0, double offset = 0,
                                          Callback onstart = {}, Callback oncomplete = {},
                                          Callback onprogress = {}) override;

    // A mode above 3 becomes RANDOM.
    void setSelectMode(unsigned mode);
    int selectMode() const { return selectMode_; }
    int lastIndex() const { return lastIndex_; }
    int trueIndex() const { return trueIndex_; }
    const std::optional<std::vector<int>>& shuffledArray() const { return shuffledArray_; }
    const std::vector<runtime::Sound>& collection() const { return collection_; }
    double minMult() const { return minMult_; }
    double maxMult() const { return maxMult_; }

private:
    int pickIndex();
    int randomIndexBelow(int n) const;
    void makeShuffledOrder();

    std::vector<runtime::Sound> collection_;
    std::vector<std::shared_ptr<AudioSubtitleData>> collectionSubtitles_;
    double minMult_;
    double maxMult_;
    int selectMode_ = RANDOM;
    // -1 means nothing has been picked yet, so no real index counts as a repeat.
    int lastIndex_ = -1;
    int trueIndex_ = 0;
    // Stays empty until SHUFFLED is first needed.
    std::optional<std::vector<int>> shuffledArray_;
};

}  // namespace utils
