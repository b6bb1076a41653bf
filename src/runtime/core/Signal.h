#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace runtime {

// Identifies a listener so it can be removed and so adding it twice is a no-op.
// Member-function listeners are keyed by (object, member); function listeners
// by the id handed out when they were added.
class ListenerKey {
public:
    ListenerKey() = default;

    template <class T, class Method>
    static ListenerKey member(const T* object, Method method) {
        static_assert(sizeof(Method) <= kMethodBytes, "member pointer too large for a key");
        ListenerKey key;
        key.object_ = object;
        std::memcpy(key.method_.data(), &method, sizeof(Method));
        return key;
    }

    static ListenerKey fresh() {
        static uint64_t counter = 0;
        ListenerKey key;
        key.id_ = ++counter;
        return key;
    }

    const void* object() const { return object_; }
    bool operator==(const ListenerKey&) const = default;

private:
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);
    const void* object_ = nullptr;
    std::array<unsigned char, kMethodBytes> method_{};
    uint64_t id_ = 0;
};

// A typed notifier. Dispatch goes to a snapshot of the listeners taken when it
// starts: a listener removed meanwhile is skipped, one added meanwhile waits
// for the next dispatch. Listeners may destroy the signal itself.
template <class... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { removeAll(); }

    // A plain function: every call adds a new listener; keep the key to remove it.
    ListenerKey add(Function fn) { return insert(ListenerKey::fresh(), std::move(fn), false); }
    ListenerKey addOnce(Function fn) { return insert(ListenerKey::fresh(), std::move(fn), true); }

    // A member function of an object that outlives its registration.
    template <class T, class R, class... Params>
    ListenerKey add(T* object, R (T::*method)(Params...)) {
        return insert(ListenerKey::member(object, method), bind(object, method), false);
    }
    template <class T, class R, class... Params>
    ListenerKey addOnce(T* object, R (T::*method)(Params...)) {
        return insert(ListenerKey::member(object, method), bind(object, method), true);
    }

    // A member function of a shared object: held weakly, kept alive while it runs,
    // skipped once the object is gone.
    template <class T, class R, class... Params>
    ListenerKey add(const std::shared_ptr<T>& object, R (T::*method)(Params...)) {
        return insert(ListenerKey::member(object.get(), method), bindWeak(object, method), false);
    }
    template <class T, class R, class... Params>
    ListenerKey addOnce(const std::shared_ptr<T>& object, R (T::*method)(Params...)) {
        return insert(ListenerKey::member(object.get(), method), bindWeak(object, method), true);
    }

    bool remove(const ListenerKey& key) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->key == key) {
                (*it)->removed = true;
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }
    template <class T, class R, class... Params>
    bool remove(const T* object, R (T::*method)(Params...)) {
        return remove(ListenerKey::member(object, method));
    }

    // Removes every member-function listener of the given object.
    void removeAllOf(const void* object) {
        std::erase_if(slots_, [object](const SlotPtr& slot) {
            if (slot->key.object() != object) return false;
            slot->removed = true;
            return true;
        });
    }

    void removeAll() {
        for (auto& slot : slots_) slot->removed = true;
        slots_.clear();
    }

    bool has(const ListenerKey& key) const {
        for (const auto& slot : slots_)
            if (slot->key == key) return true;
        return false;
    }

    size_t numListeners() const { return slots_.size(); }

    void dispatch(Args... args) {
        std::vector<SlotPtr> snapshot = slots_;
        for (auto& slot : snapshot) {
            if (slot->removed) continue;
            if (slot->once) remove(slot->key);
            // Hold the function: the listener may remove itself or destroy the signal.
            Function fn = slot->fn;
            fn(args...);
        }
    }

private:
    struct Slot {
        ListenerKey key;
        Function fn;
        bool once = false;
        bool removed = false;
    };
    using SlotPtr = std::shared_ptr<Slot>;

    ListenerKey insert(ListenerKey key, Function fn, bool once) {
        if (!has(key)) slots_.push_back(std::make_shared<Slot>(Slot{key, std::move(fn), once, false}));
        return key;
    }

    template <class T, class R, class... Params>
    static Function bind(T* object, R (T::*method)(Params...)) {
        return [object, method](Args... args) { (object->*method)(args...); };
    }

    template <class T, class R, class... Params>
    static Function bindWeak(const std::shared_ptr<T>& object, R (T::*method)(Params...)) {
        std::weak_ptr<T> weak = object;
        return [weak, method](Args... args) {
            if (auto alive = weak.lock()) ((*alive).*method)(args...);
        };
    }

    std::vector<SlotPtr> slots_;
};

}  // namespace runtime
