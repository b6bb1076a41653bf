/*
 * Builds a physics body from a display clip and, for types that move, copies the body's motion
 * back to the clip. create finds the world and runs createBody outside the time step; createBody
 * splits the clip's matrix into a position and angle for the body and a scale and skew for its
 * shapes. The virtual shapes then calls the shape helpers, which pass through added and collect in
 * materials. Properties set before the body exists are kept in fields and used when it is built.
 */
#include "app/view/scroller_game/physics_utils/BodyShape.h"

#include <algorithm>
#include <cmath>

#include "app/view/scroller_game/physics_utils/Util.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "runtime/core/Trace.h"
#include "runtime/physics/PhysicsSpace.h"

namespace app {

using runtime::BodyType;
using runtime::Event;
using runtime::PhysicsShape;
using runtime::Point;

BodyShape::BodyShape() { setClassName("BodyShape"); }

BodyType BodyShape::typeStringToInt(const std::string& type) {
    if (type == "Static") return BodyType::Static;
    // Both names give the same body type; they differ in setUpdateMethod, where "Animated" does
    // not move the clip. An unknown name falls through to Dynamic.
    if (type == "Kinematic" || type == "Animated") return BodyType::Kinematic;
    return BodyType::Dynamic;
}

double BodyShape::worldScale() const { return world ? world->scale : 1; }

void BodyShape::create() {
    world = Util::findAncestorOfClass<World>(this);
    // Without an enabled world nothing is built and Entity::create is not reached, so subclasses
    // test hasBody afterwards.
    if (!world || world->disabled) {
        world = nullptr;
        return;
    }
    world->ensureCreated();
    if (_type == "Kinematic" || _type == "Animated") {
        world->doOutsideTimeStep(&BodyShape::createBody, this);
    } else {
        body = Util::findAncestorOfClass<BodyShape>(this);
        if (body && body->disabled) return;
        if (body) body->ensureCreated();
        world->doOutsideTimeStep(&BodyShape::createBody, this);
    }
    Entity::create();
}

void BodyShape::createBody() {
    if (!world || !world->world()) return;
    selfBody = true;
    body = this;
    runtime::Matrix m = Util::localizeMatrix(*world, *this);
    runtime::BodyDefinition d;
    d.type = typeStringToInt(_type);
    // Clip coordinates are divided by the world's scale: at a scale of 30, x 60 becomes 2.
    d.position = Point{m.tx, m.ty} * (1 / worldScale());
    d.angle = std::atan2(m.b, m.a);
    d.linearVelocity = _linearVelocity;
    d.angularVelocity = _angularVelocity;
    physicsBody.remove();  // a clip back on the stage builds anew; its old body must not linger
    physicsBody = world->world()->createBody(d);

    // The body carries the rotation, so the shape matrix keeps only scale and skew. A clip scaled
    // 2 by 3 and turned 90 degrees has a 0, b 2, c -3, d 0: the angle is 90 degrees, the skew 0,
    // and the matrix comes out as plain 2 by 3.
    double skew = std::atan2(-m.c, m.d) - std::atan2(m.b, m.a);
    double sy = std::hypot(m.c, m.d);
    shapeMatrix_ = {std::hypot(m.a, m.b), 0, -sy * std::sin(skew), sy * std::cos(skew), 0, 0};

    // The old handles belong to the removed body. shapes comes after the new body and shapeMatrix_
    // are set, because the helpers use both.
    materials.clear();
    shapes();
    setUpdateMethod();
    world->bodyBuilt(*this);
}

runtime::Point BodyShape::linearVelocity() const {
    return physicsBody.valid() ? physicsBody.linearVelocity() : _linearVelocity;
}

void BodyShape::setLinearVelocity(const Point& v) {
    // With a live body the field is left alone, so a rebuilt body starts again from the velocity
    // stored before.
    if (physicsBody.valid()) physicsBody.setLinearVelocity(v);
    else _linearVelocity = v;
}

double BodyShape::angularVelocity() const {
    return physicsBody.valid() ? physicsBody.angularVelocity() : _angularVelocity;
}

void BodyShape::setAngularVelocity(double v) {
    if (physicsBody.valid()) physicsBody.setAngularVelocity(v);
    else _angularVelocity = v;
}

void BodyShape::setType(const std::string& type) {
    _type = type;
    if (!physicsBody.valid()) return;
    physicsBody.setType(typeStringToInt(type));
    setUpdateMethod();
}

// The getters report the first shape's material, while the setters write the field and all shapes.
double BodyShape::friction() const { return materials.empty() ? _friction : materials.front().material().friction; }
double BodyShape::restitution() const {
    return materials.empty() ? _restitution : materials.front().material().restitution;
}
double BodyShape::density() const { return materials.empty() ? _density : materials.front().material().density; }

void BodyShape::setFriction(double v) {
    _friction = v;
    for (auto& shape : materials) shape.setFriction(v);
}

void BodyShape::setRestitution(double v) {
    _restitution = v;
    for (auto& shape : materials) shape.setRestitution(v);
}

void BodyShape::setDensity(double v) {
    _density = v;
    for (auto& shape : materials) shape.setDensity(v);
}

bool BodyShape::isSensor() const {
    if (materials.empty()) return _isSensor;
    // One sensor shape is enough for the whole clip to count as a sensor.
    return std::any_of(materials.begin(), materials.end(), [](const PhysicsShape& s) { return s.isSensor(); });
}

void BodyShape::setSensor(bool v) {
    _isSensor = v;
    for (auto& shape : materials) shape.setSensor(v);
}

PhysicsShape BodyShape::added(const std::function<PhysicsShape()>& add) {
    if (!physicsBody.valid()) return {};
    // A rejected shape is logged and an empty handle returned, so the body keeps its other shapes.
    // Other exceptions pass through.
    try {
        PhysicsShape shape = add();
        materials.push_back(shape);
        return shape;
    } catch (const runtime::PhysicsShapeError& e) {
        runtime::Trace::write("BodyShape \"" + name() + "\" (" + className() + "): shape left out: " + e.what());
        return {};
    }
}

PhysicsShape BodyShape::box(double width, double height, Point offset, double angle) {
    runtime::Rectangle r = Util::bounds(*this);
    // Zero stands for the clip's own size, for each side separately: width 40 and height 0 give 40
    // by the bounds' height.
    double w = width == 0 ? r.width : width;
    double h = height == 0 ? r.height : height;
    std::vector<Point> corners = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    auto vertices = transformVertices(orientVertices(corners, offset, angle));
    return added([&] { return physicsBody.addPolygon(vertices, material(), _isSensor); });
}

PhysicsShape BodyShape::circle(double radius, Point centre) {
    double r = radius == 0 ? Util::bounds(*this).width / 2 : radius;
    Point c = transformVertex(centre);
    // The radius is measured along the clip's x axis, so only that axis's scale counts: radius 10
    // in a clip stretched to twice its width gives 20 at world scale 1.
    double scaled = (transformVertex(centre + Point{r, 0}) - c).length();
    return added([&] { return physicsBody.addCircle(c, scaled, material(), _isSensor); });
}

std::vector<PhysicsShape> BodyShape::oval(double width, double height, Point offset, int sides, double detail,
                                          double angle) {
    // A zero width takes both sides from the bounds, and a height passed with it is ignored.
    if (width == 0) {
        runtime::Rectangle r = Util::bounds(*this);
        width = r.width;
        height = r.height;
    }
    double rx = width / 2, ry = height / 2;
    if (!world) return {};
    Point origin = Util::localizePoint(*world, *this);
    Point alongX = Util::localizePoint(*world, *this, {rx, 0});
    Point alongY = Util::localizePoint(*world, *this, {0, ry});
    // Half-axes that differ by less than 2 in the world's coordinates are treated as a circle, and
    // the angle is not used.
    if (std::abs((alongX - origin).length() - (alongY - origin).length()) < 2) return {circle(rx, offset)};
    // The count grows with size: half-axes of 30 and 40 put their ends 50 apart, which at world
    // scale 10 and detail 4 gives 20 sides. Fewer than 12 are raised to 12.
    if (sides == 0) sides = int(std::lround((alongX - alongY).length() / worldScale() * detail));
    sides = std::max(sides, 12);
    std::vector<PhysicsShape> fans;
    // The outline is cut into fans of at most eight vertices, all starting at (rx, 0). Neighbours
    // share an edge point, so no gap is left: 12 sides give points 1 to 7, then 7 to 11. With 14
    // sides the last fan would hold only point 13 and is skipped.
    for (int i = 1; i < sides; i += 6) {
        std::vector<Point> fan = {{rx, 0}};
        for (int j = i; j <= std::min(i + 6, sides - 1); ++j) {
            double t = 2 * M_PI * j / sides;
            fan.push_back({rx * std::cos(t), ry * std::sin(t)});
        }
        if (fan.size() < 3) continue;  // the last fan of some side counts holds one point only
        fans.push_back(polygon(orientVertices(fan, offset, angle)));
    }
    return fans;
}

PhysicsShape BodyShape::polygon(const std::vector<Point>& vertices) {
    auto transformed = transformVertices(vertices);
    return added([&] { return physicsBody.addPolygon(transformed, material(), _isSensor); });
}

std::vector<Point> BodyShape::orientVertices(std::vector<Point> vertices, Point offset, double angle) {
    if (angle == 0 && offset == Point{}) return vertices;
    runtime::Matrix turn = runtime::Matrix::rotation(angle * Util::D2R);
    // The turn is about the clip's origin and the offset is added afterwards, so the offset itself
    // is not rotated.
    for (auto& v : vertices) v = turn.apply(v) + offset;
    return vertices;
}

std::vector<Point> BodyShape::transformVertices(const std::vector<Point>& vertices) const {
    std::vector<Point> out;
    for (const auto& v : vertices) out.push_back(transformVertex(v));
    return out;
}

Point BodyShape::transformVertex(const Point& p) const { return shapeMatrix_.apply(p) * (1 / worldScale()); }

void BodyShape::setUpdateMethod() {
    if (!world) return;
    // Removing the listener first keeps repeated calls from adding it twice, and ends the updates
    // when the type changes to one that stays put.
    stopListening(*world, Event::ENTER_FRAME, &BodyShape::updateBodyMatrixSimple);
    bool moves = _type != "Static" && _type != "Animated";
    // The update writes world coordinates straight into x and y, which is right only for a direct
    // child of the world.
    if (moves && created && parent() == world) {
        listenWhileVisible(*world, Event::ENTER_FRAME, &BodyShape::updateBodyMatrixSimple, false, -10);
    }
}

void BodyShape::updateBodyMatrixSimple(Event&) {
    if (!physicsBody.valid()) return;
    // Keeps whole turns out of the clip's rotation and preserves the sign: 450 becomes 90, and
    // -450 becomes -90.
    setRotation(std::fmod(physicsBody.angle() * Util::R2D, 360));
    Point p = physicsBody.position() * worldScale();
    setX(p.x);
    setY(p.y);
}

}  // namespace app
