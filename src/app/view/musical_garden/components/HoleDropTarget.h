#pragma once

#include <memory>

#include "app/view/musical_garden/components/drag_drop/DeviceDropTarget.h"
#include "runtime/geom/Geometry.h"

namespace runtime {
class MovieClip;
}

namespace app {

// A dig spot of the flower patch. Its state is the hole clip's frame label:
// "noHole" (not dug, no target), "empty" (dug, takes a seed), "occupied"
// (planted, no target). The clip keeps its place inside the target, which
// stands at the patch's origin; `location` is where the clip stands.
class HoleDropTarget : public DeviceDropTarget {
public:
    static constexpr const char* NO_HOLE = "noHole";
    static constexpr const char* EMPTY = "empty";
    static constexpr const char* OCCUPIED = "occupied";

    explicit HoleDropTarget(std::shared_ptr<runtime::MovieClip> holeClip);

    void makeHole();
    void fillHole();
    bool isAvailable() const;
    std::string state() const;

    runtime::Point location;

private:
    std::shared_ptr<runtime::MovieClip> hole_;
};

}  // namespace app
