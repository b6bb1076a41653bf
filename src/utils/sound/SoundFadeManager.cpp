/*
 * Turns timer ticks into batch steps: pushBatch() stores a batch and starts the timer, onTick()
 * updates the stored batches, and a batch's complete signal leads to its removal in
 * onBatchComplete().
 */
#include "utils/sound/SoundFadeManager.h"

#include <algorithm>

namespace utils {

SoundFadeManager::SoundFadeManager(int clock) : timer_(clock) { timer_.tick.add(this, &SoundFadeManager::onTick); }

void SoundFadeManager::pushBatch(std::vector<SoundInstancePtr> batch, double fade, SoundFadeBatch::Callback oncallback) {
    auto fadeBatch = std::make_shared<SoundFadeBatch>(static_cast<int>(timer_.delay()), std::move(batch), fade,
                                                      std::move(oncallback));
    if (fadeBatch->totalIncs() < 1) {
        // The literal step rule would never end such a batch.
        fadeBatch->finish();
        return;
    }
    // The listener holds a raw pointer, because a shared one inside the batch's own signal would
    // keep the batch alive for good.
    SoundFadeBatch* raw = fadeBatch.get();
    fadeBatch->complete.add([this, raw] { onBatchComplete(raw); });
    batches_.push_back(std::move(fadeBatch));
    timer_.start();
}

void SoundFadeManager::onTick() {
    // A batch that finishes is erased from batches_ during this loop; the copy keeps the iteration
    // valid and the batch alive.
    const auto snapshot = batches_;
    for (const auto& batch : snapshot) batch->update();
}

void SoundFadeManager::onBatchComplete(SoundFadeBatch* batch) {
    auto it = std::find_if(batches_.begin(), batches_.end(), [batch](const auto& b) { return b.get() == batch; });
    if (it != batches_.end()) {
        (*it)->complete.removeAll();
        batches_.erase(it);
    }
    if (batches_.empty()) timer_.reset();
}

}  // namespace utils
