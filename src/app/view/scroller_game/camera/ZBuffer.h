#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"

namespace app {

// Keeps one child of a container (the tracked target) drawn in front of the
// children higher up the screen and behind those lower down, by y. Each
// pass moves the target at most one place against each child it visits, so
// it walks toward its place over several passes.
class ZBuffer {
public:
    void setContainer(std::shared_ptr<runtime::DisplayObjectContainer> container) {
        container_ = std::move(container);
    }
    // The offset shifts the line at which the target passes a child: the
    // target goes in front once its y is greater than the child's y + offset.
    void setTrackTarget(std::shared_ptr<runtime::DisplayObject> target, double offset = 0);
    // One pass over the container's children; nothing without a container
    // or a target.
    void sortChildren();
    void destroy();

private:
    std::shared_ptr<runtime::DisplayObjectContainer> container_;
    std::shared_ptr<runtime::DisplayObject> target_;
    double offset_ = 0;
};

}  // namespace app
