#pragma once

#include <memory>

#include "app/view/scroller_game/collectables/Collectable.h"
#include "runtime/core/Signal.h"
#include "runtime/physics/PhysicsBody.h"

namespace app {

// A fruit in a tree. Bix's touch knocks it loose: its fruit art (the
// holder's child "collectableClip") moves into the level, its body turns
// dynamic and it is pushed forward and down by (50, 100) every frame while
// the game runs. Nuna's touch catches it (a burst of its kind, the art
// hidden, the body out of the space); falling below y = 500 of the level
// misses it (`caught` false). Either way it announces itself on
// `awaitingDesructionSignal` one frame later, for the controller to score
// and destroy it.
//
// The same body touching twice in a row counts once. Nuna touching a fruit
// still in its tree changes nothing.
class FlyingSquirrelCollectable : public Collectable {
public:
    static constexpr int STATE_STATIC = 0;
    static constexpr int STATE_DYNAMIC = 1;
    static constexpr int STATE_AWAITING_DESTROY = 2;
    static constexpr double MISSED_BELOW_Y = 500;
    static constexpr runtime::Point PUSH{50, 100};
    // Its frame work runs before the World's step: a catch in a step is
    // resolved on the next frame, and each push moves it in the same frame.
    static constexpr int FRAME_PRIORITY = 5;

    using ResolvedSignal = runtime::Signal<std::shared_ptr<FlyingSquirrelCollectable>>;

    FlyingSquirrelCollectable() { setClassName("FlyingSquirrelCollectable"); }

    bool caught = true;
    // Null once destroyed.
    std::shared_ptr<ResolvedSignal> awaitingDesructionSignal = std::make_shared<ResolvedSignal>();

    int state() const { return _state; }
    const std::shared_ptr<runtime::DisplayObject>& fallingClip() const { return fallingClip_; }

    void handleSensorContact(const runtime::PhysicsContact& contact) override;
    // Drops the notifier's listeners and the frame listening; again, nothing.
    void destroy() override;

protected:
    void onItemCollected() override {}

private:
    void knockLoose();
    void resolve();
    void onFrame(runtime::Event& event);

    int _state = STATE_STATIC;
    bool markedForDestruction_ = false;
    std::shared_ptr<runtime::DisplayObject> fallingClip_;
    runtime::PhysicsBody lastTouchedBy_;
};

}  // namespace app
