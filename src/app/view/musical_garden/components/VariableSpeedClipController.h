#pragma once

#include <memory>

namespace runtime {
class MovieClip;
}

namespace app {

// Steps a clip at a speed that can only go up: each update shows frame
// floor(current + speed), or frame 1 once that reaches the last frame, so
// a clip of N frames cycles through 1..N-1.
class VariableSpeedClipController {
public:
    VariableSpeedClipController(std::shared_ptr<runtime::MovieClip> clip, double speedStep);

    void update();
    void bumpSpeedUp() { speed_ += speedStep_; }
    void hide();
    void reset();

    double speed() const { return speed_; }

private:
    std::shared_ptr<runtime::MovieClip> clip_;
    double speed_ = 1;
    double speedStep_;
};

}  // namespace app
