/*
 * Ties a clip's creation and destruction to its arrival on and departure from the stage, and keeps
 * a record of the listeners it adds so that they can be ended together. Each recorded subscription
 * is filed in listeningTo under a path built by pathOf, and ending one takes it off both the
 * dispatcher and that tree. Backward playback uses the same mechanism, with a frame listener that
 * play() and stop() end.
 */
#include "app/view/scroller_game/physics_utils/Entity.h"

#include "runtime/display/DisplayObjectContainer.h"

namespace app {

using runtime::Event;
using runtime::EventDispatcher;
using runtime::ListenerKey;

namespace {

// Recording and removal both build their path here; a different order or kind of key in one of
// them would leave the record behind.
DictionaryTree::Keys pathOf(const EventDispatcher& dispatcher, const std::string& type, const ListenerKey& key,
                            bool capture) {
    return {static_cast<const void*>(&dispatcher), type, key, capture};
}

}  // namespace

Entity::Entity() {
    setClassName("Entity");
    // Added directly, not through listenWhileVisible, so removeAllListeners leaves it in place and
    // the entity can be created again on its next arrival.
    addEventListener(Event::ADDED_TO_STAGE, this, &Entity::onAddedToStage);
}

// Listeners on other dispatchers hold this entity; they end with it.
Entity::~Entity() { removeAllListeners(); }

void Entity::onAddedToStage(Event& event) {
    if (event.target() == this) ensureCreated();
}

void Entity::onRemovedFromStage(Event& event) {
    if (event.target() == this) ensureDestroyed();
}

void Entity::ensureCreated() {
    if (created || disabled) return;
    // Set before create() runs, so a nested call to ensureCreated returns at once.
    created = true;
    create();
    listenWhileVisible(*this, Event::REMOVED_FROM_STAGE, &Entity::onRemovedFromStage);
}

void Entity::ensureDestroyed() {
    if (!created || disabled) return;
    // Ends the departure listener too, which the next ensureCreated adds again. destroy() then
    // runs with no recorded subscription left and with created still true.
    removeAllListeners();
    destroy();
    created = false;
}

void Entity::record(EventDispatcher& dispatcher, const std::string& type, const ListenerKey& key, bool capture) {
    auto alive = dispatcher.keepAlive();
    // The flag is needed because an empty weak pointer also reads as expired: without it, a
    // dispatcher that was never shared would look like one that is gone. Recording the same path
    // again overwrites the entry.
    listeningTo.store(pathOf(dispatcher, type, key, capture),
                      Subscription{&dispatcher, alive, alive != nullptr, type, key, capture});
}

ListenerKey Entity::listenWhileVisible(EventDispatcher& dispatcher, const std::string& type, Listener listener,
                                       bool capture, int priority) {
    auto key = dispatcher.addEventListener(type, std::move(listener), priority, capture);
    record(dispatcher, type, key, capture);
    return key;
}

ListenerKey Entity::listenOnceWhileVisible(EventDispatcher& dispatcher, const std::string& type, Listener listener,
                                           bool capture, int priority) {
    return listenNTimesWhileVisible(
        1, dispatcher, type, [listener = std::move(listener)](Event& e, int) { listener(e); }, capture, priority);
}

ListenerKey Entity::listenNTimesWhileVisible(int n, EventDispatcher& dispatcher, const std::string& type,
                                             CountedListener listener, bool capture, int priority) {
    if (n <= 0) return {};
    // The listener needs its own key to unsubscribe, but the key is known only after subscribing;
    // the shared holder is filled in afterwards. The shared counter keeps copies of the listener
    // on one count.
    auto key = std::make_shared<ListenerKey>();
    auto calls = std::make_shared<int>(0);
    EventDispatcher* source = &dispatcher;
    *key = listenWhileVisible(
        dispatcher, type,
        [this, source, type, capture, n, key, calls, listener = std::move(listener)](Event& e) {
            int index = (*calls)++;
            // The subscription ends before the last call is passed on, so the listener may
            // subscribe anew from inside it. With n = 3 it hears indexes 0, 1 and 2.
            if (*calls >= n) stopListening(*source, type, *key, capture);
            listener(e, index);
        },
        capture, priority);
    return *key;
}

void Entity::end(const Subscription& s) {
    // The raw pointer would dangle once a shared dispatcher is gone, so this check must come
    // before its use.
    if (s.shared && s.alive.expired()) return;
    s.dispatcher->removeEventListener(s.type, s.key, s.capture);
}

void Entity::stopListening(EventDispatcher& dispatcher, const std::string& type, const ListenerKey& key, bool capture) {
    dispatcher.removeEventListener(type, key, capture);
    listeningTo.remove(pathOf(dispatcher, type, key, capture));
}

void Entity::removeAllListeners() {
    // Removing inside the callback is allowed because forEach iterates over copies of the entries.
    listeningTo.forEach([this](const DictionaryTree::Keys& path, const std::any& value) {
        if (const auto* s = std::any_cast<Subscription>(&value)) {
            end(*s);
            listeningTo.remove(path);
        }
    });
}

void Entity::remove() {
    if (auto* p = parent()) p->removeChild(this);
}

void Entity::setPos(const runtime::Point& p) {
    setX(p.x);
    setY(p.y);
}

void Entity::playReverse() {
    // Also ends a backward run already in progress; otherwise two listeners would step back on
    // each frame.
    stop();
    reverseKey_ = listenWhileVisible(*this, Event::ENTER_FRAME, [this](Event& e) { stepBack(e); });
}

void Entity::stepBack(Event&) {
    if (currentFrame() <= 1) {
        gotoAndStop(totalFrames());
    } else {
        prevFrame();
    }
}

void Entity::endReverse() {
    // A default key means no backward run was started.
    if (reverseKey_ == ListenerKey()) return;
    stopListening(*this, Event::ENTER_FRAME, reverseKey_);
    reverseKey_ = {};
}

void Entity::play() {
    endReverse();
    MovieClip::play();
}

void Entity::stop() {
    endReverse();
    MovieClip::stop();
}

}  // namespace app
