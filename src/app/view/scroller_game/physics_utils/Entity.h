#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/view/scroller_game/physics_utils/DictionaryTree.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Geometry.h"

namespace app {

// A timeline clip whose life follows its presence on the stage: every
// arrival on the stage creates it (create()), every departure destroys it
// (destroy()), and a disabled entity stays as it is. Work that needs the
// clip's children belongs in create(), never in a constructor.
//
// Subscriptions made through listenWhileVisible (and the once / n-times
// forms) are recorded in `listeningTo` and all end when the entity leaves
// the stage, or earlier through stopListening. The dispatcher must outlive
// the subscription, unless it is held by std::shared_ptr: then a dispatcher
// that is gone is simply skipped. Listeners follow EventDispatcher's rules
// (priority, snapshot, adding the same member listener twice does nothing).
class Entity : public runtime::MovieClip {
public:
    using Listener = runtime::EventDispatcher::Listener;
    using CountedListener = std::function<void(runtime::Event&, int index)>;

    Entity();
    ~Entity() override;

    bool disabled = false;
    bool created = false;
    DictionaryTree listeningTo;

    // When neither created nor disabled: created, create(), and the entity
    // listens for its own departure from the stage.
    void ensureCreated();
    // When created and not disabled: every recorded subscription ends, then
    // destroy(), then it is no longer created.
    void ensureDestroyed();

    runtime::ListenerKey listenWhileVisible(runtime::EventDispatcher& dispatcher, const std::string& type,
                                            Listener listener, bool capture = false, int priority = 0);
    // A member function of this entity (or a subclass): keyed by the member,
    // so subscribing it again changes nothing.
    template <class T, class E>
    runtime::ListenerKey listenWhileVisible(runtime::EventDispatcher& dispatcher, const std::string& type,
                                            void (T::*method)(E&), bool capture = false, int priority = 0) {
        T* self = static_cast<T*>(this);
        auto key = dispatcher.addEventListener(type, self, method, priority, capture);
        record(dispatcher, type, key, capture);
        return key;
    }
    // The listener hears one event, then the subscription ends.
    runtime::ListenerKey listenOnceWhileVisible(runtime::EventDispatcher& dispatcher, const std::string& type,
                                                Listener listener, bool capture = false, int priority = 0);
    // The listener hears n events with their index (0, 1, ...), then the
    // subscription ends; n of 0 or less subscribes nothing (empty key).
    runtime::ListenerKey listenNTimesWhileVisible(int n, runtime::EventDispatcher& dispatcher, const std::string& type,
                                                  CountedListener listener, bool capture = false, int priority = 0);
    void stopListening(runtime::EventDispatcher& dispatcher, const std::string& type, const runtime::ListenerKey& key,
                       bool capture = false);
    template <class T, class E>
    void stopListening(runtime::EventDispatcher& dispatcher, const std::string& type, void (T::*method)(E&),
                       bool capture = false) {
        stopListening(dispatcher, type, runtime::ListenerKey::member(static_cast<const T*>(this), method), capture);
    }
    // Ends every recorded subscription, each exactly once.
    void removeAllListeners();

    // Out of its parent, if it has one.
    void remove();
    void setPos(const runtime::Point& p);

    // Stops, then steps one frame back on every displayed frame, from the
    // first frame on to the last; play() or stop() ends the backward run.
    void playReverse();
    void play() override;
    void stop() override;

protected:
    virtual void create() {}
    virtual void destroy() {}

private:
    struct Subscription {
        runtime::EventDispatcher* dispatcher;
        std::weak_ptr<const void> alive;  // empty when the dispatcher is not shared
        bool shared;
        std::string type;
        runtime::ListenerKey key;
        bool capture;
    };

    void record(runtime::EventDispatcher& dispatcher, const std::string& type, const runtime::ListenerKey& key,
                bool capture);
    void end(const Subscription& subscription);
    void onAddedToStage(runtime::Event&);
    void onRemovedFromStage(runtime::Event&);
    void stepBack(runtime::Event&);
    void endReverse();

    runtime::ListenerKey reverseKey_;
};

}  // namespace app
