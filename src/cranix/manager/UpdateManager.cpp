/*
 * Steps the held objects in list order while enabled and hands its own enabled state on to them.
 */
#include "cranix/manager/UpdateManager.h"

namespace cranix {

UpdateManager::Object UpdateManager::registerObject(Object obj) {
    // Comes first because it throws on null, before `obj` is dereferenced below.
    AbstractManager::registerObject(obj);
    if (isEnabled_) {
        obj->enableUpdate();
    } else {
        obj->disableUpdate();
    }
    return obj;
}

void UpdateManager::update() {
    if (!isEnabled_) return;
    for (size_t i = 0; i < registeredObjs_.size(); ++i) {
        const auto obj = registeredObjs_[i];  // alive until its step returns
        if (obj->updateEnabled()) obj->update();
    }
}

void UpdateManager::enableUpdate() {
    if (isEnabled_) return;
    fanOut([](IUpdatable& obj) { obj.enableUpdate(); });
    isEnabled_ = true;
}

void UpdateManager::disableUpdate() {
    if (!isEnabled_) return;
    fanOut([](IUpdatable& obj) { obj.disableUpdate(); });
    isEnabled_ = false;
}

void UpdateManager::sendUpdatableToEndOfQueue(const Object& obj) {
    // `obj` may refer to an element of registeredObjs_ itself, which the erase would shift or
    // invalidate before the push.
    const auto kept = obj;
    AbstractManager::unregister(kept);
    registeredObjs_.push_back(kept);
}

void UpdateManager::destroy() {
    AbstractManager::destroy();
    // Cleared without a fan-out: the list is empty by now, so the former members keep their own
    // update state.
    isEnabled_ = false;
}

}  // namespace cranix
