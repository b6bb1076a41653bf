/*
 * Runs a trowel through dragging, digging and static. A refused drop only asks for a dig through
 * digSignal; digging starts when a caller sets that state. While it lasts, moves are ignored and a
 * frame listener advances the clip.
 */
#include "app/view/musical_garden/components/drag_drop/TrowelDraggable.h"

#include "runtime/display/MovieClip.h"

namespace app {

TrowelDraggable::TrowelDraggable(std::shared_ptr<runtime::MovieClip> clip, int touchPointID)
    : DeviceDraggable(clip, touchPointID), movie_(std::move(clip)) {
    setClassName("TrowelDraggable");
    setState(STATE_DRAGGING);
}

TrowelDraggable::~TrowelDraggable() { stopDigStepping(); }

bool TrowelDraggable::canDrop() {
    if (state_ == STATE_DRAGGING) requestDig();
    return false;
}

void TrowelDraggable::requestDig() { digSignal.dispatch(); }

void TrowelDraggable::setPos(double x, double y) {
    if (state_ != STATE_DIGGING) DeviceDraggable::setPos(x, y);
}

void TrowelDraggable::setState(int state) {
    state_ = state;
    switch (state) {
        case STATE_STATIC:
            movie_->gotoAndStop("static");
            stopDigStepping();
            break;
        case STATE_DRAGGING: movie_->gotoAndStop("dragging"); break;
        case STATE_DIGGING:
            movie_->gotoAndStop("anim");
            startDigStepping();
            break;
        default: break;
    }
}

void TrowelDraggable::startDigStepping() {
    // The flag keeps the listener from being added twice when digging is set again.
    if (stepping_) return;
    stepping_ = true;
    movie_->addEventListener(runtime::Event::ENTER_FRAME, this, &TrowelDraggable::stepDig);
}

void TrowelDraggable::stopDigStepping() {
    if (!stepping_) return;
    stepping_ = false;
    movie_->removeEventListener(runtime::Event::ENTER_FRAME, this, &TrowelDraggable::stepDig);
}

void TrowelDraggable::stepDig(runtime::Event&) {
    // Keeps the trowel alive if a listener lets go of the last other reference during the signal.
    auto keep = std::static_pointer_cast<TrowelDraggable>(shared_from_this());
    // If "anim" stands at frame 3 of 6, three calls reach frame 6 and the fourth completes the
    // dig.
    if (movie_->currentFrame() < movie_->totalFrames()) {
        movie_->gotoAndStop(movie_->currentFrame() + 1);
        return;
    }
    digAnimCompleteSignal.dispatch();
    // Comes after the signal, so listeners still see the digging state and any state they set is
    // replaced.
    setState(STATE_STATIC);
}

void TrowelDraggable::destroy() {
    stopDigStepping();
    digSignal.removeAll();
    digAnimCompleteSignal.removeAll();
    DeviceDraggable::destroy();
}

}  // namespace app
