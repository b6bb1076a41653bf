#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/view/scroller_game/physics_utils/Scroller.h"
#include "runtime/physics/PhysicsSpace.h"

namespace runtime {
class Bitmap;
}

namespace app {

class BodyShape;

// A level clip that owns a physics space and steps it once per displayed
// frame by a fixed `timeStep`, whatever the time between frames.
//
// Frame work, highest priority first (the frame event is one broadcast over
// every object): the gravity pass (10, on the World's own frame event), the
// step (0, on the stage's), the characters' pushes (0, on the World's), the
// clip follows of BodyShape (-10, on the World's). Neither the step nor the
// gravity pass runs while `paused`.
//
// The space is made at each creation, with gravity (0, 0) and a linear drag
// of kLinearDrag (see PhysicsSpace for the formula); the World adds its own
// gravity (gravityX, gravityY, captured at creation) to dynamic bodies.
class World : public Scroller {
public:
    static constexpr double kLinearDrag = 0.9;
    static constexpr int kDebugDrawWidth = 720;
    static constexpr int kDebugDrawHeight = 440;

    World();
    ~World() override;

    double scale = 1;  // display units per physics unit
    double timeStep = 0.05;
    int velocityIterations = 10;
    int positionIterations = 10;
    double gravityX = 0;
    double gravityY = 10;
    bool paused = false;
    bool debugDraw = false;
    // Characters carry the first, obstacles and sensors the second.
    runtime::CallbackType CB_PLAYER = 0;
    runtime::CallbackType CB_COLLIDER = 0;

    // The physics space; null before creation and once dropped.
    runtime::PhysicsSpace* world() const { return space_.get(); }
    // Clears the space and lets it go: every body handle of it is gone.
    void dropWorld();
    const runtime::Point& gravity() const { return gravity_; }
    // The debug drawer (with `debugDraw`), or null.
    const std::shared_ptr<runtime::Bitmap>& debugDrawer() const { return debugDrawer_; }

    void step(runtime::Event&);
    void applyGravityToWorld(runtime::Event&);
    // Calls `function` with the arguments at once; bodies asked for while the
    // space steps are made by the space at the end of the step.
    template <class F, class... Args>
    void doOutsideTimeStep(F&& function, Args&&... args) {
        std::invoke(std::forward<F>(function), std::forward<Args>(args)...);
    }

    // Called by BodyShape once it built its body.
    void bodyBuilt(BodyShape& shape);

protected:
    void create() override;

private:
    bool takesGravity(const runtime::PhysicsBody& body) const;
    void drawDebug();

    std::unique_ptr<runtime::PhysicsSpace> space_;
    runtime::Point gravity_;
    std::shared_ptr<runtime::Bitmap> debugDrawer_;
    std::vector<std::pair<runtime::PhysicsBody, std::weak_ptr<BodyShape>>> built_;
};

}  // namespace app
