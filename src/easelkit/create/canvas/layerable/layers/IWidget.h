#pragma once

#include <functional>
#include <memory>

#include "runtime/geom/Geometry.h"

namespace runtime {
class DisplayObject;
}

namespace easelkit {

// An object living on a widget layer.
class IWidget {
public:
    virtual ~IWidget() = default;

    virtual void erase(std::function<void()> callback = {}) = 0;
    virtual void update() = 0;
    virtual void destroy() = 0;
    // What it shows, or null.
    virtual std::shared_ptr<runtime::DisplayObject> view() const = 0;
    virtual bool pointCollisionAt(int x, int y) const = 0;
    virtual bool areaCollisionAt(const runtime::Rectangle& area) const = 0;
};

}  // namespace easelkit
