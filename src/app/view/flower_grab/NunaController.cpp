/*
 * Turns two progress values into frames of two clips, the pose and the tail, once the constructor
 * has made sure that the children it needs exist.
 */
#include "app/view/flower_grab/NunaController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/display/MovieClip.h"

namespace app {

namespace {

int roundHalfUp(double value) { return int(std::floor(value + 0.5)); }

// A clip that reports no frames would give std::clamp an upper bound below its lower one, which is
// undefined, hence the inner max.
int clampFrame(int frame, const runtime::MovieClip& clip) { return std::clamp(frame, 1, std::max(1, clip.totalFrames())); }

template <class T>
std::shared_ptr<T> requireChild(const runtime::MovieClip& parent, const char* name) {
    auto found = std::dynamic_pointer_cast<T>(parent.getChildByName(name));
    if (!found) throw std::invalid_argument(std::string("NunaController: Nuna's clip has no \"") + name + "\"");
    return found;
}

}  // namespace

NunaController::NunaController(std::shared_ptr<runtime::MovieClip> nuna) : nuna_(std::move(nuna)) {
    if (!nuna_) throw std::invalid_argument("NunaController: no clip \"nuna\"");
    target_ = requireChild<runtime::DisplayObject>(*nuna_, "target");
    tail_ = requireChild<runtime::MovieClip>(*nuna_, "tailunravelclip");
    target_->setVisible(false);
    nuna_->stop();
}

void NunaController::updateBixPosition(double xProgress, double tailProgress) {
    tail_->gotoAndStop(clampFrame(roundHalfUp(tailProgress * tail_->totalFrames()), *tail_));
    const int frames = nuna_->totalFrames();
    // Counted back from the last frame: with 20 frames, 0.25 gives 20 - 5 = 15, and 1 gives 0,
    // which is held to frame 1.
    nuna_->gotoAndStop(clampFrame(frames - roundHalfUp(xProgress * frames), *nuna_));
}

}  // namespace app
