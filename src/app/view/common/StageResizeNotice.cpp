/*
 * Dispatches a RESIZE event on the stage of a skin, either inside the constructor or from a
 * one-shot ADDED_TO_STAGE listener. skin_ is set only while that listener is attached, so it
 * doubles as the waiting flag.
 */
#include "app/view/common/StageResizeNotice.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace app {

StageResizeNotice::StageResizeNotice(const std::shared_ptr<runtime::DisplayObject>& skin) {
    if (!skin) return;
    if (skin->stage()) {
        sendFrom(*skin);
        return;
    }
    skin_ = skin;
    arrival_ = skin->addEventListener(runtime::Event::ADDED_TO_STAGE,
                                      [this](runtime::Event& event) { onAddedToStage(event); });
}

StageResizeNotice::~StageResizeNotice() { stopWaiting(); }

void StageResizeNotice::destroy() { stopWaiting(); }

void StageResizeNotice::onAddedToStage(runtime::Event&) {
    const auto skin = skin_.lock();
    // Waiting ends before the event goes out, so isWaiting() is already false for whoever hears it
    // and a later arrival sends nothing.
    stopWaiting();
    if (skin && skin->stage()) sendFrom(*skin);
}

void StageResizeNotice::stopWaiting() {
    if (const auto skin = skin_.lock()) skin->removeEventListener(runtime::Event::ADDED_TO_STAGE, arrival_);
    skin_.reset();
}

void StageResizeNotice::sendFrom(const runtime::DisplayObject& skin) {
    runtime::Event resize(runtime::Event::RESIZE);
    skin.stage()->dispatchEvent(resize);
}

}  // namespace app
