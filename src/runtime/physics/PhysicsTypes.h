#pragma once

#include <cstdint>

#include "runtime/geom/Geometry.h"

namespace runtime {

// Units of the physics adapter: points (y down), seconds and radians
// (clockwise on screen). Box2D runs in metres behind it, one metre being
// kPointsPerMetre points, because Box2D moves a body at most 2 of its units
// per step: at one unit per point every body would be held to 40 points/s at
// a 0.05 s step. At 50 points per metre the cap is 2000 points/s and the
// contact slop a quarter of a point.
inline constexpr double kPointsPerMetre = 50.0;

// Mass is density x area in square points x the space's mass per square
// point; a box of 40 x 40 points of density 1 weighs 1.6 at the default.
inline constexpr double kDefaultMassPerSquarePoint = 0.001;

// Contacts closing slower than this (points/s) do not bounce. Box2D's own
// default is one metre a second (50 points/s here), which would make slow
// bounces dead.
inline constexpr double kRestitutionThreshold = 1.0;

// Box2D moves a body, kinematic ones included, at most 2 metres a step
// whatever its speed: 100 points a step at this scale.
inline constexpr double kMaxMovePerStep = 2 * kPointsPerMetre;

enum class BodyType { Static, Kinematic, Dynamic };

// A shape's surface. One friction stands for static, dynamic and rolling
// friction; two shapes in contact mix as sqrt(f1 f2) and max(r1, r2).
struct Material {
    double friction = 0.2;
    double restitution = 0;
    double density = 1;

    bool operator==(const Material&) const = default;
};

// Which shapes meet. Groups are numbered 1 to 16; two shapes collide when
// each is in a group the other collides with. A filter in group 1 that
// collides with every group but group 1 keeps shapes of one assembly apart.
struct CollisionFilter {
    uint16_t groups = 0x0001;        // one bit per group the shape is in
    uint16_t collidesWith = 0xFFFF;  // one bit per group it meets

    static constexpr uint16_t bit(int group) { return uint16_t(1u << (group - 1)); }
    // In `group`, meeting every group but its own.
    static constexpr CollisionFilter apartFromOwnGroup(int group) {
        return {bit(group), uint16_t(0xFFFF & ~bit(group))};
    }
    bool operator==(const CollisionFilter&) const = default;
};

// The settings a body is made with.
struct BodyDefinition {
    BodyType type = BodyType::Dynamic;
    Point position;             // points
    double angle = 0;           // radians
    Point linearVelocity;       // points/s
    double angularVelocity = 0; // radians/s
    bool fixedRotation = false;
};

// A label that begin listeners select bodies by (see PhysicsSpace). Zero is
// no type: such bodies report no contacts.
using CallbackType = uint32_t;

enum class ContactKind {
    Collision,  // two solid shapes touch
    Sensor,     // a sensor shape overlaps another shape
};

}  // namespace runtime
