#pragma once

#include <memory>
#include <vector>

#include "app/view/flower_grab/FlowerGrabberCharacterController.h"
#include "runtime/core/Signal.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"

namespace runtime {
class Bitmap;
class DisplayObjectContainer;
class Event;
class MovieClip;
class PhysicsSpace;
class Sprite;
}  // namespace runtime

namespace app {

class AnimController;
class BixPhysicsActor;
class FlowerGrabFlower;
class PhysicsActor;

// Bix hanging from Nuna's tail. The tail is a physics chain in the game
// skin's coordinates (one point is one physics unit): a kinematic top that
// eases toward the pointer's x between the skin's markers "boundsLeft" and
// "boundsRight", six light links held apart by distance joints, and the
// hanging body that carries Bix's clip (the skin child "bix"), pinned under
// the last link. A dunk lengthens every joint from 3 to 55 over 51 updates
// and back over 51 more, while Bix plays his labelled animations (each label
// of his clip holds a nested "anim"). The tail is drawn as quadratic curves
// in the skin child "tailContainer".
//
// The world is built once, when Bix's clip first reaches the stage; each
// update then steps it by a fixed 0.04 s. The top is driven by velocity and
// reaches the eased x at the end of the step (xProgress, read after update,
// is exact); an easing step longer than Box2D's move per step (one from
// bound to bound is) jumps the excess by transform.
//
// Build it while the skin is off the stage, then put the skin on the stage.
class BixController : public FlowerGrabberCharacterController {
public:
    static constexpr int STATE_USER_INPUT = 0;
    static constexpr int STATE_DUNKING = 1;
    static constexpr int STATE_ASCENDING = 2;
    static constexpr double H_EASE = 0.3;
    static constexpr int descAscSpeed = 50;
    static constexpr int ROPE_LENGTH = 6;
    static constexpr double chainLength_A = 3;
    static constexpr double chainLength_B = 55;
    static constexpr double GRAVITY_Y = 500;
    static constexpr double STEP_SECONDS = 0.04;
    static constexpr int STEP_ITERATIONS = 10;
    static constexpr double OFF_SCREEN_X = -20;
    static constexpr uint32_t TAIL_COLOUR = 0x571802;
    static constexpr double DEBUG_WIDTH = 720;
    static constexpr double DEBUG_HEIGHT = 440;

    // Throws std::invalid_argument when the skin lacks "bix", "nuna" with its
    // "target", "boundsLeft", "boundsRight" or "tailContainer" (a sprite), or
    // when "boundsLeft" does not lie left of "boundsRight".
    explicit BixController(std::shared_ptr<runtime::DisplayObjectContainer> gameSkin);
    ~BixController() override;

    // From STATE_USER_INPUT only: starts a dunk.
    void dunk();
    void update() override;
    // Also switch the animation controller.
    void enableUpdate() override;
    void disableUpdate() override;

    // Plays "ascending_success" holding the flower's kind and marks the
    // flower held for the rest of this dunk.
    void setFlowerCollected(const FlowerGrabFlower& flower);
    // Removes listeners, the world and its bodies, and drops Bix's clip.
    void destroy() override;

    // 0 with the top of the tail on the left bound, 1 on the right.
    double xProgress() const;
    // 0 at rest, 1 at the bottom of a dunk.
    double tailProgress() const { return progress_; }
    double targetPosH() const { return targetPosH_; }
    int state() const { return state_; }
    int counter() const { return counter_; }
    // Bix's clip; null once destroyed.
    const std::shared_ptr<runtime::MovieClip>& skin() const { return skin_; }
    // Null until Bix's clip reaches the stage and after destroy.
    runtime::PhysicsSpace* world() const { return world_.get(); }
    const runtime::PhysicsJoint& endJoint() const { return endJoint_; }
    // The tail's line width of the last drawing.
    double tailWidth() const { return tailWidth_; }

    std::shared_ptr<AnimController> animController;
    // A flower is held in this dunk.
    bool flowerCollected = false;
    const double BOUNDS_LEFT;
    const double BOUNDS_RIGHT;
    // The y of Nuna's "target" in the skin's coordinates.
    const double topFixtureY;
    const double startingPosX;
    // The length every distance joint of the tail is given, 3 to 55.
    double chainLength = chainLength_A;
    runtime::PhysicsBody topFixture;
    // The top's actor first, then one per link, top to bottom.
    std::vector<std::shared_ptr<PhysicsActor>> links;
    std::shared_ptr<BixPhysicsActor> bixActor;
    std::shared_ptr<runtime::Sprite> tailContainer;
    double worldScale = 1;
    // Set before the skin reaches the stage to outline the world over the
    // given container (the game skin when none).
    bool enablePhysicsDebug = false;
    std::shared_ptr<runtime::DisplayObjectContainer> sceneSkinForPhysicsDebug;

    std::shared_ptr<runtime::Signal<>> descentStartedSignal = std::make_shared<runtime::Signal<>>();
    std::shared_ptr<runtime::Signal<>> ascentStartedSignal = std::make_shared<runtime::Signal<>>();
    std::shared_ptr<runtime::Signal<>> ascentCompleteSignal = std::make_shared<runtime::Signal<>>();
    std::shared_ptr<runtime::Signal<>> flailingSignal = std::make_shared<runtime::Signal<>>();
    std::shared_ptr<runtime::Signal<>> missedSignal = std::make_shared<runtime::Signal<>>();
    // Carries the y of Bix's clip.
    std::shared_ptr<runtime::Signal<double>> offScreenSignal = std::make_shared<runtime::Signal<double>>();

protected:
    void initPhysics();
    // One more link under the last body, joined to it; the end joint moves
    // to the new link.
    void addLink();
    void attachEnd();
    // The pointer's x in the game skin's coordinates.
    double getDragPos() const;
    void updateBixPos();
    void setState(int state);
    void onAscentComplete();
    void onIdleAnimComplete();

private:
    void onAddedToStage(runtime::Event& event);
    void stepState();
    void stepDunking();
    void stepAscending();
    void writeChainLength();
    void drawTail();
    void checkOffScreen();
    void playIdle();
    runtime::PhysicsBody addBody(runtime::BodyType type, const runtime::Point& position, double angle,
                                 double width, double height);

    std::shared_ptr<runtime::DisplayObjectContainer> gameSkin_;
    std::shared_ptr<runtime::MovieClip> skin_;
    std::unique_ptr<runtime::PhysicsSpace> world_;
    runtime::PhysicsJoint endJoint_;
    std::shared_ptr<runtime::Bitmap> debugView_;
    runtime::ListenerKey addedKey_;
    double targetPosH_ = 0;
    double progress_ = 0;
    double tailWidth_ = 0;
    double lastClipX_ = 0;
    int state_ = STATE_USER_INPUT;
    int counter_ = 0;
    bool failPlayed_ = false;
    bool destroyed_ = false;
};

}  // namespace app
