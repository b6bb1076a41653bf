#pragma once

#include <memory>
#include <type_traits>

namespace runtime {

// The object a tween changes, seen by the engine: an identity for killing a
// target's tweens, and a weak reference so that a target destroyed while its
// tween runs only ends the tween. An empty target belongs to a delayed call.
class TweenTarget {
public:
    TweenTarget() = default;

    template <class T>
    static TweenTarget of(const std::shared_ptr<T>& object) {
        return TweenTarget(keyOf(object.get()), object);
    }

    // The identity of an object: its most derived address, so that a target
    // named through any of its bases is the same target.
    template <class T>
    static const void* keyOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return object ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            return object;
        }
    }

    const void* key() const { return key_; }
    bool empty() const { return key_ == nullptr; }
    // Null once the target is gone (always null for an empty target).
    std::shared_ptr<const void> lock() const { return object_.lock(); }

private:
    TweenTarget(const void* key, std::weak_ptr<const void> object)
        : key_(key), object_(std::move(object)) {}

    const void* key_ = nullptr;
    std::weak_ptr<const void> object_;
};

}  // namespace runtime
