#pragma once

#include <memory>
#include <utility>

#include "runtime/display/DisplayObject.h"

namespace app {

// Wraps a skin clip in a source of type T that takes the clip's place: the
// source stands where the clip stood and the clip at the source's origin,
// so items start at the source's position.
template <class T, class Clip, class... Args>
std::shared_ptr<T> placeSpawner(const std::shared_ptr<Clip>& clip, Args&&... args) {
    const double x = clip->x();
    const double y = clip->y();
    clip->setX(0);
    clip->setY(0);
    auto spawner = std::make_shared<T>(clip, std::forward<Args>(args)...);
    spawner->setX(x);
    spawner->setY(y);
    return spawner;
}

}  // namespace app
