/*
 * Stores listeners per event type in priority order and delivers events to them, along a parent
 * path or across a flat list of targets. dispatchEvent fixes the path, takes snapshots of its
 * listeners, then hands them to deliver for the capture, target and bubble phases. broadcast
 * ignores parents and merges the listeners of many targets into one sequence. Snapshots share
 * their Entry objects with the live lists, so the removed flag set by a removal reaches a dispatch
 * that is already running.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

#include "runtime/core/Guard.h"

namespace runtime {

namespace {
// One counter serves all dispatchers, which lets broadcast compare listeners registered on
// different objects.
uint64_t nextOrder() {
    static uint64_t counter = 0;
    return ++counter;
}

// Clears the dispatch state of an event however its dispatch ends.
class DispatchScope {
public:
    explicit DispatchScope(std::function<void()> done) : done_(std::move(done)) {}
    ~DispatchScope() { done_(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    std::function<void()> done_;
};
}  // namespace

EventDispatcher::~EventDispatcher() {
    // A running dispatch may still hold these entries in a snapshot, so they are marked to be
    // skipped.
    for (auto& [type, entries] : listeners_)
        for (auto& entry : entries) entry->removed = true;
}

ListenerKey EventDispatcher::insert(const std::string& type, ListenerKey key, Listener fn, int priority,
                                    bool useCapture) {
    auto& entries = listeners_[type];
    // A duplicate keeps its first function, priority and position; the new ones are dropped.
    for (const auto& entry : entries)
        if (entry->key == key && entry->useCapture == useCapture) return key;
    // Inserting before the first lower priority keeps equal ones in the order added: with
    // priorities 5, 0, a new 5 lands at index 1 and a new 0 at the end.
    auto at = std::find_if(entries.begin(), entries.end(),
                           [priority](const EntryPtr& e) { return e->priority < priority; });
    entries.insert(at, std::make_shared<Entry>(Entry{key, useCapture, priority, nextOrder(), std::move(fn)}));
    listenersChanged(type);
    return key;
}

bool EventDispatcher::removeEventListener(const std::string& type, const ListenerKey& key, bool useCapture) {
    auto found = listeners_.find(type);
    if (found == listeners_.end()) return false;
    auto& entries = found->second;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const EntryPtr& e) {
        return e->key == key && e->useCapture == useCapture;
    });
    if (it == entries.end()) return false;
    (*it)->removed = true;
    entries.erase(it);
    // hasEventListener tests only for the map key, so an empty list must not stay behind.
    if (entries.empty()) listeners_.erase(found);
    listenersChanged(type);
    return true;
}

void EventDispatcher::removeAllEventListeners() {
    // The map is emptied before the callbacks, so listenersChanged can look up or add listeners
    // without disturbing this loop.
    auto old = std::move(listeners_);
    listeners_.clear();
    for (auto& [type, entries] : old) {
        for (auto& entry : entries) entry->removed = true;
        listenersChanged(type);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return listeners_.find(type) != listeners_.end();
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* node = this; node; node = node->propagationParent())
        if (node->hasEventListener(type)) return true;
    return false;
}

EventDispatcher::Snapshot EventDispatcher::snapshot(const std::string& type, bool useCapture) const {
    Snapshot result;
    auto found = listeners_.find(type);
    if (found == listeners_.end()) return result;
    for (const auto& entry : found->second)
        if (entry->useCapture == useCapture) result.push_back(entry);
    return result;
}

bool EventDispatcher::deliver(EventDispatcher* node, const Snapshot& listeners, Event& event, EventPhase phase) {
    if (listeners.empty()) return true;
    event.currentTarget_ = node;
    event.phase_ = phase;
    for (const auto& entry : listeners) {
        if (entry->removed) continue;
        entry->fn(event);
        if (event.immediateStopped_) break;
    }
    return !event.propagationStopped_;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // target_ stays set after dispatchEvent, so it marks an event already sent. Event's copy
    // constructor leaves it null, which ends the recursion. Prevented or stopped state lands on
    // the clone, and the caller gets only the return value.
    if (event.target_) {
        auto copy = event.clone();
        return dispatchEvent(*copy);
    }
    std::vector<EventDispatcher*> path;
    std::vector<std::shared_ptr<const void>> alive;
    for (EventDispatcher* node = this; node; node = node->propagationParent()) {
        path.push_back(node);
        // A listener may drop the last outside reference to a node, so each node that offers one
        // is held until dispatch ends.
        alive.push_back(node->keepAlive());
    }
    std::vector<Snapshot> capture(path.size()), bubble(path.size());
    for (size_t i = 1; i < path.size(); ++i) {
        capture[i] = path[i]->snapshot(event.type(), true);
        if (event.bubbles()) bubble[i] = path[i]->snapshot(event.type(), false);
    }
    Snapshot atTarget = snapshot(event.type(), false);

    event.target_ = this;
    DispatchScope scope([&event] {
        event.currentTarget_ = nullptr;
        event.phase_ = EventPhase::None;
    });
    // Index 0 is the target, so a path of three runs capture at 2 and 1, then the target, then
    // bubbling at 1 and 2.
    for (size_t i = path.size(); i-- > 1;)
        if (!deliver(path[i], capture[i], event, EventPhase::Capturing)) return !event.defaultPrevented_;
    if (!deliver(this, atTarget, event, EventPhase::AtTarget)) return !event.defaultPrevented_;
    for (size_t i = 1; i < path.size(); ++i)
        if (!deliver(path[i], bubble[i], event, EventPhase::Bubbling)) break;
    return !event.defaultPrevented_;
}

void EventDispatcher::broadcast(Event& event, const std::vector<EventDispatcher*>& targets) {
    struct Call {
        EventDispatcher* target;
        EntryPtr entry;
    };
    std::vector<Call> calls;
    std::vector<std::shared_ptr<const void>> alive;
    for (EventDispatcher* target : targets) {
        alive.push_back(target->keepAlive());
        for (auto& entry : target->snapshot(event.type(), false)) calls.push_back({target, entry});
    }
    std::stable_sort(calls.begin(), calls.end(), [](const Call& l, const Call& r) {
        if (l.entry->priority != r.entry->priority) return l.entry->priority > r.entry->priority;
        return l.entry->order < r.entry->order;
    });
    DispatchScope scope([&event] {
        // Clearing the target as well lets the same event object be sent again without being
        // cloned.
        event.target_ = event.currentTarget_ = nullptr;
        event.phase_ = EventPhase::None;
    });
    // The stop flags are not read here, so a listener cannot end a broadcast for the others.
    for (auto& call : calls) {
        if (call.entry->removed) continue;
        event.target_ = event.currentTarget_ = call.target;
        event.phase_ = EventPhase::AtTarget;
        guarded(event.type(), [&] { call.entry->fn(event); });
    }
}

}  // namespace runtime
