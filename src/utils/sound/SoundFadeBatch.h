#pragma once

#include <functional>
#include <vector>

#include "runtime/core/Signal.h"
#include "utils/sound/ISoundInstance.h"

namespace utils {

// Instances fading out together: each step lowers every instance's own
// volume by a fixed share of its starting volume; the last step stops them,
// runs the callback and sends `complete`.
class SoundFadeBatch {
public:
    using Callback = std::function<void()>;

    SoundFadeBatch(int clock, std::vector<SoundInstancePtr> batch, double fade, Callback callback);
    SoundFadeBatch(const SoundFadeBatch&) = delete;
    SoundFadeBatch& operator=(const SoundFadeBatch&) = delete;

    // One step.
    void update();
    // Stops every instance, runs the callback and sends `complete`: the end
    // of a batch, and all of a batch with fewer than one step.
    void finish();

    int fadeMsec() const { return fadeMsec_; }
    int clock() const { return clock_; }
    int totalIncs() const { return totalIncs_; }
    int currentIncs() const { return currentIncs_; }
    const std::vector<SoundInstancePtr>& soundBatch() const { return soundBatch_; }
    const std::vector<double>& volIncrements() const { return volIncrements_; }

    runtime::Signal<> complete;

private:
    int fadeMsec_;
    std::vector<SoundInstancePtr> soundBatch_;
    Callback callback_;
    int clock_;
    int totalIncs_;
    int currentIncs_ = 0;
    std::vector<double> volIncrements_;
    bool finished_ = false;
};

}  // namespace utils
