/*
 * Pins down how a signal keeps and calls its listeners: in the order added, with one entry per
 * object and member pair or per function handle. Several tests change the listener list from
 * inside a dispatch, where a listener removes others, adds a new one, dispatches again or destroys
 * the signal. Each test builds its own signal and reads the outcome from a log or counter that the
 * listeners write to.
 */
#include "runtime/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using runtime::ListenerKey;
using runtime::Signal;

// The log is borrowed, so the vector must outlive every dispatch that reaches the recorder.
struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void onValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
};

TEST(Signal, DispatchesInOrderAdded) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Signal<int> signal;
    signal.add(&a, &Recorder::onValue);
    signal.add(&b, &Recorder::onValue);
    signal.dispatch(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7"}));
}

TEST(Signal, SameMemberListenerTwiceIsOneListener) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Signal<int> signal;
    signal.add(&a, &Recorder::onValue);
    signal.add(&a, &Recorder::onValue);
    // Adding a pair that is already there, even as a one-time listener, leaves the count alone: a
    // and b make two.
    signal.addOnce(&a, &Recorder::onValue);
    signal.add(&b, &Recorder::onValue);
    EXPECT_EQ(signal.numListeners(), 2u);
    EXPECT_TRUE(signal.remove(&a, &Recorder::onValue));
    // One remove is enough however often the pair was added, so a second one finds nothing.
    EXPECT_FALSE(signal.remove(&a, &Recorder::onValue));
    signal.dispatch(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1"}));
}

TEST(Signal, FunctionListenersAreKeyedByTheirHandle) {
    int calls = 0;
    Signal<> signal;
    // Lambdas cannot be compared with each other, so the returned key is what names this listener
    // when it is removed.
    ListenerKey first = signal.add([&] { ++calls; });
    signal.add([&] { calls += 10; });
    EXPECT_EQ(signal.numListeners(), 2u);
    EXPECT_TRUE(signal.remove(first));
    signal.dispatch();
    EXPECT_EQ(calls, 10);
}

TEST(Signal, AddOnceHearsOneDispatch) {
    int calls = 0;
    Signal<> signal;
    signal.addOnce([&] { ++calls; });
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.numListeners(), 0u);
}

TEST(Signal, AddOnceReDispatchedFromItselfRunsOnce) {
    int calls = 0;
    Signal<> signal;
    signal.addOnce([&] {
        ++calls;
        // The one-time listener has to be dropped before it is called. Dropped afterwards, it
        // would be called again by this inner dispatch, without end.
        signal.dispatch();
    });
    signal.dispatch();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, ListenerRemovedDuringDispatchIsSkipped) {
    std::vector<int> heard;
    Signal<> signal;
    // Declared ahead of the first lambda, which captures it by reference and reads it during the
    // dispatch, when it has been assigned.
    ListenerKey second;
    signal.add([&] {
        heard.push_back(1);
        signal.remove(second);
    });
    second = signal.add([&] { heard.push_back(2); });
    signal.dispatch();
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST(Signal, ListenerAddedDuringDispatchWaitsForTheNext) {
    std::vector<int> heard;
    Signal<> signal;
    bool added = false;
    signal.add([&] {
        heard.push_back(1);
        // The flag limits this to one addition. The second dispatch then hears 1 from the old
        // listener and 2 from the new one, which gives 1, 1, 2 in all.
        if (!added) signal.add([&] { heard.push_back(2); });
        added = true;
    });
    signal.dispatch();
    EXPECT_EQ(heard, std::vector<int>{1});
    signal.dispatch();
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2}));
}

TEST(Signal, RemoveAllInsideAListenerStopsTheRest) {
    std::vector<int> heard;
    Signal<> signal;
    signal.add([&] {
        heard.push_back(1);
        signal.removeAll();
    });
    signal.add([&] { heard.push_back(2); });
    signal.dispatch();
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(signal.numListeners(), 0u);
}

// The owner of a signal destroys itself from a listener: the dispatch in
// flight must neither touch freed memory nor call later listeners.
TEST(Signal, ListenerThatDestroysTheSignalsOwner) {
    struct Owner {
        Signal<int> changed;
    };
    auto owner = std::make_unique<Owner>();
    std::vector<int> heard;
    owner->changed.add([&](int v) {
        heard.push_back(v);
        // Frees the signal while its dispatch is still on the stack. If the second listener still
        // ran, heard would also hold 300.
        owner.reset();
    });
    owner->changed.add([&](int v) { heard.push_back(v * 100); });
    owner->changed.dispatch(3);
    EXPECT_EQ(heard, std::vector<int>{3});
    EXPECT_EQ(owner, nullptr);
}

TEST(Signal, SharedListenerIsHeldWeaklyAndSkippedOnceGone) {
    std::vector<std::string> log;
    auto recorder = std::make_shared<Recorder>(Recorder{&log, "r"});
    Signal<int> signal;
    signal.add(recorder, &Recorder::onValue);
    signal.add(recorder, &Recorder::onValue);
    EXPECT_EQ(signal.numListeners(), 1u);
    signal.dispatch(1);
    // The signal owns no share of the recorder, so this destroys it and the dispatch of 2 finds
    // nobody to call.
    recorder.reset();
    signal.dispatch(2);
    EXPECT_EQ(log, std::vector<std::string>{"r:1"});
}

TEST(Signal, RemoveAllOfDropsEveryMemberOfOneObject) {
    struct Two {
        int a = 0, b = 0;
        void onA() { ++a; }
        void onB() { ++b; }
    } two;
    Signal<> signal;
    signal.add(&two, &Two::onA);
    signal.add(&two, &Two::onB);
    int other = 0;
    signal.add([&] { ++other; });
    // Matches on the object alone, so both members go at once while the lambda, which was added
    // without an object, stays.
    signal.removeAllOf(&two);
    signal.dispatch();
    EXPECT_EQ(two.a + two.b, 0);
    EXPECT_EQ(other, 1);
}

}  // namespace
