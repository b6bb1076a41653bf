#pragma once

#include <memory>
#include <vector>

#include "runtime/geom/Geometry.h"

namespace app {

class BungeePaletteZone;

// One character's rope: it follows a touch while held, dips into the pots
// and swings (painting) after it is let go. The touch controller drives it.
class IBungeeManager {
public:
    using Pots = std::vector<std::shared_ptr<BungeePaletteZone>>;

    // The rope states, as the touch controller and the rope managers number them.
    static constexpr int STATE_TRACKING = 0;
    static constexpr int STATE_PAINTING = 1;
    static constexpr int STATE_INTRO = 2;
    static constexpr int STATE_IDLE = 3;
    static constexpr int STATE_RELEASE = 4;

    virtual ~IBungeeManager() = default;

    // One frame of the rope.
    virtual void update() = 0;
    // The held character follows the stage point.
    virtual void trackPosition(double stageX, double stageY) = 0;
    virtual runtime::Point charPos() const = 0;
    virtual int state() const = 0;
    // Lets the held character go.
    virtual void release() = 0;
    // Enters the state with its entry actions.
    virtual void setState(int state) = 0;
    // Replaces the pots the brush can dip into.
    virtual void setPaletteZones(Pots pots) = 0;
    virtual double yLimit() const = 0;
    virtual void destroy() = 0;
};

}  // namespace app
