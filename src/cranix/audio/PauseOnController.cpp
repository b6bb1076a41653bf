/*
 * Connects the mouse events of one clip to a one-shot wait and reports when the wait runs out.
 * Roll-over starts the wait if the clip takes input at that moment, and roll-out or an accepted
 * click stops it. A completed wait calls onTrigger(), which passes the controller itself to the
 * listeners so that they can read its id. After destroy() the clip is gone and the behaviour no
 * longer starts.
 */
#include "cranix/audio/PauseOnController.h"

#include "cranix/audio/PauseOnBehaviour.h"
#include "cranix/manager/IInteractable.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/events/MouseEvent.h"

namespace cranix {

using runtime::MouseEvent;

PauseOnController::PauseOnController(std::shared_ptr<runtime::InteractiveObject> clip, std::string voxCollectionID)
    : pauseOnBehaviour(std::make_unique<PauseOnBehaviour>(HOVER_DELAY, [this] { onTrigger(); })),
      _clip(std::move(clip)),
      _voxCollectionID(std::move(voxCollectionID)) {
    _clip->addEventListener(MouseEvent::ROLL_OVER, this, &PauseOnController::onRollOver);
    _clip->addEventListener(MouseEvent::ROLL_OUT, this, &PauseOnController::onRollOut);
    _clip->addEventListener(MouseEvent::CLICK, this, &PauseOnController::onClick);
}

PauseOnController::~PauseOnController() { destroy(); }

// A clip that does not implement IInteractable has no enabled state to ask for, so being
// mouse-enabled is enough.
bool PauseOnController::acceptsPointerInput(const runtime::InteractiveObject& clip) {
    if (!clip.mouseEnabled()) return false;
    const auto* interactable = dynamic_cast<const IInteractable*>(&clip);
    return !interactable || interactable->isInteractable();
}

void PauseOnController::destroy() {
    if (_clip) {
        _clip->removeEventListener(MouseEvent::ROLL_OVER, this, &PauseOnController::onRollOver);
        _clip->removeEventListener(MouseEvent::ROLL_OUT, this, &PauseOnController::onRollOut);
        _clip->removeEventListener(MouseEvent::CLICK, this, &PauseOnController::onClick);
        _clip.reset();
    }
    // The behaviour is shut down but not freed, because destroy() can be reached from inside its
    // own callback.
    if (pauseOnBehaviour) pauseOnBehaviour->destroy();
}

void PauseOnController::onRollOver(MouseEvent&) {
    // Each start counts from zero: 600 ms of hovering before a roll-out add nothing to the next
    // hover.
    if (_clip && acceptsPointerInput(*_clip)) pauseOnBehaviour->start();
}

// Stops without asking whether the clip accepts input, so a button disabled during the wait still
// cancels it when the pointer leaves.
void PauseOnController::onRollOut(MouseEvent&) { pauseOnBehaviour->stop(); }

void PauseOnController::onClick(MouseEvent&) {
    if (_clip && acceptsPointerInput(*_clip)) pauseOnBehaviour->stop();
}

void PauseOnController::onTrigger() { pauseOnSignal.dispatch(*this); }

}  // namespace cranix
