/*
 * Collects posted events and, once per frame, delivers them and drives audio, timers, tweens,
 * clips and frame listeners in turn. Most steps have a guard of their own, so a failure in one
 * does not cost the frame the next.
 */
#include "runtime/shell/MainLoop.h"

#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Context.h"
#include "runtime/core/Guard.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"

namespace runtime {

MainLoop::MainLoop(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

// Dispatched from the destructor body, while the stage and the other members still exist.
MainLoop::~MainLoop() { closing.dispatch(); }

void MainLoop::runFrame() {
    Context& context = Context::current();
    std::vector<InputEvent> input;
    // Swapping empties the queue first, so an event posted by a handler waits for the next frame
    // instead of changing the vector being walked.
    input.swap(queue_);
    for (const auto& event : input) guarded("input", [&] { deliver(event); });
    guarded("audio", [] { AudioSystem::current().pump(); });
    context.scheduler().runDue();
    guarded("tween", [] { Tweener::current().step(); });
    guarded("frame", [this] { stage_->advanceClips(); });
    guarded("frame", [this] {
        stage_->dispatchEnterFrame();
        stage_->refreshPointer();
    });
    // Comes after every step that may run application code, so objects dropped earlier in the
    // frame last until here.
    context.releaseDeferred();
    ++frames_;
}

void MainLoop::deliver(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::PointerDown: stage_->pointerDown(e.x, e.y); break;
        case Kind::PointerUp: stage_->pointerUp(e.x, e.y); break;
        case Kind::PointerMove: stage_->pointerMove(e.x, e.y); break;
        case Kind::TouchBegin: stage_->touchBegin(e.touchId, e.x, e.y); break;
        case Kind::TouchMove: stage_->touchMove(e.touchId, e.x, e.y); break;
        case Kind::TouchEnd: stage_->touchEnd(e.touchId, e.x, e.y); break;
        case Kind::KeyDown:
            keyNotified.dispatch(e.keyCode, true);
            stage_->keyDown(e.keyCode, e.charCode, e.shiftKey);
            break;
        case Kind::KeyUp:
            keyNotified.dispatch(e.keyCode, false);
            stage_->keyUp(e.keyCode, e.charCode, e.shiftKey);
            break;
        case Kind::Resize: stage_->setSize(e.width, e.height); break;
        case Kind::Activate: activated.dispatch(); break;
        case Kind::Deactivate: deactivated.dispatch(); break;
        // This only sets a flag; the rest of the frame still runs.
        case Kind::Quit: requestExit(); break;
    }
}

}  // namespace runtime
