/*
 * Sets up a continuous trail on the base emitter, using a steady counter where the burst managers
 * use a blast. The base call comes first because it creates the emitter that the other lines
 * configure.
 */
#include "app/view/scroller_game/particles/ParticleTrailManager.h"

#include "runtime/particles/Age.h"
#include "runtime/particles/Emitter.h"
#include "runtime/particles/Fade.h"
#include "runtime/particles/Lifetime.h"
#include "runtime/particles/LineZone.h"
#include "runtime/particles/Move.h"
#include "runtime/particles/PointZone.h"
#include "runtime/particles/Position.h"
#include "runtime/particles/RandomDrift.h"
#include "runtime/particles/ScaleImage.h"
#include "runtime/particles/ScaleOverLife.h"
#include "runtime/particles/Steady.h"
#include "runtime/particles/Velocity.h"

namespace app {

using namespace runtime::particles;

void ParticleTrailManager::createEmitter() {
    ParticleManager::createEmitter();
    // With lives of 0.6 to 1.4 s, ten a second keeps roughly 6 to 14 particles alive.
    emitter_->setCounter(std::make_shared<Steady>(10));
    emitter_->addInitializer(std::make_shared<Position>(std::make_shared<LineZone>(runtime::Point{0, 5}, runtime::Point{0, -5})));
    // A single point as the zone gives each particle the same velocity, to the left; over its life
    // that carries it 15 to 35 points, before drift.
    emitter_->addInitializer(std::make_shared<Velocity>(std::make_shared<PointZone>(runtime::Point{-25, 0})));
    emitter_->addInitializer(std::make_shared<ScaleImage>(0.7, 1.8));
    emitter_->addInitializer(std::make_shared<Lifetime>(0.6, 1.4));
    emitter_->addAction(std::make_shared<Age>());
    emitter_->addAction(std::make_shared<Move>());
    emitter_->addAction(std::make_shared<Fade>());
    emitter_->addAction(std::make_shared<ScaleOverLife>(1, 5));
    emitter_->addAction(std::make_shared<RandomDrift>(40, 40));
}

}  // namespace app
