#pragma once

#include <cstdint>

namespace runtime {

// Keeps frames on a fixed grid (40 ms at 25 frames per second). A frame that
// runs late is followed by the next free slot of the grid, so lateness never
// accumulates and no burst of catch-up frames follows a stall.
class FramePacer {
public:
    static constexpr int FRAMES_PER_SECOND = 25;
    static constexpr int64_t FRAME_MS = 1000 / FRAMES_PER_SECOND;

    explicit FramePacer(int64_t startMs, int64_t frameMs = FRAME_MS)
        : frameMs_(frameMs), next_(startMs) {}

    // True when a frame is due at `nowMs`; it then books the following slot.
    bool frameDue(int64_t nowMs);
    // How long to wait from `nowMs` until the next frame is due.
    int64_t msUntilNext(int64_t nowMs) const { return next_ > nowMs ? next_ - nowMs : 0; }
    int64_t nextFrameMs() const { return next_; }

private:
    int64_t frameMs_;
    int64_t next_;
};

}  // namespace runtime
