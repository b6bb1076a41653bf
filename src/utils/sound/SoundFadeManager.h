#pragma once

#include <memory>
#include <vector>

#include "runtime/core/Timer.h"
#include "utils/sound/SoundFadeBatch.h"

namespace utils {

// The one fade clock: every tick steps each batch once, in push order; the
// clock runs only while a batch fades. A fade of less than one step ends at
// once, as a fade of 0 would.
class SoundFadeManager {
public:
    explicit SoundFadeManager(int clock = 30);
    SoundFadeManager(const SoundFadeManager&) = delete;
    SoundFadeManager& operator=(const SoundFadeManager&) = delete;

    void pushBatch(std::vector<SoundInstancePtr> batch, double fade, SoundFadeBatch::Callback oncallback = {});

    const runtime::Timer& timer() const { return timer_; }
    const std::vector<std::shared_ptr<SoundFadeBatch>>& batches() const { return batches_; }

private:
    void onTick();
    void onBatchComplete(SoundFadeBatch* batch);

    runtime::Timer timer_;
    std::vector<std::shared_ptr<SoundFadeBatch>> batches_;
};

}  // namespace utils
