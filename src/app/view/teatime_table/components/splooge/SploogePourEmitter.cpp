/*
 * Makes the falling drops of a pour and reports its midpoint and end. The constructor sets up what
 * stays the same for each pour; init() then resets the clock, moves the kill zone's bottom and
 * installs a new counter and new images. While the emitter updates, onUpdated() adds up the clock
 * time for the midpoint, whereas the end comes from the counter. Call init() before start() for
 * each pour.
 */
#include "app/view/teatime_table/components/splooge/SploogePourEmitter.h"

#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/core/Context.h"
#include "runtime/core/Random.h"
#include "runtime/particles/Accelerate.h"
#include "runtime/particles/Age.h"
#include "runtime/particles/DeathZone.h"
#include "runtime/particles/DiscZone.h"
#include "runtime/particles/Lifetime.h"
#include "runtime/particles/Move.h"
#include "runtime/particles/RectangleZone.h"
#include "runtime/particles/ScaleImage.h"
#include "runtime/particles/SharedImages.h"
#include "runtime/particles/TimePeriod.h"
#include "runtime/particles/Velocity.h"

namespace app {

using namespace runtime::particles;

// The zone takes its right and bottom edges, not a width and height: x 10 with width 200 gives a
// right edge of 210.
SploogePourEmitter::SploogePourEmitter(const runtime::Rectangle& bounds)
    : killZone_(std::make_shared<RectangleZone>(bounds.x, bounds.y, bounds.x + bounds.width,
                                                bounds.y + bounds.height)) {
    // Twice the pour, 5 s, so a drop normally leaves the kill zone before it grows too old.
    addInitializer(std::make_shared<Lifetime>(2.0 * POUR_MS / 1000));
    addInitializer(std::make_shared<Velocity>(std::make_shared<DiscZone>(runtime::Point{}, SPREAD_SPEED, 0)));
    addInitializer(std::make_shared<ScaleImage>(0.5, 1));
    addAction(std::make_shared<Accelerate>(0, FALL_ACCELERATION));
    addAction(std::make_shared<Age>());
    addAction(std::make_shared<Move>());
    addAction(std::make_shared<DeathZone>(killZone_, DeathZone::Kills::Outside));
    updated.add(this, &SploogePourEmitter::onUpdated);
    counterComplete.add(this, &SploogePourEmitter::triggerComplete);
}

SploogePourEmitter::~SploogePourEmitter() = default;

void SploogePourEmitter::init(std::vector<std::shared_ptr<runtime::DisplayObject>> images,
                              const runtime::Rectangle& rectangle) {
    midpointReached_ = false;
    countedMs_ = 0;
    // Without this the first update would count the time since the previous pour and could reach
    // the midpoint at once.
    lastMs_ = runtime::Context::current().clock().nowMs();
    // The other three edges stay as the constructor set them.
    killZone_->setBottom(rectangle.y + rectangle.height);
    // A random value of 0.5 gives 10 + 9 = 19 drops.
    totalParticles_ = 10 + static_cast<int>(std::ceil(18 * runtime::Context::current().random().next()));
    setCounter(std::make_shared<TimePeriod>(totalParticles_, POUR_MS / 1000.0, runtime::Easing::expoOut));
    installImages(std::move(images));
}

void SploogePourEmitter::installImages(std::vector<std::shared_ptr<runtime::DisplayObject>> images) {
    // The old images go first, or the emitter would hold two image initializers after the second
    // pour.
    if (images_) removeInitializer(images_.get());
    images_ = std::make_shared<SharedImages>(std::move(images));
    addInitializer(images_);
}

void SploogePourEmitter::onUpdated() {
    const int64_t now = runtime::Context::current().clock().nowMs();
    countedMs_ += now - lastMs_;
    lastMs_ = now;
    // The threshold is 2500 * 0.65 = 1625 ms; with updates 16 ms apart it is passed at 1632 ms.
    if (!midpointReached_ && countedMs_ >= static_cast<int64_t>(POUR_MS * MIDPOINT_SHARE)) triggerMidpoint();
}

void SploogePourEmitter::triggerMidpoint() {
    // Set before the signal, so an update during the dispatch cannot send it again.
    midpointReached_ = true;
    midpointSignal.dispatch();
}

void SploogePourEmitter::triggerComplete() {
    // Stops before the signal, so a pour that a listener starts is not stopped straight after.
    stop();
    completeSignal.dispatch();
}

void SploogePourEmitter::destroy() {
    killAllParticles();
    stop();
    if (images_) removeInitializer(images_.get());
    images_.reset();
    midpointSignal.removeAll();
    completeSignal.removeAll();
}

}  // namespace app
