#pragma once

#include <memory>

namespace runtime {
class DisplayObject;
}

namespace runtime::particles {

// One particle of an emitter. Positions are in the emitter's space, in
// points; velocities in points per second; rotation in radians (clockwise
// with y down). Energy runs from 1 at birth to 0 at death (see Age).
struct Particle {
    double x = 0;
    double y = 0;
    double velX = 0;
    double velY = 0;
    double rotation = 0;
    double scale = 1;
    double alpha = 1;
    double age = 0;
    double lifetime = 0;
    double energy = 1;
    // What the renderers draw for it; particles without one draw nothing.
    std::shared_ptr<DisplayObject> image;
    bool isDead = false;
};

}  // namespace runtime::particles
