#pragma once

#include <memory>
#include <string>

#include "app/view/scroller_game/Character.h"

namespace runtime {
class PhysicsBody;
}

namespace app {

class BodyShape;
class TrolleyAnimControllerBix;

// The trolley with Nuna pushing it and Bix riding in it: one body, two
// riders animated by their own controllers over the children "nunaClip"
// and "bixClip" of "animation". It rolls under a steady push and Nuna
// gives a visible push on every 60th fixed step (a boost for the sounds).
// Rocks and stumps jolt it, bushes ruffle it and slow it once per contact,
// and each new pickup is held up by Bix. A ray 125 points ahead makes the
// riders brace for what is coming ("pre_collision"), pickups excepted.
class TrolleyRunCharacter : public Character {
public:
    static constexpr int PUSH_INTERVAL = 60;
    static constexpr double BUSH_SLOW_DOWN = 0.58;
    static constexpr double RAY_LENGTH = 125;

    TrolleyRunCharacter();
    ~TrolleyRunCharacter() override;

    const std::string& state() const { return state_; }
    int pushCounter() const { return pushCounter_; }
    bool canInterrupt() const { return canInterruptAnimation; }
    const std::shared_ptr<TrolleyAnimControllerBix>& bixController() const { return bixController_; }
    const std::shared_ptr<AnimController>& nunaController() const { return animationController; }

    void start() override;
    void fixedUpdate(runtime::Event& event) override;
    void handleContact(const runtime::PhysicsContact& contact) override;
    void onGameComplete() override;
    void enableUpdate() override;
    void disableUpdate() override;
    void update() override;
    void destroy() override;

protected:
    double FORCE_X() const override { return 30; }
    double FORCE_Y_TOUCH_SCALE() const override { return 10; }

    void create() override;
    virtual void setState(const std::string& state);
    virtual void checkState();
    virtual void onRaycast(const runtime::PhysicsBody& body);
    void onItemShown();

private:
    void castForward();
    void playBoth(const std::string& label, bool loop);
    std::shared_ptr<runtime::MovieClip> rider(const std::string& name) const;

    std::string state_ = "undefined";
    std::shared_ptr<TrolleyAnimControllerBix> bixController_;
    int pushCounter_ = 0;
    std::weak_ptr<BodyShape> lastPickup;
    double bodyHalfWidth = 0;
};

}  // namespace app
