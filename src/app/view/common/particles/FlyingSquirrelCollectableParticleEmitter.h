#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Timeline.h"
#include "runtime/particles/Emitter.h"

namespace runtime::particles {
class SharedImages;
}

namespace app {

// The pickup burst: a blast of 7 pieces from a disc of radius 10, thrown
// out at 10 to 70 points a second, living 1 s (eased out of sight), fading,
// pulled by (20, 200), dragged by 0.5 and turned to where they fly. Each
// emission takes the image classes of its kind from the kind table, so the
// pieces of two overlapping bursts keep their own images.
class FlyingSquirrelCollectableParticleEmitter : public runtime::particles::Emitter {
public:
    using ImageClass = runtime::ChildFactory;
    using KindTable = std::map<std::string, std::vector<ImageClass>>;

    // The table is shared with the manager that fills it.
    explicit FlyingSquirrelCollectableParticleEmitter(std::shared_ptr<const KindTable> kinds);

    // New images, one instance of each class, for the particles made from
    // now on; particles already flying keep theirs.
    void setParticleSkins(const std::vector<ImageClass>& classes);
    // One burst of the kind's images. The position is the emitter's own (x
    // and y are not read). A kind missing from the table emits nothing and
    // writes a warning.
    void emit(double x, double y, const std::string& kind);

private:
    std::shared_ptr<const KindTable> kinds_;
    std::shared_ptr<runtime::particles::SharedImages> images_;
};

}  // namespace app
