#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "cranix/manager/IDestroyable.h"

namespace cranix {

// An ordered registry of `T` objects. Registering makes no test, so the same
// object may be held several times. The registry keeps what it holds alive
// until it is unregistered, but it does not destroy it: the object belongs to
// whoever registered it.
template <class T>
class AbstractManager : public virtual IDestroyable {
public:
    using Object = std::shared_ptr<T>;

    AbstractManager() = default;
    AbstractManager(const AbstractManager&) = delete;
    AbstractManager& operator=(const AbstractManager&) = delete;

    // Appends `obj` at the end of the list and returns it. `obj` must not be null.
    virtual Object registerObject(Object obj) {
        if (!obj) throw std::invalid_argument("cannot register a null object");
        registeredObjs_.push_back(obj);
        return obj;
    }

    // Removes the first occurrence of `obj`; false when it is not held.
    virtual bool unregister(const Object& obj) {
        auto found = std::find(registeredObjs_.begin(), registeredObjs_.end(), obj);
        if (found == registeredObjs_.end()) return false;
        registeredObjs_.erase(found);
        return true;
    }

    // Unregisters the front object, through unregister(), until the list is
    // empty; nothing is called on the objects themselves.
    void destroy() override {
        while (!registeredObjs_.empty()) {
            auto front = registeredObjs_.front();
            const auto before = registeredObjs_.size();
            // An override that refuses to remove its object must not hang us.
            if (!unregister(front) && registeredObjs_.size() == before) {
                registeredObjs_.erase(registeredObjs_.begin());
            }
        }
    }

    const std::vector<Object>& registeredObjs() const { return registeredObjs_; }
    bool holds(const Object& obj) const {
        return std::find(registeredObjs_.begin(), registeredObjs_.end(), obj) != registeredObjs_.end();
    }

protected:
    // Calls `call` on every object held when the fan-out starts, in
    // registration order, skipping any that was unregistered meanwhile; an
    // object registered meanwhile waits for the next fan-out. The snapshot keeps
    // every object alive while it is called.
    template <class Call>
    void fanOut(Call call) {
        const auto snapshot = registeredObjs_;
        for (const auto& obj : snapshot) {
            if (holds(obj)) call(*obj);
        }
    }

    std::vector<Object> registeredObjs_;
};

}  // namespace cranix
