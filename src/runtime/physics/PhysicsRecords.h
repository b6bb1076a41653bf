#pragma once

// Internal to the physics adapter: the only header that names Box2D. Nothing
// outside src/runtime/physics includes it.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PhysicsSpace.h"

namespace runtime {

inline b2Vec2 toMetres(const Point& p) {
    return {float(p.x / kPointsPerMetre), float(p.y / kPointsPerMetre)};
}
inline Point toPoints(const b2Vec2& v) { return {v.x * kPointsPerMetre, v.y * kPointsPerMetre}; }

inline b2BodyType boxType(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

inline b2Filter boxFilter(const CollisionFilter& filter) {
    b2Filter out;
    out.categoryBits = filter.groups;
    out.maskBits = filter.collidesWith;
    return out;
}

struct PhysicsShapeRecord : std::enable_shared_from_this<PhysicsShapeRecord> {
    std::weak_ptr<PhysicsBodyRecord> owner;
    b2Fixture* fixture = nullptr;  // null until made and once gone
    PhysicsShape::Kind kind = PhysicsShape::Kind::Polygon;
    std::vector<Point> vertices;
    double radius = 0;
    Material material;
    bool sensor = false;
    CollisionFilter filter;
};

struct PhysicsBodyRecord : std::enable_shared_from_this<PhysicsBodyRecord> {
    PhysicsSpace::Impl* space = nullptr;  // null once gone
    b2Body* body = nullptr;               // null until made and once gone
    BodyDefinition definition;            // read until the body is made
    BodyType type = BodyType::Dynamic;
    CallbackType callbackType = 0;
    std::any userData;
    std::vector<std::shared_ptr<PhysicsShapeRecord>> shapes;
    std::optional<double> handMass;  // set by hand; outlives new shapes and types
    bool waiting = false;  // has changes waiting for the end of the step

    bool alive() const { return space != nullptr; }
};

struct DistanceLengths;
void setBoxLengths(b2DistanceJoint& joint, const DistanceLengths& lengths);

struct PhysicsJointRecord : std::enable_shared_from_this<PhysicsJointRecord> {
    PhysicsSpace::Impl* space = nullptr;  // null once gone
    b2Joint* joint = nullptr;             // null until made and once gone
    PhysicsJoint::Kind kind = PhysicsJoint::Kind::Distance;
    std::shared_ptr<PhysicsBodyRecord> first, second;
    Point firstAnchor, secondAnchor;  // pivots: in each body's coordinates
    DistanceLengths lengths;          // distance joints: as last asked

    bool alive() const { return space != nullptr && first->alive() && second->alive(); }
};

struct PhysicsSpace::Impl : b2ContactListener, b2DestructionListener {
    using Change = std::function<void(b2Body&)>;

    Impl(Point gravity, double drag, double massPerSquarePoint);
    ~Impl() override;

    // Runs `change` on the body now, or at the end of the step when it is
    // structural and the space steps, or when the body waits already.
    void change(PhysicsBodyRecord& record, bool structural, Change change);
    void build(PhysicsBodyRecord& record);
    void attach(PhysicsShapeRecord& shape, b2Body& body);
    void remove(PhysicsBodyRecord& record);
    void destroyNow(PhysicsBodyRecord& record);
    void applyWaiting();
    float boxDensity(double density) const;
    // Box2D's mass from the shapes, or the mass set by hand.
    void resetMass(PhysicsBodyRecord& record, b2Body& body);
    PhysicsJoint addJoint(std::shared_ptr<PhysicsJointRecord> record);
    void buildJoint(PhysicsJointRecord& record);
    void removeJoint(PhysicsJointRecord& record);
    // Box2D destroys the joints of a body it destroys.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    struct Begin;
    // The begins of the step to the listeners; answers the first exception.
    std::exception_ptr deliverBegins();
    void deliver(const Begin& begin, std::exception_ptr& failure);

    struct Listener {
        CallbackType first;
        CallbackType second;
        ContactKind kind;
        ListenerKey key;
        BeginListener fn;
        bool removed = false;
    };
    // A touching pair of bodies of one kind, the lower record first.
    using Pair = std::tuple<const PhysicsBodyRecord*, const PhysicsBodyRecord*, ContactKind>;
    struct Begin {
        std::shared_ptr<PhysicsBodyRecord> a, b;
        std::shared_ptr<PhysicsShapeRecord> shapeA, shapeB;
        ContactKind kind;
    };

    b2World world;
    Point gravity;
    double drag;
    double massPerSquarePoint;
    std::vector<std::shared_ptr<PhysicsBodyRecord>> bodies;
    std::vector<std::shared_ptr<PhysicsJointRecord>> joints;
    std::vector<std::function<void()>> waiting;
    bool stepping = false;
    CallbackType lastCallbackType = 0;
    std::vector<std::shared_ptr<Listener>> listeners;
    std::map<const b2Contact*, Pair> touching;
    std::map<Pair, int> touchCount;
    std::vector<Begin> begins;
};

}  // namespace runtime
