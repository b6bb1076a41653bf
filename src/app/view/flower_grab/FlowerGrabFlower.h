#pragma once

#include <memory>
#include <string>

#include "runtime/core/Signal.h"

namespace runtime {
class MovieClip;
}

namespace app {

// One flower of the patch. Its clip has a frame labelled "close_" and one
// labelled "open_" followed by each kind ("a", "b", "c"), each holding a
// nested animation "anim"; its base clip is the growth that plays before it
// opens. The owner steps both with update(), one frame at a time.
//
//   closed --open()--> growing --growth ends--> open (available)
//     ^                   |                        |
//     +------close()------+----------close()-------+
//
// A snap close shows the closed look at once and keeps the kind (a grabbed
// flower); an animated close plays the closing and clears the kind until
// the next opening draws a new one.
class FlowerGrabFlower {
public:
    static constexpr const char* NESTED_ANIM_NAME = "anim";

    // Throws std::invalid_argument without either clip. The base clip rests
    // on its first frame; a kind is drawn and the flower shows the end of its
    // closing.
    FlowerGrabFlower(std::shared_ptr<runtime::MovieClip> flowerClip, std::shared_ptr<runtime::MovieClip> baseClip);
    FlowerGrabFlower(const FlowerGrabFlower&) = delete;
    FlowerGrabFlower& operator=(const FlowerGrabFlower&) = delete;

    // Open and grabbable.
    bool available = false;
    // "a", "b" or "c"; empty after an animated close until the next opening.
    std::string currentFlowerRef;
    // The flower has opened.
    runtime::Signal<> flowerOpenSignal;

    // One step of the current animation and of the growth.
    void update();
    // Starts growing (again, with a new kind, if already growing); nothing
    // while available.
    void open();
    // Stops a growth; an available flower closes, at once with `snap`.
    void close(bool snap = false);

    const std::shared_ptr<runtime::MovieClip>& skin() const { return skin_; }
    const std::shared_ptr<runtime::MovieClip>& baseClip() const { return base_; }
    bool growing() const { return growth_ != nullptr; }
    // The nested animation being stepped, or null.
    const std::shared_ptr<runtime::MovieClip>& currentAnimation() const { return currentAnim_; }

private:
    void drawKind();
    // Shows the frame `prefix` + kind and takes its nested animation.
    void showAnimation(const std::string& prefix);
    void finishGrowth();

    std::shared_ptr<runtime::MovieClip> skin_;
    std::shared_ptr<runtime::MovieClip> base_;
    std::shared_ptr<runtime::MovieClip> currentAnim_;
    std::shared_ptr<runtime::MovieClip> growth_;
};

}  // namespace app
