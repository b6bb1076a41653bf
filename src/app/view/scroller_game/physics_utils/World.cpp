/*
 * Drives one physics space from the frame event: the gravity pass changes velocities, then the
 * step moves the bodies with them. Creation makes the space before the base class's creation runs.
 * Shapes report their bodies through bodyBuilt, and the gravity pass searches that list to learn
 * whether a body's owner wants gravity.
 */
#include "app/view/scroller_game/physics_utils/World.h"

#include "app/view/scroller_game/physics_utils/BodyShape.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapData.h"

namespace app {

using runtime::Event;

World::World() { setClassName("World"); }

World::~World() = default;

void World::create() {
    gravity_ = {gravityX, gravityY};
    space_ = std::make_unique<runtime::PhysicsSpace>(runtime::Point{0, 0}, kLinearDrag);
    built_.clear();
    CB_PLAYER = space_->newCallbackType();
    CB_COLLIDER = space_->newCallbackType();
    // Without a stage at creation no step is registered, though the gravity pass still is.
    if (runtime::Stage* s = stage()) listenWhileVisible(*s, Event::ENTER_FRAME, &World::step, false, 0);
    listenWhileVisible(*this, Event::ENTER_FRAME, &World::applyGravityToWorld, false, 10);
    Scroller::create();
    if (debugDraw && !debugDrawer_) {
        debugDrawer_ = std::make_shared<runtime::Bitmap>(
            std::make_shared<runtime::BitmapData>(kDebugDrawWidth, kDebugDrawHeight, true, 0));
        debugDrawer_->setName("debugDraw");
        addChild(debugDrawer_);
    }
}

void World::dropWorld() {
    if (space_) space_->clear();
    space_.reset();
    built_.clear();
}

void World::step(Event&) {
    if (paused || !space_) return;
    space_->step(timeStep, velocityIterations, positionIterations);
    if (debugDrawer_) drawDebug();
}

void World::drawDebug() {
    runtime::BitmapData& data = *debugDrawer_->bitmapData();
    data.fillRect(data.rect(), 0);
    space_->debugDraw(data, scale);
    data.markChanged();
    // Children added later may cover the drawer, so it returns to the last index, the top.
    if (debugDrawer_->parent() == this) setChildIndex(debugDrawer_.get(), numChildren() - 1);
}

void World::bodyBuilt(BodyShape& shape) {
    built_.emplace_back(shape.physicsBody, std::static_pointer_cast<BodyShape>(shape.shared_from_this()));
}

// Only a living owner with applyGravity off refuses; a body that is unlisted or whose owner is
// gone takes gravity.
bool World::takesGravity(const runtime::PhysicsBody& body) const {
    for (const auto& [built, owner] : built_) {
        if (built != body) continue;
        auto shape = owner.lock();
        return !shape || shape->applyGravity;
    }
    return true;
}

void World::applyGravityToWorld(Event&) {
    if (paused || !space_) return;
    for (auto& body : space_->bodies()) {
        if (!body.isAwake() || body.type() != runtime::BodyType::Dynamic || !takesGravity(body)) continue;
        // With the defaults, 10 * 0.05 adds 0.5 to the y velocity per frame, whatever the body's
        // mass.
        body.setLinearVelocity(body.linearVelocity() + gravity_ * timeStep);
    }
}

}  // namespace app
