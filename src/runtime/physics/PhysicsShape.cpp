/*
 * Reads and changes one shape through its record. Reads answer from the record, so they show a new
 * value at once, even while Box2D still waits for it. Writes need a living owner: they store the
 * value in the record, then pass the owner's space a function that copies the record's value to
 * the fixture when it runs.
 */
#include "runtime/physics/PhysicsShape.h"

#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsRecords.h"

namespace runtime {

namespace {

// The shape holds its owner weakly, so the lock can fail; a record that is still held but has left
// its space counts as gone too.
std::shared_ptr<PhysicsBodyRecord> ownerOf(const std::shared_ptr<PhysicsShapeRecord>& shape) {
    auto owner = shape ? shape->owner.lock() : nullptr;
    return owner && owner->alive() ? owner : nullptr;
}

// Contacts keep the friction and restitution mixed when they began; these
// take the new values.
void refreshContacts(b2Fixture& fixture) {
    for (b2ContactEdge* edge = fixture.GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The list belongs to the body and includes contacts of its other fixtures.
        if (contact->GetFixtureA() != &fixture && contact->GetFixtureB() != &fixture) continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
}

}  // namespace

bool PhysicsShape::valid() const { return ownerOf(record_) != nullptr; }

// Without a living owner this wraps null, which is an empty handle.
PhysicsBody PhysicsShape::body() const { return PhysicsBody(ownerOf(record_)); }

PhysicsShape::Kind PhysicsShape::kind() const { return record_ ? record_->kind : Kind::Polygon; }

const std::vector<Point>& PhysicsShape::vertices() const {
    static const std::vector<Point> none;
    // The record keeps its outline after the body is gone; the empty list answers for an empty
    // handle only.
    return record_ ? record_->vertices : none;
}

double PhysicsShape::radius() const { return record_ ? record_->radius : 0; }

Material PhysicsShape::material() const { return record_ ? record_->material : Material{}; }

void PhysicsShape::setMaterial(const Material& material) {
    auto owner = ownerOf(record_);
    if (!owner) return;
    record_->material = material;
    PhysicsSpace::Impl* space = owner->space;
    // The material is read when the function runs, so of several queued changes each applies the
    // latest one.
    space->change(*owner, false, [space, shape = record_](b2Body& body) {
        if (!shape->fixture) return;
        shape->fixture->SetFriction(float(shape->material.friction));
        shape->fixture->SetRestitution(float(shape->material.restitution));
        shape->fixture->SetDensity(space->boxDensity(shape->material.density));
        refreshContacts(*shape->fixture);
        // Box2D's SetDensity leaves the body's mass as it was; this works it out again, or keeps
        // the mass set by hand.
        space->resetMass(*shape->owner.lock(), body);
    });
}

void PhysicsShape::setFriction(double friction) {
    // Starting from the record keeps earlier writes that still wait: a new friction followed by a
    // new density leaves both in place.
    Material m = material();
    m.friction = friction;
    setMaterial(m);
}

void PhysicsShape::setRestitution(double restitution) {
    Material m = material();
    m.restitution = restitution;
    setMaterial(m);
}

void PhysicsShape::setDensity(double density) {
    Material m = material();
    m.density = density;
    setMaterial(m);
}

bool PhysicsShape::isSensor() const { return record_ && record_->sensor; }

void PhysicsShape::setSensor(bool sensor) {
    auto owner = ownerOf(record_);
    if (!owner) return;
    // Stored before the call, since the function may run at once and reads it from the record.
    record_->sensor = sensor;
    owner->space->change(*owner, false, [shape = record_](b2Body&) {
        if (shape->fixture) shape->fixture->SetSensor(shape->sensor);
    });
}

CollisionFilter PhysicsShape::filter() const { return record_ ? record_->filter : CollisionFilter{}; }

void PhysicsShape::setFilter(const CollisionFilter& filter) {
    auto owner = ownerOf(record_);
    if (!owner) return;
    record_->filter = filter;
    owner->space->change(*owner, false, [shape = record_](b2Body&) {
        // Box2D marks the fixture's present contacts to be filtered again in the next step, so a
        // pair already touching follows the new filter too.
        if (shape->fixture) shape->fixture->SetFilterData(boxFilter(shape->filter));
    });
}

}  // namespace runtime
