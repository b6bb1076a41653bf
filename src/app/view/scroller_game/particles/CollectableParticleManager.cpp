/*
 * Configures a one-shot burst on top of the base emitter, which must exist before the counter,
 * initializers and actions can be added. The initializers set up each new piece, and the actions
 * then change it as it lives.
 */
#include "app/view/scroller_game/particles/CollectableParticleManager.h"

#include <numbers>

#include "runtime/particles/Age.h"
#include "runtime/particles/Blast.h"
#include "runtime/particles/DiscZone.h"
#include "runtime/particles/Emitter.h"
#include "runtime/particles/Fade.h"
#include "runtime/particles/Lifetime.h"
#include "runtime/particles/Move.h"
#include "runtime/particles/RandomDrift.h"
#include "runtime/particles/Rotation.h"
#include "runtime/particles/ScaleImage.h"
#include "runtime/particles/Velocity.h"

namespace app {

using namespace runtime::particles;

void CollectableParticleManager::createEmitter() {
    ParticleManager::createEmitter();
    emitter_->setCounter(std::make_shared<Blast>(75));
    // The ring-shaped zone sets direction and speed together: a velocity drawn 80 from its centre
    // carries a piece about 80 points in one second, before drift.
    emitter_->addInitializer(std::make_shared<Velocity>(std::make_shared<DiscZone>(runtime::Point{}, 100, 50)));
    emitter_->addInitializer(std::make_shared<Rotation>(0, 2 * std::numbers::pi));
    emitter_->addInitializer(std::make_shared<ScaleImage>(0.09, 0.45));
    emitter_->addInitializer(std::make_shared<Lifetime>(0.8, 1.3));
    emitter_->addAction(std::make_shared<Age>());
    emitter_->addAction(std::make_shared<Move>());
    emitter_->addAction(std::make_shared<Fade>());
    emitter_->addAction(std::make_shared<RandomDrift>(20, 20));
}

}  // namespace app
