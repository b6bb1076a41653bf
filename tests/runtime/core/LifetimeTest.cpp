/*
 * Checks the rules that keep objects and the main loop alive through callbacks. Objects torn down
 * during a dispatch are handed to the context's release queue and freed when it is drained;
 * exceptions from callbacks are caught, counted and traced so that the next callback still runs.
 * The rest covers random sources, whose values stay in [0, 1), and the way a manual context
 * replaces the current one and gives it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "runtime/core/Context.h"
#include "runtime/core/Guard.h"
#include "runtime/core/Random.h"
#include "runtime/core/Signal.h"
#include "runtime/core/Trace.h"

namespace {

using runtime::Context;
using runtime::ManualContext;

// An object whose own listener tears it down, the way a view navigates away
// from inside its click handler.
class SelfDestroyer : public std::enable_shared_from_this<SelfDestroyer> {
public:
    runtime::Signal<> clicked;
    int afterDestroy = 0;

    // The object must already be owned by a shared_ptr, or `shared_from_this` throws; so this
    // cannot be done in the constructor.
    void listen() { clicked.add(shared_from_this(), &SelfDestroyer::onClick); }
    void onClick() {
        // Must come before the reset: the holder has the last owning reference, and without the
        // queue's copy the object would be freed while this method runs.
        Context::current().deferRelease(shared_from_this());
        if (holder) holder->reset();
        // Still valid: the release queue keeps the memory until the tick ends.
        ++afterDestroy;
    }
    // Points at the owner's own pointer, so that the listener can clear it; when null, the click
    // tears nothing down.
    std::shared_ptr<SelfDestroyer>* holder = nullptr;
};

TEST(Lifetime, ObjectDestroyedInItsOwnDispatchStaysValidUntilRelease) {
    ManualContext context;
    auto object = std::make_shared<SelfDestroyer>();
    std::weak_ptr<SelfDestroyer> watch = object;
    object->holder = &object;
    object->listen();
    // The dispatch clears `object`, so the call goes through a plain pointer that the listener
    // does not touch.
    auto* raw = object.get();
    raw->clicked.dispatch();
    EXPECT_EQ(object, nullptr);
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(watch.lock()->afterDestroy, 1);
    context.context().releaseDeferred();
    // Expiry also shows that the signal holds no owning reference to its listener. The signal is a
    // member of the object, so that would be a cycle and never be freed.
    EXPECT_TRUE(watch.expired());
}

TEST(Lifetime, ReleasingMayDeferMore) {
    ManualContext context;
    struct Chain {
        std::shared_ptr<Chain> next;
        ~Chain() {
            // Runs while the queue is being drained, so the drain has to cope with entries added
            // to it.
            if (next) Context::current().deferRelease(std::move(next));
        }
    };
    auto tail = std::make_shared<Chain>();
    std::weak_ptr<Chain> watch = tail;
    auto head = std::make_shared<Chain>();
    head->next = std::move(tail);
    context.context().deferRelease(std::move(head));
    // One call must free the head and then the tail that the head's destructor has just queued.
    context.context().releaseDeferred();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(context.context().deferredCount(), 0u);
}

TEST(Guard, CatchesTracesAndGoesOn) {
    runtime::TraceCapture trace;
    const auto before = runtime::uncaughtExceptionCount();
    EXPECT_FALSE(runtime::guarded("frame", [] { throw std::runtime_error("boom"); }));
    EXPECT_FALSE(runtime::guarded("input", [] { throw 42; }));
    EXPECT_TRUE(runtime::guarded("timer", [] {}));
    // The count goes on across tests in the process, so the difference is compared.
    EXPECT_EQ(runtime::uncaughtExceptionCount() - before, 2u);
    ASSERT_EQ(trace.lines().size(), 2u);
    EXPECT_EQ(trace.lines()[0], "Uncaught exception in frame: boom");
    EXPECT_EQ(trace.lines()[1], "Uncaught exception in input: unknown exception");
}

TEST(Guard, ThrowingTimerDoesNotStopTheOthers) {
    ManualContext context;
    runtime::TraceCapture trace;
    int ran = 0;
    auto& scheduler = context.context().scheduler();
    scheduler.callLater(10, [] { throw std::logic_error("bad timer"); });
    // Due at the same time as the throwing timer and queued behind it, so it runs only if the
    // exception stays with the first.
    scheduler.callLater(10, [&] { ++ran; });
    context.advance(10);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(trace.contains("Uncaught exception in timer: bad timer"));
}

TEST(Random, SeededValuesRepeatAndStayBelowOne) {
    runtime::SeededRandom a(42), b(42);
    // Both generators advance in step; the ASSERT forms stop at the first mismatch instead of
    // reporting thousands.
    for (int i = 0; i < 10000; ++i) {
        double v = a.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        ASSERT_EQ(v, b.next());
    }
}

TEST(Random, ScriptedPlaysBackAndRejectsOutOfRange) {
    runtime::ScriptedRandom scripted({0.25, 0.5});
    EXPECT_EQ(scripted.next(), 0.25);
    EXPECT_EQ(scripted.next(), 0.5);
    // After the last value the script starts again from the first.
    EXPECT_EQ(scripted.next(), 0.25);
    // 1.0 is just outside the half-open range, and an empty script would have nothing to give.
    EXPECT_THROW(runtime::ScriptedRandom({1.0}), std::invalid_argument);
    EXPECT_THROW(runtime::ScriptedRandom({}), std::invalid_argument);
}

TEST(Context, ManualContextIsCurrentWhileItLives) {
    Context* system = &Context::current();
    {
        ManualContext context;
        EXPECT_EQ(&Context::current(), &context.context());
        context.advance(40);
        EXPECT_EQ(Context::current().clock().nowMs(), 40);
    }
    EXPECT_EQ(&Context::current(), system);
}

}  // namespace
