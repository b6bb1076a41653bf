#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/geom/Geometry.h"
#include "runtime/particles/Emitter.h"

namespace runtime::particles {
class RectangleZone;
class SharedImages;
class TimePeriod;
}  // namespace runtime::particles

namespace app {

// The drops of one sauce pour: 11 to 28 of them over POUR_MS, most of them
// early, falling from the emitter's position and dying as they leave the
// kill zone (whose bottom is the top of the sandwich). midpointSignal comes
// at the first update once 65 per cent of the pour's clock time has passed,
// completeSignal when the last drop has been made (the emitter then stops;
// the drops in the air fall on).
class SploogePourEmitter : public runtime::particles::Emitter {
public:
    static constexpr int POUR_MS = 2500;
    static constexpr double MIDPOINT_SHARE = 0.65;
    static constexpr double SPREAD_SPEED = 17;
    static constexpr double FALL_ACCELERATION = 350;

    explicit SploogePourEmitter(const runtime::Rectangle& bounds);
    ~SploogePourEmitter() override;

    // Prepares a pour with these drop images; the rectangle's bottom is the
    // kill zone's bottom.
    void init(std::vector<std::shared_ptr<runtime::DisplayObject>> images, const runtime::Rectangle& rectangle);
    void triggerMidpoint();
    void triggerComplete();
    // Kills every drop and drops the images.
    void destroy();

    int totalParticles() const { return totalParticles_; }
    const std::shared_ptr<runtime::particles::RectangleZone>& killZone() const { return killZone_; }

    runtime::Signal<> midpointSignal;
    runtime::Signal<> completeSignal;

private:
    void onUpdated();
    void installImages(std::vector<std::shared_ptr<runtime::DisplayObject>> images);

    std::shared_ptr<runtime::particles::RectangleZone> killZone_;
    std::shared_ptr<runtime::particles::SharedImages> images_;
    bool midpointReached_ = false;
    int64_t countedMs_ = 0;
    int64_t lastMs_ = 0;
    int totalParticles_ = 0;
};

}  // namespace app
