/*
 * Passes key presses from the main loop to application-wide listeners and passes exit requests
 * back to the loop. A Link subscribes to the loop and records it as the exit target; each press
 * then goes through notifyKeyDown() to the shared signal. Link and loop may end in either order,
 * because both sides look at one shared cell that holds the loop pointer.
 */
#include "cranix/synapta/ApplicationKeyNotifier.h"

#include <utility>

#include "runtime/shell/MainLoop.h"
#include "utils/log/Debug.h"

namespace cranix {

ApplicationKeyNotifier::KeySignal& ApplicationKeyNotifier::keyDown() {
    static KeySignal signal;
    return signal;
}

runtime::MainLoop*& ApplicationKeyNotifier::exitTarget() {
    static runtime::MainLoop* loop = nullptr;
    return loop;
}

void ApplicationKeyNotifier::reset() {
    keyDown().removeAll();
    exitTarget() = nullptr;
}

bool ApplicationKeyNotifier::notifyKeyDown(int keyCode) {
    runtime::KeyboardEvent event(runtime::KeyboardEvent::KEY_DOWN, static_cast<uint32_t>(keyCode), 0, false, true);
    // Listeners receive this very object by reference, so a cancellation by one of them shows in
    // the result below.
    keyDown().dispatch(event);
    return event.isDefaultPrevented();
}

ApplicationKeyNotifier::Link ApplicationKeyNotifier::listenTo(runtime::MainLoop& loop) { return Link(loop); }

void ApplicationKeyNotifier::exitApplication() {
    if (auto* loop = exitTarget()) {
        utils::Debug::log("ApplicationKeyNotifier: exiting the application");
        loop->requestExit();
    } else {
        utils::Debug::warning("ApplicationKeyNotifier: no main loop to exit");
    }
}

ApplicationKeyNotifier::Link::Link(runtime::MainLoop& loop) : loop_(std::make_shared<runtime::MainLoop*>(&loop)) {
    key_ = loop.keyNotified.add([](int keyCode, bool down) {
        // Key releases are dropped here.
        if (down) notifyKeyDown(keyCode);
    });
    // The most recently linked loop becomes the one to exit.
    exitTarget() = &loop;
    // This listener stays on the loop after release(), so it owns a share of the cell instead of
    // pointing at the Link. If another loop has since become the exit target, the comparison
    // leaves that one in place.
    loop.closing.add([held = loop_] {
        if (exitTarget() == *held) exitTarget() = nullptr;
        *held = nullptr;
    });
}

// The emptied source returns early from release(), so the key listener is not removed twice.
ApplicationKeyNotifier::Link::Link(Link&& other) noexcept
    : loop_(std::exchange(other.loop_, nullptr)), key_(other.key_) {}

ApplicationKeyNotifier::Link& ApplicationKeyNotifier::Link::operator=(Link&& other) noexcept {
    if (this != &other) {
        release();
        loop_ = std::exchange(other.loop_, nullptr);
        key_ = other.key_;
    }
    return *this;
}

ApplicationKeyNotifier::Link::~Link() { release(); }

void ApplicationKeyNotifier::Link::release() {
    if (!loop_) return;
    // A null cell means the loop has closed already and must not be touched.
    if (runtime::MainLoop* loop = *loop_) {
        loop->keyNotified.remove(key_);
        if (exitTarget() == loop) exitTarget() = nullptr;
        *loop_ = nullptr;
    }
    loop_.reset();
}

}  // namespace cranix
