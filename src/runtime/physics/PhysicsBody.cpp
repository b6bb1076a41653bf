/*
 * Carries out body reads and writes through a record shared by the handles of one body. Reads ask
 * the Box2D body once it is made, and before that mostly the definition it will be made from.
 * Writes convert points to metres, then hand a function to the space's change(), which runs it now
 * or queues it; the flag passed there marks changes that Box2D cannot take during a step. Writes
 * first check valid(), because a gone record has no space to call.
 */
#include "runtime/physics/PhysicsBody.h"

#include <cmath>
#include <utility>

#include "runtime/physics/PhysicsRecords.h"
#include "runtime/physics/PhysicsShapeCheck.h"

namespace runtime {

namespace {

// The Box2D body of a handle that is not gone, or null.
const b2Body* live(const std::shared_ptr<PhysicsBodyRecord>& record) {
    // Null covers both a gone body and one not yet made, so readers follow it with valid() to tell
    // a default from a value in the definition.
    return record && record->alive() ? record->body : nullptr;
}

}  // namespace

bool PhysicsBody::valid() const { return record_ && record_->alive(); }

BodyType PhysicsBody::type() const { return record_ ? record_->type : BodyType::Static; }

void PhysicsBody::setType(BodyType type) {
    // The comparison is with the type last asked for, so asking twice while the first change waits
    // queues nothing more.
    if (!valid() || record_->type == type) return;
    record_->type = type;
    // The function holds the record by shared pointer, so it stays usable if the handle is gone
    // before a queued change runs.
    record_->space->change(*record_, true, [type, space = record_->space, record = record_](b2Body& body) {
        body.SetType(boxType(type));
        // Box2D recomputes the mass from the fixtures when the type changes; this puts a mass set
        // by hand back.
        space->resetMass(*record, body);
    });
}

Point PhysicsBody::position() const {
    if (const b2Body* body = live(record_)) return toPoints(body->GetPosition());
    return valid() ? record_->definition.position : Point{};
}

double PhysicsBody::angle() const {
    if (const b2Body* body = live(record_)) return body->GetAngle();
    return valid() ? record_->definition.angle : 0;
}

void PhysicsBody::setTransform(const Point& position, double angle) {
    if (!valid()) return;
    // At 50 points to the metre, (100, 50) becomes (2, 1).
    b2Vec2 at = toMetres(position);
    record_->space->change(*record_, true, [at, angle](b2Body& body) { body.SetTransform(at, float(angle)); });
}

Point PhysicsBody::linearVelocity() const {
    if (const b2Body* body = live(record_)) return toPoints(body->GetLinearVelocity());
    return valid() ? record_->definition.linearVelocity : Point{};
}

void PhysicsBody::setLinearVelocity(const Point& velocity) {
    if (!valid()) return;
    b2Vec2 v = toMetres(velocity);
    // Not structural: made at once even during a step, unless the body already has changes
    // waiting.
    record_->space->change(*record_, false, [v](b2Body& body) { body.SetLinearVelocity(v); });
}

double PhysicsBody::angularVelocity() const {
    if (const b2Body* body = live(record_)) return body->GetAngularVelocity();
    return valid() ? record_->definition.angularVelocity : 0;
}

void PhysicsBody::setAngularVelocity(double velocity) {
    if (!valid()) return;
    record_->space->change(*record_, false, [velocity](b2Body& body) { body.SetAngularVelocity(float(velocity)); });
}

void PhysicsBody::applyImpulse(const Point& impulse) {
    if (!valid()) return;
    b2Vec2 j = toMetres(impulse);  // mass x points/s to mass x metres/s
    record_->space->change(*record_, false, [j](b2Body& body) { body.ApplyLinearImpulseToCenter(j, true); });
}

bool PhysicsBody::fixedRotation() const {
    if (const b2Body* body = live(record_)) return body->IsFixedRotation();
    return valid() && record_->definition.fixedRotation;
}

void PhysicsBody::setFixedRotation(bool fixed) {
    if (!valid()) return;
    // Written here too, so that fixedRotation() answers the new value while the body is still to
    // be made.
    record_->definition.fixedRotation = fixed;
    record_->space->change(*record_, true, [fixed](b2Body& body) { body.SetFixedRotation(fixed); });
}

double PhysicsBody::mass() const {
    const b2Body* body = live(record_);
    // A body still to be made answers 0, even when a mass was already set by hand.
    return body ? body->GetMass() : 0;
}

void PhysicsBody::setMass(double mass) {
    if (!valid()) return;
    // NaN fails this test as well and so gives the mass back to the shapes.
    if (mass > 0) record_->handMass = mass;
    else record_->handMass.reset();
    // resetMass reads handMass when it runs, so the record must be written before this call.
    record_->space->change(*record_, false, [space = record_->space, record = record_](b2Body& body) {
        space->resetMass(*record, body);
    });
}

bool PhysicsBody::isAwake() const {
    const b2Body* body = live(record_);
    return body && body->IsAwake();
}

CallbackType PhysicsBody::callbackType() const { return valid() ? record_->callbackType : 0; }

void PhysicsBody::setCallbackType(CallbackType type) {
    if (valid()) record_->callbackType = type;
}

const std::any& PhysicsBody::userData() const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::any none;
    return valid() ? record_->userData : none;
}

void PhysicsBody::setUserData(std::any data) {
    if (valid()) record_->userData = std::move(data);
}

static std::shared_ptr<PhysicsShapeRecord> addShape(PhysicsBodyRecord& owner, PhysicsShape::Kind kind,
                                                    std::vector<Point> vertices, double radius,
                                                    const Material& material, bool sensor) {
    auto shape = std::make_shared<PhysicsShapeRecord>();
    shape->owner = owner.shared_from_this();
    shape->kind = kind;
    shape->vertices = std::move(vertices);
    shape->radius = radius;
    shape->material = material;
    shape->sensor = sensor;
    // Listed at once, so shapes() includes the new shape even while its fixture waits for the end
    // of the step.
    owner.shapes.push_back(shape);
    PhysicsSpace::Impl* space = owner.space;
    space->change(owner, true, [space, shape](b2Body& body) { space->attach(*shape, body); });
    return shape;
}

PhysicsShape PhysicsBody::addPolygon(const std::vector<Point>& points, const Material& material, bool sensor) {
    // The points are checked before the handle, so bad input is refused even on a gone body.
    std::vector<Point> hull = checkedPolygon(points);
    if (!valid()) return {};
    return PhysicsShape(addShape(*record_, PhysicsShape::Kind::Polygon, std::move(hull), 0, material, sensor));
}

PhysicsShape PhysicsBody::addCircle(const Point& centre, double radius, const Material& material, bool sensor) {
    checkCircle(centre, radius);
    if (!valid()) return {};
    return PhysicsShape(addShape(*record_, PhysicsShape::Kind::Circle, {centre}, radius, material, sensor));
}

PhysicsShape PhysicsBody::addBox(double width, double height, const Point& centre, double angle,
                                 const Material& material, bool sensor) {
    double c = std::cos(angle), s = std::sin(angle);
    std::vector<Point> corners;
    // Corner signs go round the box in order. A 20 x 10 box about the origin has its first corner
    // at (-10, -5); a quarter turn takes it to (5, -10).
    for (auto [x, y] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        double dx = x * width / 2, dy = y * height / 2;
        corners.push_back({centre.x + dx * c - dy * s, centre.y + dx * s + dy * c});
    }
    return addPolygon(corners, material, sensor);
}

std::vector<PhysicsShape> PhysicsBody::shapes() const {
    std::vector<PhysicsShape> out;
    if (!valid()) return out;
    for (const auto& shape : record_->shapes) out.push_back(PhysicsShape(shape));
    return out;
}

void PhysicsBody::remove() {
    if (valid()) record_->space->remove(*record_);
}

}  // namespace runtime
