#include "runtime/shell/FramePacer.h"

namespace runtime {

bool FramePacer::frameDue(int64_t nowMs) {
    if (nowMs < next_) return false;
    // Skip the slots that went by while the frame ran late.
    int64_t missed = (nowMs - next_) / frameMs_;
    next_ += (missed + 1) * frameMs_;
    return true;
}

}  // namespace runtime
