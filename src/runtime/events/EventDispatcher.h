#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/events/Event.h"

namespace runtime {

// A source of events with string types.
//
// Listeners run highest priority first, in the order added at equal priority.
// Dispatch goes to the listeners present when it starts (on every object of
// the propagation path): one removed meanwhile is skipped, one added meanwhile
// waits for the next event. Adding the same listener again (same type, phase
// and key) has no effect. Function listeners get a fresh key on every add;
// member-function listeners are keyed by (object, member), like Signal.
//
// An exception escaping a listener leaves dispatchEvent: the runtime catches
// it at its own dispatch points (input, timer, frame) with guarded().
//
// Subclasses in a tree (display objects) give their parent through
// propagationParent(): an event then runs a capture phase from the top down
// to the target's parent, the target phase, and, if it bubbles, a bubble
// phase back up. The path is fixed when dispatch starts.
class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // A function listener. With E other than Event the listener takes E& and
    // an event of another class raises std::bad_cast.
    template <class E = Event, class F>
        requires std::derived_from<E, Event> && std::invocable<F&, E&>
    ListenerKey addEventListener(const std::string& type, F&& fn, int priority = 0,
                                 bool useCapture = false) {
        return insert(type, ListenerKey::fresh(), wrap<E>(std::forward<F>(fn)), priority, useCapture);
    }

    // A member function of an object that outlives its registration.
    template <class T, class U, class E>
        requires std::derived_from<T, U> && std::derived_from<E, Event>
    ListenerKey addEventListener(const std::string& type, T* object, void (U::*method)(E&),
                                 int priority = 0, bool useCapture = false) {
        U* target = object;
        return insert(type, ListenerKey::member(static_cast<const U*>(target), method),
                      wrap<E>([target, method](E& e) { (target->*method)(e); }), priority, useCapture);
    }

    // A member function of a shared object: held weakly, kept alive while it
    // runs, skipped once the object is gone.
    template <class T, class U, class E>
        requires std::derived_from<T, U> && std::derived_from<E, Event>
    ListenerKey addEventListener(const std::string& type, const std::shared_ptr<T>& object,
                                 void (U::*method)(E&), int priority = 0, bool useCapture = false) {
        std::weak_ptr<U> weak = std::static_pointer_cast<U>(object);
        return insert(type, ListenerKey::member(static_cast<const U*>(object.get()), method),
                      wrap<E>([weak, method](E& e) {
                          if (auto alive = weak.lock()) ((*alive).*method)(e);
                      }),
                      priority, useCapture);
    }

    bool removeEventListener(const std::string& type, const ListenerKey& key, bool useCapture = false);
    template <class T, class U, class E>
        requires std::derived_from<T, U>
    bool removeEventListener(const std::string& type, const T* object, void (U::*method)(E&),
                             bool useCapture = false) {
        const U* target = object;
        return removeEventListener(type, ListenerKey::member(target, method), useCapture);
    }
    // Logical teardown: every listener of every type goes.
    void removeAllEventListeners();

    bool hasEventListener(const std::string& type) const;
    // True when this object or an object on its propagation path listens.
    bool willTrigger(const std::string& type) const;

    // Sends `event` along its path. An event that was dispatched before is
    // cloned and the clone is sent. Returns false when a listener prevented
    // its default action.
    bool dispatchEvent(Event& event);

    // Sends `event` to the non-capture listeners of `type` on every target,
    // merged into one order: priority first, then the order they were added,
    // whichever object they are on. Each listener runs inside the exception
    // boundary, so one failing listener does not starve the others. The
    // runtime uses it for the frame event.
    static void broadcast(Event& event, const std::vector<EventDispatcher*>& targets);

    // Keeps this object alive while an event is delivered to it; objects held
    // by std::shared_ptr return a reference to themselves.
    virtual std::shared_ptr<const void> keepAlive() const { return {}; }

protected:
    virtual EventDispatcher* propagationParent() const { return nullptr; }
    // Called after a listener of `type` was added or removed.
    virtual void listenersChanged(const std::string& type) { (void)type; }

private:
    struct Entry {
        ListenerKey key;
        bool useCapture;
        int priority;
        uint64_t order;
        Listener fn;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    using Snapshot = std::vector<EntryPtr>;

    template <class E, class F>
    static Listener wrap(F&& fn) {
        if constexpr (std::same_as<E, Event>) {
            return Listener(std::forward<F>(fn));
        } else {
            return [f = std::forward<F>(fn)](Event& e) mutable { f(dynamic_cast<E&>(e)); };
        }
    }

    ListenerKey insert(const std::string& type, ListenerKey key, Listener fn, int priority, bool useCapture);
    Snapshot snapshot(const std::string& type, bool useCapture) const;
    // Runs the listeners of one target; false when propagation stops.
    static bool deliver(EventDispatcher* node, const Snapshot& listeners, Event& event, EventPhase phase);

    std::map<std::string, std::vector<EntryPtr>, std::less<>> listeners_;
};

}  // namespace runtime
