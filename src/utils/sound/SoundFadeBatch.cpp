/*
 * Works out each instance's volume step once, at construction; update() then subtracts it until
 * the step count is reached and hands over to finish().
 */
#include "utils/sound/SoundFadeBatch.h"

#include <algorithm>

namespace utils {

SoundFadeBatch::SoundFadeBatch(int clock, std::vector<SoundInstancePtr> batch, double fade, Callback callback)
    : fadeMsec_(static_cast<int>(fade * 1000)),
      soundBatch_(std::move(batch)),
      callback_(std::move(callback)),
      clock_(std::max(clock, 1)),
      totalIncs_(fadeMsec_ / clock_) {
    // A fade of 1 second on a clock of 30 gives 1000 / 30 = 33 steps, so a volume of 0.66 drops by
    // 0.02 each time.
    for (const auto& sound : soundBatch_) volIncrements_.push_back(totalIncs_ > 0 ? sound->volume() / totalIncs_ : 0);
}

void SoundFadeBatch::update() {
    if (finished_) return;
    ++currentIncs_;
    for (size_t i = 0; i < soundBatch_.size(); ++i) {
        const auto& sound = soundBatch_[i];
        sound->setVolume(std::max(0.0, sound->volume() - volIncrements_[i]));
    }
    if (currentIncs_ >= totalIncs_) finish();
}

void SoundFadeBatch::finish() {
    if (finished_) return;
    // Set before any callback runs, so a nested finish() or update() returns at once.
    finished_ = true;
    const auto sounds = soundBatch_;
    for (const auto& sound : sounds) sound->stop();
    if (callback_) {
        Callback callback = callback_;
        callback();
    }
    complete.dispatch();
}

}  // namespace utils
