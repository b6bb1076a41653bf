#pragma once

#include <memory>

#include "app/view/flower_grab/FlowerGrabberCharacterController.h"

namespace runtime {
class DisplayObject;
class MovieClip;
}  // namespace runtime

namespace app {

// Nuna at the top of the flower grabber: her pose follows the top of the tail
// from the right bound (her first frame) to the left (her last), and her
// child "tailunravelclip" unrolls with the dunk (first frame rolled up, last
// fully out). Her child "target" marks the top of the tail and is hidden.
class NunaController : public FlowerGrabberCharacterController {
public:
    // Throws std::invalid_argument when Nuna's clip, "target" or
    // "tailunravelclip" is missing. Stops Nuna's clip.
    explicit NunaController(std::shared_ptr<runtime::MovieClip> nuna);

    // xProgress: 0 at the left bound, 1 at the right; tailProgress: 0 at rest,
    // 1 at the bottom of a dunk. Frames are rounded (halves up) and held to
    // the clips' frames.
    void updateBixPosition(double xProgress, double tailProgress);

    const std::shared_ptr<runtime::MovieClip>& nuna() const { return nuna_; }
    const std::shared_ptr<runtime::DisplayObject>& target() const { return target_; }
    const std::shared_ptr<runtime::MovieClip>& tailUnravelClip() const { return tail_; }

private:
    std::shared_ptr<runtime::MovieClip> nuna_;
    std::shared_ptr<runtime::DisplayObject> target_;
    std::shared_ptr<runtime::MovieClip> tail_;
};

}  // namespace app
