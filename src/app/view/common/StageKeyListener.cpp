/*
 * Passes the stage's key-down events to a handler, even if the skin is not on the stage yet.
 * listen() attaches at once when there is a stage, or else waits for the skin to arrive and
 * attaches then. stop() undoes either state and keeps the handler, so listen() can be called
 * again; destroy() drops it for good. Skin and stage are held weakly.
 */
#include "app/view/common/StageKeyListener.h"

#include <utility>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/events/KeyboardEvent.h"

namespace app {

StageKeyListener::StageKeyListener(std::shared_ptr<runtime::DisplayObject> skin, Handler handler)
    : skin_(std::move(skin)), handler_(std::move(handler)) {}

// Both callbacks capture a bare this, so they must be removed before the object goes.
StageKeyListener::~StageKeyListener() { stop(); }

void StageKeyListener::destroy() {
    stop();
    handler_ = nullptr;
}

void StageKeyListener::listen() {
    // A second call while listening or waiting would register the callback twice.
    if (isListening() || waiting_ || !handler_) return;
    const auto skin = skin_.lock();
    if (!skin) return;
    if (runtime::Stage* stage = skin->stage()) {
        listenOn(*stage);
        return;
    }
    waiting_ = true;
    arrival_ = skin->addEventListener(runtime::Event::ADDED_TO_STAGE, [this](runtime::Event&) {
        // Ends the wait first, so a later return to the stage does not attach again.
        stopWaiting();
        const auto arrived = skin_.lock();
        if (arrived && arrived->stage()) listenOn(*arrived->stage());
    });
}

void StageKeyListener::listenOn(runtime::DisplayObject& stage) {
    stage_ = stage.weak_from_this();
    key_ = stage.addEventListener<runtime::KeyboardEvent>(runtime::KeyboardEvent::KEY_DOWN,
                                                          [this](runtime::KeyboardEvent& event) {
                                                              // A copy: the handler may stop and drop this listener.
                                                              if (const auto handler = handler_) handler(event);
                                                          });
}

void StageKeyListener::stop() {
    stopWaiting();
    // The exchange empties stage_ as it reads it, so a repeated stop() finds nothing to remove,
    // and a stage that is already gone is skipped.
    if (const auto stage = std::exchange(stage_, {}).lock()) {
        stage->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, key_);
    }
}

void StageKeyListener::stopWaiting() {
    if (!std::exchange(waiting_, false)) return;
    if (const auto skin = skin_.lock()) skin->removeEventListener(runtime::Event::ADDED_TO_STAGE, arrival_);
}

}  // namespace app
