#pragma once

#include <memory>

#include "app/view/musical_garden/components/drag_drop/DeviceDraggable.h"
#include "runtime/core/Signal.h"
#include "runtime/events/Event.h"

namespace runtime {
class MovieClip;
}

namespace app {

// The trowel in a hand. Let go while dragging it asks for a dig (digSignal)
// and is never dropped; digging, it steps its "anim" frames once per
// displayed frame and at the last one sends digAnimCompleteSignal and turns
// static. It stays held after refusing its drop, so unregistering it also
// takes it off the manager's held list.
class TrowelDraggable : public DeviceDraggable {
public:
    static constexpr int STATE_STATIC = 0;
    static constexpr int STATE_DRAGGING = 1;
    static constexpr int STATE_DIGGING = 2;

    TrowelDraggable(std::shared_ptr<runtime::MovieClip> clip, int touchPointID);
    ~TrowelDraggable() override;

    bool canDrop() override;
    void requestDig();
    void setPos(double x, double y) override;
    void setState(int state);
    int state() const { return state_; }
    void destroy() override;
    bool leavesHeldListWhenUnregistered() const override { return true; }

    runtime::Signal<> digSignal;
    runtime::Signal<> digAnimCompleteSignal;

private:
    void startDigStepping();
    void stopDigStepping();
    void stepDig(runtime::Event&);

    std::shared_ptr<runtime::MovieClip> movie_;
    int state_ = STATE_STATIC;
    bool stepping_ = false;
};

}  // namespace app
