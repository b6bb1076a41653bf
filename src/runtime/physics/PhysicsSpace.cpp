/*
 * Runs a Box2D world behind shared records that the handles point to. A call either acts on the
 * world at once or, while a step is under way, joins a waiting list that is worked off in order
 * when the step ends. During the step Box2D reports contacts, which are counted per pair of bodies
 * and kept as begins; listeners hear them only after the world has finished moving. A removed
 * record loses its space pointer immediately, so its handle is gone even while the Box2D object
 * still waits to be destroyed. Queries convert points to metres and back.
 */
#include "runtime/physics/PhysicsSpace.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "runtime/core/Trace.h"
#include "runtime/physics/PhysicsRecords.h"

namespace runtime {

PhysicsSpace::Impl::Impl(Point gravity, double drag, double massPerSquarePoint)
    : world(toMetres(gravity)), gravity(gravity), drag(drag), massPerSquarePoint(massPerSquarePoint) {
    world.SetAllowSleeping(false);
    // Box2D keeps these as raw pointers to this object, so it must stay at one address; the
    // destructor withdraws them.
    world.SetContactListener(this);
    world.SetDestructionListener(this);
}

// Handles can outlive the space because they share the records. Clearing the back pointers here
// keeps them from reaching into a world that is being destroyed.
PhysicsSpace::Impl::~Impl() {
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    for (auto& joint : joints) {
        joint->space = nullptr;
        joint->joint = nullptr;
    }
    for (auto& record : bodies) {
        record->space = nullptr;
        record->body = nullptr;
        for (auto& shape : record->shapes) shape->fixture = nullptr;
    }
}

// Runs a change at once if the body is built, has nothing waiting and the change is not a
// structural one during a step. Otherwise it queues the change and marks the body, so that later
// changes to it, even simple ones, line up behind and keep their order. Inside this method
// `change` names the callable, not the method itself.
void PhysicsSpace::Impl::change(PhysicsBodyRecord& record, bool structural, Change change) {
    if (!record.alive()) return;
    if (record.body && !record.waiting && !(structural && stepping)) {
        change(*record.body);
        return;
    }
    record.waiting = true;
    // The closure shares ownership of the record and checks again when it runs, because the body
    // may have been removed in the meantime.
    waiting.push_back([self = record.shared_from_this(), change = std::move(change)] {
        if (self->alive() && self->body) change(*self->body);
    });
}

// At the default 0.001 a density of 1 becomes 1 x 0.001 x 50 x 50 = 2.5. A box of 40 x 40 points
// covers 0.8 x 0.8 = 0.64 square metres, and 0.64 x 2.5 gives the expected mass of 1.6.
float PhysicsSpace::Impl::boxDensity(double density) const {
    // mass = density x area in m^2 x (points per metre)^2 x mass per square point
    return float(density * massPerSquarePoint * kPointsPerMetre * kPointsPerMetre);
}

void PhysicsSpace::Impl::build(PhysicsBodyRecord& record) {
    const BodyDefinition& d = record.definition;
    b2BodyDef def;
    def.type = boxType(record.type);
    def.position = toMetres(d.position);
    def.angle = float(d.angle);
    def.linearVelocity = toMetres(d.linearVelocity);
    def.angularVelocity = float(d.angularVelocity);
    def.fixedRotation = d.fixedRotation;
    def.linearDamping = float(drag);
    // bodyOf reads this address back, so the record must live as long as the Box2D body; a removal
    // that has to wait holds a shared pointer for that reason.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    record.body = world.CreateBody(&def);
}

// Builds the fixture from the record's current values. The shapes and the definition can be locals
// because CreateFixture clones the shape and copies the settings.
void PhysicsSpace::Impl::attach(PhysicsShapeRecord& shape, b2Body& body) {
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.kind == PhysicsShape::Kind::Circle) {
        circle.m_p = toMetres(shape.vertices.front());
        circle.m_radius = float(shape.radius / kPointsPerMetre);
        def.shape = &circle;
    } else {
        std::vector<b2Vec2> points;
        for (const auto& p : shape.vertices) points.push_back(toMetres(p));
        polygon.Set(points.data(), int(points.size()));
        def.shape = &polygon;
    }
    def.friction = float(shape.material.friction);
    def.restitution = float(shape.material.restitution);
    // Box2D wants metres per second: 1 point/s becomes 0.02.
    def.restitutionThreshold = float(kRestitutionThreshold / kPointsPerMetre);
    def.density = boxDensity(shape.material.density);
    def.isSensor = shape.sensor;
    def.filter = boxFilter(shape.filter);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&shape);
    shape.fixture = body.CreateFixture(&def);
    // CreateFixture may recompute the mass from the fixtures, which would lose a mass set by hand,
    // so it is put back here.
    if (auto owner = shape.owner.lock()) resetMass(*owner, body);
}

// Derives the mass from the fixtures, then lets a mass set by hand replace it on dynamic bodies.
// The inertia is scaled by the same ratio: if the shapes give 1.6 and the hand mass is 3.2, the
// inertia doubles.
void PhysicsSpace::Impl::resetMass(PhysicsBodyRecord& record, b2Body& body) {
    body.ResetMassData();
    if (!record.handMass || body.GetType() != b2_dynamicBody) return;
    b2MassData data;
    body.GetMassData(&data);
    // Needs the computed mass, so it must come before the next line overwrites it.
    data.I *= float(*record.handMass / data.mass);
    data.mass = float(*record.handMass);
    body.SetMassData(&data);
}

// Refuses a gone body, a body of another space and a body joined to itself with an empty handle.
// Otherwise the joint is listed at once, and only the Box2D joint may have to wait. Bodies created
// earlier in the same step are already queued, so they are built first.
PhysicsJoint PhysicsSpace::Impl::addJoint(std::shared_ptr<PhysicsJointRecord> record) {
    if (!record->first->alive() || record->first->space != this || !record->second->alive() ||
        record->second->space != this || record->first == record->second) {
        return {};
    }
    record->space = this;
    joints.push_back(record);
    if (stepping) {
        waiting.push_back([this, record] { buildJoint(*record); });
    } else {
        buildJoint(*record);
    }
    return PhysicsJoint(record);
}

void PhysicsSpace::Impl::buildJoint(PhysicsJointRecord& record) {
    // The joint or one of its bodies may have been removed between the request and the end of the
    // step.
    if (!record.alive() || !record.first->body || !record.second->body) return;
    b2Body* a = record.first->body;
    b2Body* b = record.second->body;
    if (record.kind == PhysicsJoint::Kind::Distance) {
        b2DistanceJointDef def;
        def.Initialize(a, b, a->GetPosition(), b->GetPosition());
        def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
        auto* joint = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));
        setBoxLengths(*joint, record.lengths);
        record.joint = joint;
    } else {
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = toMetres(record.firstAnchor);
        def.localAnchorB = toMetres(record.secondAnchor);
        // The angle between the bodies at the time of building counts as the joint's zero.
        def.referenceAngle = b->GetAngle() - a->GetAngle();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
        record.joint = world.CreateJoint(&def);
    }
}

// The handle is gone as soon as the space pointer is cleared, while the Box2D joint may have to
// wait for the end of the step. A joint removed before it was built is harmless to the queue:
// buildJoint skips it and destroy finds no joint.
void PhysicsSpace::Impl::removeJoint(PhysicsJointRecord& record) {
    if (!record.space) return;
    // Erasing from the list may drop the last other reference, so this one keeps the record alive
    // to the end.
    auto self = record.shared_from_this();
    record.space = nullptr;
    std::erase(joints, self);
    auto destroy = [this, self] {
        if (!self->joint) return;
        b2Joint* joint = self->joint;
        self->joint = nullptr;
        world.DestroyJoint(joint);
    };
    if (stepping) waiting.push_back(destroy);
    else destroy();
}

// Box2D calls this when destroying a body takes an attached joint along, not for DestroyJoint. The
// record must forget the pointer, since Box2D frees the joint right afterwards.
void PhysicsSpace::Impl::SayGoodbye(b2Joint* joint) {
    auto* record = reinterpret_cast<PhysicsJointRecord*>(joint->GetUserData().pointer);
    if (!record) return;
    record->joint = nullptr;
    if (record->space) {
        record->space = nullptr;
        std::erase(joints, record->shared_from_this());
    }
}

// Takes the body's joints first, then unlists the body, then destroys it or queues that. During a
// step the joints' destruction is therefore queued ahead of the body's.
void PhysicsSpace::Impl::remove(PhysicsBodyRecord& record) {
    if (!record.alive()) return;
    // A copy, because removeJoint erases from the list being walked.
    auto attached = joints;
    for (auto& joint : attached) {
        if (joint->first.get() == &record || joint->second.get() == &record) removeJoint(*joint);
    }
    auto self = record.shared_from_this();
    record.space = nullptr;
    std::erase(bodies, self);
    if (stepping) {
        waiting.push_back([this, self] { destroyNow(*self); });
    } else {
        destroyNow(record);
    }
}

void PhysicsSpace::Impl::destroyNow(PhysicsBodyRecord& record) {
    if (!record.body) return;
    world.DestroyBody(record.body);  // ends its contacts through EndContact
    record.body = nullptr;
    // DestroyBody has freed the fixtures too, so these pointers would dangle.
    for (auto& shape : record.shapes) shape->fixture = nullptr;
}

// Works in batches because a change may queue further ones. The waiting marks are cleared only
// when the list is empty; until then a new change to a marked body still queues up instead of
// overtaking older ones.
void PhysicsSpace::Impl::applyWaiting() {
    while (!waiting.empty()) {
        auto batch = std::move(waiting);
        waiting.clear();
        for (auto& change : batch) change();
    }
    for (auto& record : bodies) record->waiting = false;
}

// This and shapeOf rely on the record addresses that build and attach stored as user data.
static PhysicsBodyRecord& bodyOf(b2Fixture* fixture) {
    return *reinterpret_cast<PhysicsBodyRecord*>(fixture->GetBody()->GetUserData().pointer);
}
static PhysicsShapeRecord& shapeOf(b2Fixture* fixture) {
    return *reinterpret_cast<PhysicsShapeRecord*>(fixture->GetUserData().pointer);
}

// Counts the touching contacts per pair and kind, and records a begin only when the count goes
// from 0 to 1. If a body lands on another with two shapes, the count goes to 1 and then 2, which
// makes one begin.
void PhysicsSpace::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    PhysicsBodyRecord* a = &bodyOf(fa);
    PhysicsBodyRecord* b = &bodyOf(fb);
    ContactKind kind = fa->IsSensor() || fb->IsSensor() ? ContactKind::Sensor : ContactKind::Collision;
    // Ordering by address gives a pair one key whichever fixture Box2D names first.
    Pair pair = a < b ? Pair{a, b, kind} : Pair{b, a, kind};
    // Storing the key lets EndContact lower the same count even if a sensor flag has changed
    // since.
    touching[contact] = pair;
    if (++touchCount[pair] == 1) {
        // Shared pointers keep the records alive until delivery, when a listener may already have
        // removed a body.
        begins.push_back({a->shared_from_this(), b->shared_from_this(), shapeOf(fa).shared_from_this(),
                          shapeOf(fb).shared_from_this(), kind});
    }
}

void PhysicsSpace::Impl::EndContact(b2Contact* contact) {
    auto found = touching.find(contact);
    if (found == touching.end()) return;
    auto count = touchCount.find(found->second);
    // Erasing at 0 makes the next touch count as a first one again. The count may be missing
    // already, hence the check.
    if (count != touchCount.end() && --count->second <= 0) touchCount.erase(count);
    touching.erase(found);
}

// Passes one failure slot through all begins, so it ends up holding the first exception of the
// whole step.
std::exception_ptr PhysicsSpace::Impl::deliverBegins() {
    std::exception_ptr failure;
    auto batch = std::move(begins);
    begins.clear();
    for (const auto& begin : batch) deliver(begin, failure);
    return failure;
}

// Offers one begin to the matching listeners, turning the bodies and shapes round if the types
// match in reverse. A listener for two equal types matches in the first branch and so hears the
// pair once. Types are read at this point, so a change made by an earlier listener already counts.
void PhysicsSpace::Impl::deliver(const Begin& begin, std::exception_ptr& failure) {
    const auto& [a, b, shapeA, shapeB, kind] = begin;
    if (a->callbackType == 0 || b->callbackType == 0) return;
    // Listeners may add or remove listeners while this loop runs. The copy keeps the walk valid,
    // and the removed flag filters out those that went in the meantime.
    auto snapshot = listeners;
    for (const auto& listener : snapshot) {
        if (listener->removed || listener->kind != kind) continue;
        // Checked for each listener, since the one before may have removed a body.
        if (!a->alive() || !b->alive()) return;
        PhysicsContact contact;
        if (a->callbackType == listener->first && b->callbackType == listener->second) {
            contact = {PhysicsBody(a), PhysicsBody(b), PhysicsShape(shapeA), PhysicsShape(shapeB), kind};
        } else if (b->callbackType == listener->first && a->callbackType == listener->second) {
            contact = {PhysicsBody(b), PhysicsBody(a), PhysicsShape(shapeB), PhysicsShape(shapeA), kind};
        } else {
            continue;
        }
        try {
            listener->fn(contact);
        } catch (const std::exception& e) {
            if (!failure) failure = std::current_exception();
            else Trace::write(std::string("Physics contact listener failed: ") + e.what());
        } catch (...) {
            if (!failure) failure = std::current_exception();
            else Trace::write("Physics contact listener failed");
        }
    }
}

PhysicsSpace::PhysicsSpace(Point gravity, double linearDrag, double massPerSquarePoint)
    : impl_(std::make_unique<Impl>(gravity, linearDrag, massPerSquarePoint)) {}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
PhysicsSpace::~PhysicsSpace() = default;

Point PhysicsSpace::gravity() const { return impl_->gravity; }

void PhysicsSpace::setGravity(const Point& gravity) {
    // Kept in points so that gravity() returns exactly what was set, without a detour through
    // Box2D's floats.
    impl_->gravity = gravity;
    impl_->world.SetGravity(toMetres(gravity));
}

double PhysicsSpace::linearDrag() const { return impl_->drag; }

// The stored value serves bodies built later, and the loop updates those already listed.
void PhysicsSpace::setLinearDrag(double drag) {
    impl_->drag = drag;
    for (auto& record : impl_->bodies) {
        impl_->change(*record, false, [drag](b2Body& body) { body.SetLinearDamping(float(drag)); });
    }
}

double PhysicsSpace::massPerSquarePoint() const { return impl_->massPerSquarePoint; }

// SetDensity alone leaves a body's mass as it was, so each body also goes through resetMass, which
// keeps a mass set by hand. The density is computed when the change runs, so a waiting change uses
// the latest factor.
void PhysicsSpace::setMassPerSquarePoint(double mass) {
    impl_->massPerSquarePoint = mass;
    for (auto& record : impl_->bodies) {
        impl_->change(*record, false, [impl = impl_.get(), record](b2Body& body) {
            for (auto& shape : record->shapes) {
                // A shape with no fixture yet gets its density in attach.
                if (shape->fixture) shape->fixture->SetDensity(impl->boxDensity(shape->material.density));
            }
            impl->resetMass(*record, body);
        });
    }
}

PhysicsBody PhysicsSpace::createBody(const BodyDefinition& definition) {
    auto record = std::make_shared<PhysicsBodyRecord>();
    record->space = impl_.get();
    record->definition = definition;
    record->type = definition.type;
    impl_->bodies.push_back(record);
    if (impl_->stepping) {
        // Makes later changes to this body queue behind its construction.
        record->waiting = true;
        impl_->waiting.push_back([impl = impl_.get(), record] {
            if (record->alive()) impl->build(*record);
        });
    } else {
        impl_->build(*record);
    }
    return PhysicsBody(record);
}

std::vector<PhysicsBody> PhysicsSpace::bodies() const {
    std::vector<PhysicsBody> out;
    for (const auto& record : impl_->bodies) out.push_back(PhysicsBody(record));
    return out;
}

size_t PhysicsSpace::bodyCount() const { return impl_->bodies.size(); }

double PhysicsSpace::boxMass(double width, double height, double density) const {
    return density * width * height * impl_->massPerSquarePoint;
}

// Answers null if either handle is empty; addJoint makes the other checks and reads both pointers
// without testing them.
static std::shared_ptr<PhysicsJointRecord> jointRecord(PhysicsJoint::Kind kind,
                                                      const std::shared_ptr<PhysicsBodyRecord>& first,
                                                      const std::shared_ptr<PhysicsBodyRecord>& second) {
    if (!first || !second) return nullptr;
    auto record = std::make_shared<PhysicsJointRecord>();
    record->kind = kind;
    record->first = first;
    record->second = second;
    return record;
}

PhysicsJoint PhysicsSpace::createDistanceJoint(const PhysicsBody& first, const PhysicsBody& second,
                                               const DistanceLengths& lengths) {
    auto record = jointRecord(PhysicsJoint::Kind::Distance, first.record_, second.record_);
    if (!record) return {};
    // Must be set before addJoint, which may build the joint straight away.
    record->lengths = lengths;
    return impl_->addJoint(std::move(record));
}

PhysicsJoint PhysicsSpace::createPivotJoint(const PhysicsBody& first, const PhysicsBody& second,
                                            const Point& firstAnchor, const Point& secondAnchor) {
    auto record = jointRecord(PhysicsJoint::Kind::Pivot, first.record_, second.record_);
    if (!record) return {};
    record->firstAnchor = firstAnchor;
    record->secondAnchor = secondAnchor;
    return impl_->addJoint(std::move(record));
}

std::vector<PhysicsJoint> PhysicsSpace::joints() const {
    std::vector<PhysicsJoint> out;
    for (const auto& record : impl_->joints) out.push_back(PhysicsJoint(record));
    return out;
}

size_t PhysicsSpace::jointCount() const { return impl_->joints.size(); }

// Walks copies because each removal erases from the original list. From inside a listener the
// handles are gone at once, and the Box2D objects follow at the end of the step.
void PhysicsSpace::clear() {
    auto joints = impl_->joints;
    for (auto& joint : joints) impl_->removeJoint(*joint);
    auto gone = impl_->bodies;
    for (auto& record : gone) impl_->remove(*record);
}

// The flag stays set while listeners run, so what they ask for waits, and a nested step returns at
// once. It is cleared before the waiting changes are made, and both happen before the rethrow, so
// an exception from a listener does not leave the space stuck in a step.
void PhysicsSpace::step(double seconds, int velocityIterations, int positionIterations) {
    if (impl_->stepping) return;
    impl_->stepping = true;
    impl_->world.Step(float(seconds), velocityIterations, positionIterations);
    std::exception_ptr failure = impl_->deliverBegins();
    impl_->stepping = false;
    impl_->applyWaiting();
    if (failure) std::rethrow_exception(failure);
}

bool PhysicsSpace::isStepping() const { return impl_->stepping; }

CallbackType PhysicsSpace::newCallbackType() { return ++impl_->lastCallbackType; }

ListenerKey PhysicsSpace::addBeginListener(CallbackType first, CallbackType second, ContactKind kind,
                                           BeginListener listener) {
    auto entry = std::make_shared<Impl::Listener>();
    *entry = {first, second, kind, ListenerKey::fresh(), std::move(listener)};
    impl_->listeners.push_back(entry);
    return entry->key;
}

// Marks the entry as well as erasing it, because a delivery under way may still hold it in its
// copy of the list.
bool PhysicsSpace::removeBeginListener(const ListenerKey& key) {
    auto& all = impl_->listeners;
    auto found = std::find_if(all.begin(), all.end(), [&](const auto& l) { return l->key == key; });
    if (found == all.end()) return false;
    (*found)->removed = true;
    all.erase(found);
    return true;
}

namespace {

// Collects the nearest hit of a ray. Box2D reports shapes in no fixed order, and the value
// returned steers the rest of the cast: after a hit at 0.8 and one at 0.3, only shapes nearer than
// 0.3 still matter.
class NearestHit : public b2RayCastCallback {
public:
    explicit NearestHit(const PhysicsBodyRecord* ignore) : ignore_(ignore) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        PhysicsBodyRecord& body = bodyOf(fixture);
        // A body removed by a listener stays in the Box2D world until the step ends, so it has to
        // be skipped here.
        if (&body == ignore_ || !body.alive()) return -1;  // filter this shape out, go on
        if (!hit || fraction < hit->fraction) {
            // The handles stay empty until rayCast fills them for the final hit. The normal is a
            // direction and is not scaled to points.
            hit = RayHit{PhysicsBody(), PhysicsShape(), toPoints(point), {normal.x, normal.y}, fraction};
            shape = &shapeOf(fixture);
        }
        return fraction;  // clip the ray: only nearer shapes from now on
    }

    std::optional<RayHit> hit;
    PhysicsShapeRecord* shape = nullptr;

private:
    const PhysicsBodyRecord* ignore_;
};

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

std::optional<RayHit> PhysicsSpace::rayCast(const Point& from, const Point& to, const PhysicsBody& ignore) const {
    if (!finite(from) || !finite(to)) return std::nullopt;
    b2Vec2 a = toMetres(from), b = toMetres(to);
    // Tested after the conversion, because a tiny segment can shrink to nothing as floats in
    // metres and Box2D asserts that a ray has length.
    if ((b - a).LengthSquared() <= 0.0f) return std::nullopt;
    // An empty handle gives a null pointer, which matches no body.
    NearestHit callback(ignore.record_.get());
    impl_->world.RayCast(&callback, a, b);
    if (!callback.hit) return std::nullopt;
    RayHit hit = *callback.hit;
    hit.shape = PhysicsShape(callback.shape->shared_from_this());
    hit.body = hit.shape.body();
    return hit;
}

// Measures every shape of one body against every shape of the other and keeps the smallest
// distance, the first found on a tie. A body still waiting to be built has no Box2D body and gives
// nothing.
std::optional<ClosestPoints> PhysicsSpace::closestPoints(const PhysicsBody& first, const PhysicsBody& second) {
    if (!first.valid() || !second.valid()) return std::nullopt;
    const b2Body* a = first.record_->body;
    const b2Body* b = second.record_->body;
    if (!a || !b) return std::nullopt;
    std::optional<ClosestPoints> best;
    for (const b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext()) {
        for (const b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext()) {
            b2DistanceInput input;
            // Polygons and circles have a single child, index 0.
            input.proxyA.Set(fa->GetShape(), 0);
            input.proxyB.Set(fb->GetShape(), 0);
            // Polygons carry a skin of b2_polygonRadius; measure their true outline.
            if (fa->GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0;
            if (fb->GetType() == b2Shape::e_polygon) input.proxyB.m_radius = 0;
            input.transformA = a->GetTransform();
            input.transformB = b->GetTransform();
            // Makes circles count from their rim rather than their centre.
            input.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache as a starting guess, so it must be marked empty.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            double distance = output.distance * kPointsPerMetre;
            if (!best || distance < best->distance) {
                best = ClosestPoints{toPoints(output.pointA), toPoints(output.pointB), distance};
            }
        }
    }
    return best;
}

}  // namespace runtime
