#pragma once

#include <string>
#include <vector>

#include "app/view/scroller_game/physics_utils/Entity.h"
#include "runtime/geom/Geometry.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsShape.h"

namespace app {

class World;

// A clip that builds its own physics body when it reaches the stage: at the
// place, angle, scale and skew it has inside its World, with shapes that
// subclasses build in shapes() from its bounds (box, circle, oval, polygon).
// The settings below may be set before the body exists; they are held and
// the body takes them at creation. A shape the physics space refuses is left
// out and an error naming the clip is written to the trace. Leaving the stage
// leaves the body in its space; building again (back on the stage) replaces
// it.
//
// Body types by name: "Static", "Kinematic", "Dynamic", and "Animated" (a
// kinematic body that neither drives its clip nor follows it). The clip of a
// body that is neither "Static" nor "Animated" follows its body when it is a
// direct child of the World.
class BodyShape : public Entity {
public:
    BodyShape();

    double _angularVelocity = 0;
    std::string _type = "Dynamic";
    double _friction = 0.2;
    double _restitution = 0;
    double _density = 1;
    bool _isSensor = false;
    bool applyGravity = true;
    World* world = nullptr;
    BodyShape* body = nullptr;
    runtime::PhysicsBody physicsBody;
    // One shape per entry, in the order built; each carries its material.
    std::vector<runtime::PhysicsShape> materials;
    bool selfBody = false;
    runtime::Point _linearVelocity;

    static runtime::BodyType typeStringToInt(const std::string& type);

    // The shape transform: the clip's transform inside the World without
    // translation and rotation (scale and skew only). Named apart from
    // DisplayObject::matrix(), the clip's own transform.
    const runtime::Matrix& shapeMatrix() const { return shapeMatrix_; }

    double linearVelocityX() const { return linearVelocity().x; }
    void setLinearVelocityX(double v) { setLinearVelocity({v, linearVelocity().y}); }
    double linearVelocityY() const { return linearVelocity().y; }
    void setLinearVelocityY(double v) { setLinearVelocity({linearVelocity().x, v}); }
    runtime::Point linearVelocity() const;
    void setLinearVelocity(const runtime::Point& v);
    double angularVelocity() const;
    void setAngularVelocity(double v);
    const std::string& type() const { return _type; }
    // Once the body exists its type changes at once and the follow rule is
    // applied again.
    void setType(const std::string& type);
    // The first shape's value once the body exists; setting writes every shape.
    double friction() const;
    void setFriction(double v);
    double restitution() const;
    void setRestitution(double v);
    double density() const;
    void setDensity(double v);
    // Whether any shape is a sensor once the body exists; setting sets every shape.
    bool isSensor() const;
    void setSensor(bool v);

    // True once this clip built a body that is still in a space.
    bool hasBody() const { return physicsBody.valid(); }

    void createBody();

    // Shape builders for shapes(); each answers what it added (an empty
    // shape when refused or without a body). Zero sizes come from the bounds.
    // A box is centred on the registration point; a circle's radius follows
    // the clip's horizontal scale only.
    runtime::PhysicsShape box(double width = 0, double height = 0, runtime::Point offset = {}, double angle = 0);
    runtime::PhysicsShape circle(double radius = 0, runtime::Point centre = {});
    // An ellipse as fans of at most 8 vertices (a circle when nearly round);
    // a fan of fewer than 3 vertices is skipped.
    std::vector<runtime::PhysicsShape> oval(double width = 0, double height = 0, runtime::Point offset = {},
                                            int sides = 0, double detail = 4, double angle = 0);
    runtime::PhysicsShape polygon(const std::vector<runtime::Point>& vertices);

    // Turns every vertex by `angle` degrees about the origin, then adds `offset`.
    static std::vector<runtime::Point> orientVertices(std::vector<runtime::Point> vertices, runtime::Point offset = {},
                                                      double angle = 0);
    std::vector<runtime::Point> transformVertices(const std::vector<runtime::Point>& vertices) const;
    runtime::Point transformVertex(const runtime::Point& p) const;

    void setUpdateMethod();
    void updateBodyMatrixSimple(runtime::Event&);

protected:
    void create() override;
    // Builds the shapes; empty here, each subclass adds one.
    virtual void shapes() {}

private:
    runtime::PhysicsShape added(const std::function<runtime::PhysicsShape()>& add);
    runtime::Material material() const { return {_friction, _restitution, _density}; }
    double worldScale() const;

    runtime::Matrix shapeMatrix_;
};

}  // namespace app
