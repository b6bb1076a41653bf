/*
 * Draws the Box2D world as it stands, for debugging: bodies first, then joints over them. Shapes
 * are read from the fixtures, not from the records, so what appears is what Box2D simulates.
 * Metres become points here, and the bitmap overload only adds a scaled cairo context around the
 * same drawing.
 */
#include <cairo.h>

#include <cmath>

#include "runtime/physics/PhysicsRecords.h"
#include "runtime/physics/PhysicsSpace.h"
#include "runtime/render/BitmapData.h"

namespace runtime {

namespace {

struct Rgb {
    double r, g, b;
};

// The default case takes dynamic bodies.
Rgb colourOf(b2BodyType type) {
    switch (type) {
        case b2_staticBody: return {0.20, 0.62, 0.25};
        case b2_kinematicBody: return {0.20, 0.40, 0.85};
        default: return {0.93, 0.50, 0.10};
    }
}

// Outlines in points, one fixture at a time, in the body's colour.
class CairoOutline {
public:
    // The context is borrowed and must outlive this object.
    explicit CairoOutline(cairo_t* cr) : cr_(cr) {}

    void fixture(const b2Fixture& fixture) {
        const b2Transform& at = fixture.GetBody()->GetTransform();
        // Without a fresh path, cairo_arc would draw a line from the last current point to the
        // circle.
        cairo_new_path(cr_);
        if (fixture.GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<const b2CircleShape*>(fixture.GetShape());
            Point c = toPoints(b2Mul(at, circle->m_p));
            double r = circle->m_radius * kPointsPerMetre;
            cairo_arc(cr_, c.x, c.y, r, 0, 2 * M_PI);
            // A point on the rim in body coordinates: with a radius of 1 metre and a quarter turn,
            // it lies 50 points from the centre along y.
            Point edge = toPoints(b2Mul(at, circle->m_p + b2Vec2(circle->m_radius, 0)));
            cairo_move_to(cr_, c.x, c.y);  // a spoke shows the turn
            cairo_line_to(cr_, edge.x, edge.y);
        } else if (fixture.GetType() == b2Shape::e_polygon) {
            auto* polygon = static_cast<const b2PolygonShape*>(fixture.GetShape());
            for (int i = 0; i < polygon->m_count; ++i) {
                Point p = toPoints(b2Mul(at, polygon->m_vertices[i]));
                i == 0 ? cairo_move_to(cr_, p.x, p.y) : cairo_line_to(cr_, p.x, p.y);
            }
            cairo_close_path(cr_);
        }
        Rgb c = colourOf(fixture.GetBody()->GetType());
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, 0.25);
        // Keeps the path, which the stroke below needs for the outline.
        cairo_fill_preserve(cr_);
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, 1.0);
        const double dash[] = {4.0, 3.0};
        // Sensors are dashed. A count of 0 gives a solid line and also clears the dash left by an
        // earlier sensor.
        cairo_set_dash(cr_, dash, fixture.IsSensor() ? 2 : 0, 0);
        cairo_stroke(cr_);
    }

    // A line between the joint's anchors, in grey.
    void joint(const b2Joint& joint) {
        Point a = toPoints(joint.GetAnchorA());
        Point b = toPoints(joint.GetAnchorB());
        cairo_new_path(cr_);
        // The last fixture may have been a sensor, and its dash would carry over.
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_set_source_rgba(cr_, 0.35, 0.35, 0.40, 1.0);
        cairo_move_to(cr_, a.x, a.y);
        cairo_line_to(cr_, b.x, b.y);
        cairo_stroke(cr_);
    }

private:
    cairo_t* cr_;
};

}  // namespace

void PhysicsSpace::debugDraw(cairo_t* cr) const {
    // Gives the caller back its line width, dash and colour at the end.
    cairo_save(cr);
    cairo_set_line_width(cr, 1.5);
    CairoOutline outline(cr);
    for (const auto& record : impl_->bodies) {
        // Bodies waiting for the end of a step have no Box2D body yet.
        if (!record->body) continue;
        for (const b2Fixture* f = record->body->GetFixtureList(); f; f = f->GetNext()) outline.fixture(*f);
    }
    for (const auto& record : impl_->joints) {
        if (record->joint) outline.joint(*record->joint);
    }
    cairo_restore(cr);
}

void PhysicsSpace::debugDraw(BitmapData& target, double scale) const {
    cairo_t* cr = cairo_create(target.surface());
    // With a scale of 2, the point (100, 50) lands on (200, 100) and the 1.5 wide lines become 3
    // wide.
    cairo_scale(cr, scale, scale);
    debugDraw(cr);
    cairo_destroy(cr);
}

}  // namespace runtime
