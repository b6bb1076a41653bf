#pragma once

#include <memory>

#include "runtime/core/Signal.h"
#include "runtime/events/KeyboardEvent.h"

namespace runtime {
class MainLoop;
}

namespace cranix {

// The application-level key notification: every key press that reaches the
// application, whatever holds the focus, goes to keyDown() as a cancelable
// KeyboardEvent. Scene views listen to it from init to destroy.
//
// One press is delivered to the listeners present when its delivery starts:
// a view built while the press is delivered (by an earlier listener's
// navigation) does not hear it, and one destroyed meanwhile is skipped.
//
// The bootstrap links the notification to the main loop once, next to the
// loop, and keeps the link for as long as the loop runs:
//
//   auto keys = ApplicationKeyNotifier::listenTo(loop);
//
// The link also carries the loop's exit, which exitApplication() asks for.
class ApplicationKeyNotifier {
public:
    using KeySignal = runtime::Signal<runtime::KeyboardEvent&>;

    // Forwards the loop's key presses while it lives; unlinks on destruction.
    class Link {
    public:
        Link() = default;
        explicit Link(runtime::MainLoop& loop);
        Link(Link&& other) noexcept;
        Link& operator=(Link&& other) noexcept;
        Link(const Link&) = delete;
        Link& operator=(const Link&) = delete;
        ~Link();

    private:
        void release();

        // Shared with the loop's closing listener, which clears it when the
        // loop goes first.
        std::shared_ptr<runtime::MainLoop*> loop_;
        runtime::ListenerKey key_;
    };

    ApplicationKeyNotifier() = delete;

    static KeySignal& keyDown();
    // Drops every key listener and the link to a loop.
    static void reset();
    // Delivers one key press to every listener; true when one of them
    // cancelled the key's default action.
    static bool notifyKeyDown(int keyCode);
    [[nodiscard]] static Link listenTo(runtime::MainLoop& loop);
    // Ends the application at the loop's next safe point; without a linked
    // loop it only logs a warning.
    static void exitApplication();

private:
    static runtime::MainLoop*& exitTarget();
};

}  // namespace cranix
