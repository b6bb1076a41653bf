/*
 * The tests send events through small dispatchers whose listeners append a label to a local
 * vector, then compare that vector with the order wanted. Covered are the order within one
 * dispatcher, changes made while a dispatch runs, the way down and up a parent chain, the state
 * left on the event afterwards, and what becomes of exceptions. A dispatch lets a listener's
 * exception out to its caller, while a broadcast carries on and puts the message in the trace.
 * Listeners capture locals by reference, so those locals have to outlive the dispatch.
 */
#include "runtime/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/events/MouseEvent.h"

namespace runtime {
namespace {

// A chain of dispatchers: child -> parent -> grandparent.
class Node : public EventDispatcher {
public:
    // The parent is borrowed, not owned, so a parent has to be declared before its children and
    // outlive them.
    explicit Node(Node* parent = nullptr) : parent_(parent) {}

protected:
    // This is the one link the dispatcher needs to find its path; a null parent ends the chain.
    EventDispatcher* propagationParent() const override { return parent_; }

private:
    Node* parent_;
};

struct Recorder {
    std::vector<std::string> calls;
    void onEvent(Event&) { calls.push_back("member"); }
};

// Higher priorities run first and equal ones keep the order they were added: priorities 0, 5, 0,
// -3, 5 give indexes 1 and 4, then 0 and 2, then 3.
TEST(EventDispatcher, PriorityThenOrderAdded) {
    EventDispatcher d;
    std::vector<int> calls;
    const int priorities[] = {0, 5, 0, -3, 5};
    // The index is captured by value because the loop variable changes and is gone before the
    // dispatch.
    for (int i = 0; i < 5; ++i) d.addEventListener("x", [&calls, i](Event&) { calls.push_back(i); }, priorities[i]);
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<int>{1, 4, 0, 2, 3}));
}

TEST(EventDispatcher, SnapshotRulesDuringDispatch) {
    EventDispatcher d;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the key is filled in
    // further down, before anything is dispatched.
    ListenerKey second;
    d.addEventListener("x", [&](Event&) {
        calls.push_back("first");
        // A removal counts at once, even for a listener still due in the running dispatch, while
        // an addition waits for the next one. Hence the first dispatch gives "first" alone.
        d.removeEventListener("x", second);
        d.addEventListener("x", [&](Event&) { calls.push_back("late"); });
    });
    second = d.addEventListener("x", [&](Event&) { calls.push_back("second"); });
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    Event again("x");
    d.dispatchEvent(again);
    // The second dispatch adds yet another "late" listener, which again has to wait, so the label
    // shows up once and not twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventDispatcher, SameMemberTwiceIsOneListener) {
    EventDispatcher d;
    Recorder r;
    d.addEventListener("x", &r, &Recorder::onEvent);
    // The same object, member and phase count as one listener whatever the priority, so this call
    // adds no second entry.
    d.addEventListener("x", &r, &Recorder::onEvent, 10);
    d.addEventListener("x", &r, &Recorder::onEvent, 0, true);  // the capture phase is another listener
    Event e("x");
    d.dispatchEvent(e);
    // One call, not two: the repeat was merged, and the capture listener does not run on the
    // target itself.
    EXPECT_EQ(r.calls.size(), 1u);
    EXPECT_TRUE(d.removeEventListener("x", &r, &Recorder::onEvent));
    // A second removal finds nothing and returns false, which also shows that the repeat left no
    // entry behind.
    EXPECT_FALSE(d.removeEventListener("x", &r, &Recorder::onEvent));
    EXPECT_TRUE(d.hasEventListener("x"));  // the capture one
    EXPECT_TRUE(d.removeEventListener("x", &r, &Recorder::onEvent, true));
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, SharedMemberListenerIsSkippedOnceGone) {
    EventDispatcher d;
    auto r = std::make_shared<Recorder>();
    d.addEventListener("x", r, &Recorder::onEvent);
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(r->calls.size(), 1u);
    // The test's one reference to the recorder goes here while its listener is still registered,
    // so the next dispatch has to cope with an object that no longer exists.
    r.reset();
    Event again("x");
    EXPECT_NO_THROW(d.dispatchEvent(again));
}

TEST(EventDispatcher, ListenerDestroyingItsDispatcher) {
    auto d = std::make_unique<EventDispatcher>();
    int calls = 0;
    // The count goes up before the reset, because destroying the dispatcher may destroy this
    // lambda and its captures with it.
    d->addEventListener("x", [&](Event&) { ++calls, d.reset(); });
    d->addEventListener("x", [&](Event&) { ++calls; });
    Event e("x");
    d->dispatchEvent(e);  // the second listener is skipped: its dispatcher is gone
    EXPECT_EQ(calls, 1);
}

// One row of the path test: how the event is sent, where it is stopped and the labels expected in
// order.
struct PathCase {
    const char* name;
    bool bubbles;
    std::string stopAt;  // listener id that calls stopPropagation
    // Chooses between the two stops. The plain one still lets the other listeners of the same node
    // run, so stopping at leaf:a keeps leaf:b; the immediate one drops leaf:b as well.
    bool immediate;
    std::vector<std::string> expected;
};

TEST(EventDispatcher, CaptureTargetBubbleAndStops) {
    const PathCase cases[] = {
        {"bubbling", true, "", false, {"top:capture", "mid:capture", "leaf:a", "leaf:b", "mid:bubble", "top:bubble"}},
        {"not bubbling", false, "", false, {"top:capture", "mid:capture", "leaf:a", "leaf:b"}},
        {"stop in capture", true, "mid:capture", false, {"top:capture", "mid:capture"}},
        {"stop at target", true, "leaf:a", false, {"top:capture", "mid:capture", "leaf:a", "leaf:b"}},
        {"stop immediate at target", true, "leaf:a", true, {"top:capture", "mid:capture", "leaf:a"}},
        {"stop while bubbling", true, "mid:bubble", false,
         {"top:capture", "mid:capture", "leaf:a", "leaf:b", "mid:bubble"}},
    };
    for (const auto& c : cases) {
        // Built anew for each row so no listeners carry over, and from the top down because each
        // node takes its parent's address.
        Node top, mid(&top), leaf(&mid);
        std::vector<std::string> calls;
        // The inner lambda copies the id, since the reference passed in is to a temporary string
        // that ends with the call to listen. The row and the vector outlive the dispatch and can
        // be held by reference.
        auto listen = [&](Node& node, const std::string& id, bool capture) {
            node.addEventListener("e",
                                  [&calls, &c, id](Event& e) {
                                      calls.push_back(id);
                                      if (id != c.stopAt) return;
                                      c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
                                  },
                                  0, capture);
        };
        listen(top, "top:capture", true);
        listen(mid, "mid:capture", true);
        // No expected list holds this label, so every row also checks that a capture listener on
        // the target is passed over.
        listen(leaf, "leaf:capture-ignored-at-target", true);
        listen(leaf, "leaf:a", false);
        listen(leaf, "leaf:b", false);
        listen(mid, "mid:bubble", false);
        listen(top, "top:bubble", false);
        Event e("e", c.bubbles);
        leaf.dispatchEvent(e);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST(EventDispatcher, TargetCurrentTargetAndPhase) {
    Node top, leaf(&top);
    std::vector<std::tuple<EventDispatcher*, EventDispatcher*, EventPhase>> seen;
    // One recorder serves all three places, so each entry shows how the event looked at that stop:
    // the target stays the leaf while the current target and phase change.
    auto record = [&](Event& e) { seen.emplace_back(e.target(), e.currentTarget(), e.eventPhase()); };
    top.addEventListener("e", record, 0, true);
    leaf.addEventListener("e", record);
    top.addEventListener("e", record);
    // Bubbling has to be on, or the third entry would be missing.
    Event e("e", true);
    leaf.dispatchEvent(e);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_tuple(&leaf, &top, EventPhase::Capturing));
    EXPECT_EQ(seen[1], std::make_tuple(&leaf, &leaf, EventPhase::AtTarget));
    EXPECT_EQ(seen[2], std::make_tuple(&leaf, &top, EventPhase::Bubbling));
    // Once the dispatch is over the event no longer points at a node or a phase.
    EXPECT_EQ(e.currentTarget(), nullptr);
    EXPECT_EQ(e.eventPhase(), EventPhase::None);
}

TEST(EventDispatcher, PreventDefaultOnlyOnCancelable) {
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    // The second flag is bubbling and the third is cancelable. Both events meet the same listener,
    // but just the cancelable one is marked, and dispatchEvent reports that by returning false.
    Event plain("x"), cancelable("x", false, true);
    EXPECT_TRUE(d.dispatchEvent(plain));
    EXPECT_FALSE(d.dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
}

TEST(EventDispatcher, RedispatchSendsAClone) {
    EventDispatcher first, second;
    // Kept for its address alone and not read through later, as the clone need not outlive the
    // inner dispatch; the value to check is copied into x instead.
    MouseEvent* received = nullptr;
    double x = 0;
    first.addEventListener<MouseEvent>("click", [&](MouseEvent& e) { second.dispatchEvent(e); });
    second.addEventListener<MouseEvent>("click", [&](MouseEvent& e) { received = &e, x = e.stageX(); });
    MouseEvent e("click");
    e.setStagePoint(7, 8);
    first.dispatchEvent(e);
    EXPECT_NE(received, &e);
    // The clone is still a MouseEvent with its own stage point, and getting 7 proves the second
    // listener ran.
    EXPECT_EQ(x, 7);
    // Sending the event on must not retarget the original, which is still in the middle of its
    // first dispatch.
    EXPECT_EQ(e.target(), &first);
}

TEST(EventDispatcher, TypedListenerRejectsOtherEventClasses) {
    EventDispatcher d;
    d.addEventListener<MouseEvent>("click", [](MouseEvent&) {});
    Event wrong("click");
    // The type string matches but the class does not. The mismatch surfaces as an exception and is
    // not skipped in silence.
    EXPECT_THROW(d.dispatchEvent(wrong), std::bad_cast);
}

TEST(EventDispatcher, ExceptionLeavesDispatchEvent) {
    EventDispatcher d;
    d.addEventListener("x", [](Event&) { throw std::runtime_error("boom"); });
    Event e("x");
    EXPECT_THROW(d.dispatchEvent(e), std::runtime_error);
    // The clean-up of the event has to happen on the way out of an exception too, not just after a
    // normal return.
    EXPECT_EQ(e.currentTarget(), nullptr);
}

TEST(EventDispatcher, BroadcastMergesPrioritiesAcrossTargetsAndIsolatesFailures) {
    EventDispatcher a, b;
    std::vector<std::string> calls;
    a.addEventListener("f", [&](Event&) { calls.push_back("a0"); });
    b.addEventListener("f", [&](Event&) { calls.push_back("b10"); }, 10);
    b.addEventListener("f", [&](Event&) {
        calls.push_back("b0");
        throw std::runtime_error("frame failure");
    });
    a.addEventListener("f", [&](Event&) { calls.push_back("a-5"); }, -5);
    // In place before the broadcast, so that it can catch the message of the failing listener.
    TraceCapture trace;
    Event e("f");
    EventDispatcher::broadcast(e, {&a, &b});
    // Priorities are merged over both targets, not worked through target by target: 10 from b,
    // then the two at 0, then -5 from a. The last one runs although b0 has just thrown.
    EXPECT_EQ(calls, (std::vector<std::string>{"b10", "a0", "b0", "a-5"}));
    EXPECT_TRUE(trace.contains("frame failure"));
}

TEST(EventDispatcher, TextForms) {
    MouseEvent e("click");
    // One fraction and one whole number, to show that 2 is written without a decimal part.
    e.setStagePoint(1.5, 2);
    EXPECT_EQ(Event("x", true).toString(), "[Event type=\"x\" bubbles=true cancelable=false eventPhase=0]");
    EXPECT_EQ(e.toString(),
              "[MouseEvent type=\"click\" bubbles=true cancelable=false eventPhase=0 stageX=1.5 stageY=2 localX=0 "
              "localY=0]");
}

}  // namespace
}  // namespace runtime
