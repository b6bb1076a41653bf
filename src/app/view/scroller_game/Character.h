#pragma once

#include <memory>
#include <string>

#include "app/view/scroller_game/physics_utils/BodyShape.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/core/Signal.h"

namespace runtime {
struct PhysicsContact;
}

namespace app {

class AnimController;
class KeyInputManager;
class ParticleManager;

// The player body of the side-scrollers: a dynamic, non-rotating circle
// built from the child "collider" (radius (width + height) / 4 at the
// child's position), tagged "player" and of the World's player callback
// type. The clip sits directly in the World, so it follows its body.
//
// While its updates are on, every frame of the World pushes it forward by
// FORCE_X (fixedUpdate, after the World's gravity pass and before the clips
// follow their bodies) and keeps its trail going while it moves forward
// faster than PARTICLE_TRAIL_EMISSION_THRESHOLD. Vertical touch drags push
// it up and down. The reactions (boost, obstacle, pickup, end) only set
// flags here; the game characters act on them in their own fixed step.
class Character : public BodyShape, public cranix::IUpdatable, public cranix::IDestroyable {
public:
    static constexpr double PARTICLE_TRAIL_EMISSION_THRESHOLD = 1;

    Character();
    ~Character() override;

    // Raised by a game character that boosts itself; null once destroyed.
    std::shared_ptr<runtime::Signal<>> onBoostSignal = std::make_shared<runtime::Signal<>>();

    // Starts the trail and turns user input on (the game's activation).
    virtual void start();
    void enableUserInput() { userInputEnabled = true; }
    void disableUserInput() { userInputEnabled = false; }

    // Fixed steps, animation and trail start and stop together.
    void enableUpdate() override;
    void disableUpdate() override;
    bool updateEnabled() const override { return _updateEnabled; }
    void update() override;
    virtual void fixedUpdate(runtime::Event& event);

    // Stage y of each touch divided by the screen scale. Each move of a drag
    // after its first pushes by the distance moved x FORCE_Y_TOUCH_SCALE.
    virtual void onTouchDown(double y);
    virtual void onTouchMoved(double y);
    virtual void onTouchUp();

    virtual void onBoostHit(const std::string& kind);
    // "bush" slows the character down at its next fixed step and restarts
    // the drag count; other kinds change nothing.
    virtual void onObstacleHit(const std::string& kind);
    virtual void onCollectableCollected(const std::string& kind);
    virtual void onGameComplete();
    // Every contact routed to the character, before the object's own handling.
    virtual void handleContact(const runtime::PhysicsContact& contact);

    // The trail; a child "emitter_position" gives where it leaves the
    // character and is then removed.
    void setParticleManager(std::shared_ptr<ParticleManager> manager);
    const std::shared_ptr<ParticleManager>& particleManager() const { return _particleManager; }
    void setIsSinglePlayer(bool single) { _isSinglePlayer = single; }
    bool isSinglePlayer() const { return _isSinglePlayer; }

    // Bobs up and down by 10 points every second, for ever.
    void hover();
    // Drops the notifier, tweens, trail, key manager and animation. It runs
    // when the character leaves the stage and again from the controller;
    // the second run changes nothing.
    void destroy() override;

protected:
    virtual double FORCE_X() const { return 10; }
    virtual double FORCE_Y() const { return 6; }
    virtual double FORCE_Y_TOUCH_SCALE() const { return 4; }
    virtual double BOOST_IMPULSE() const { return 650; }

    void create() override;
    void shapes() override;

    virtual bool isUsingMouse();
    virtual void handleInteractivity(const std::string& kind) { (void)kind; }
    void addListeners();
    void removeListeners();
    // Emission on above the threshold speed, off at or below it; the
    // emitter follows the character.
    void updateParticles();
    virtual void onKeyUpSignal(uint32_t keyCode) { (void)keyCode; }
    void onUninterruptableAnimationComplete() { canInterruptAnimation = true; }

    std::shared_ptr<ParticleManager> _particleManager;
    bool _isSinglePlayer = true;
    std::shared_ptr<KeyInputManager> _keyInputManager;
    std::shared_ptr<AnimController> animationController;
    bool _updateEnabled = false;
    double emitterOffsetX = 0;
    double emitterOffsetY = 0;
    bool userInputEnabled = true;
    bool isBoosted = false;
    bool reverseBoosted = false;
    bool canInterruptAnimation = true;
    int draggingTotal = 10;
    int draggingCounter = 10;
    double lastY = -1;
    runtime::Point force;
    runtime::Point impulse;
    // Cleared while an up or down arrow is held; the game characters steer
    // by pointer all the same.
    bool _isUsingMouse = false;
};

}  // namespace app
