#pragma once

#include <memory>
#include <string>

#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/core/Signal.h"

namespace runtime {
class MovieClip;
}

namespace app {

// Shows a character's animations: the outer clip holds one labelled frame per
// animation with a nested "clip" on it, which update() steps one frame at a
// time. An N-frame animation shows frame 1 on setAnim, frames 2..N on the next
// N - 1 updates, and reports its end on the Nth; the character then holds its
// last frame. The owner decides when to call update(): the update flag is only
// kept for it.
class AbstractCharacterController : public cranix::IUpdatable, public cranix::IDestroyable {
public:
    static constexpr const char* BIXNUNA_CHAR_ANIM_IDLE = "idle";
    static constexpr const char* NESTED_CLIP_NAME = "clip";

    AbstractCharacterController(std::shared_ptr<runtime::MovieClip> skin, std::string ref);
    AbstractCharacterController(const AbstractCharacterController&) = delete;
    AbstractCharacterController& operator=(const AbstractCharacterController&) = delete;

    const std::string ref;
    // Carries the controller whose animation ran out.
    std::shared_ptr<runtime::Signal<AbstractCharacterController*>> animCompleteSignal =
        std::make_shared<runtime::Signal<AbstractCharacterController*>>();

    // Shows the label's frame and holds its nested clip on frame 1; the label
    // already shown restarts the same nested clip.
    void setAnim(const std::string& label);
    // The nested clip being stepped; null once it has run out.
    const std::shared_ptr<runtime::MovieClip>& currentAnim() const { return currentAnim_; }

    void update() override;
    void enableUpdate() override { updateEnabled_ = true; }
    void disableUpdate() override { updateEnabled_ = false; }
    bool updateEnabled() const override { return updateEnabled_; }
    void destroy() override;

protected:
    void onAnimComplete();
    void doIdle() { setAnim(BIXNUNA_CHAR_ANIM_IDLE); }
    const std::shared_ptr<runtime::MovieClip>& skin() const { return skin_; }

private:
    std::shared_ptr<runtime::MovieClip> skin_;
    std::shared_ptr<runtime::MovieClip> currentAnim_;
    bool updateEnabled_ = false;
};

}  // namespace app
