#pragma once

#include <memory>
#include <string>

#include "app/view/scroller_game/ScrollerGameController.h"

namespace app {

class FlyingSquirrelCollectable;
class RunningCharacter;

// The flying squirrel's game: Bix flies and knocks fruit out of the trees,
// Nuna runs below and catches it. A point is scored for each fruit caught,
// one frame after the catch, when the fruit is resolved; a fruit that falls
// out of the level is missed. Bushes hand their background part to the
// level's "treeCont", boosts are announced, and either friend reaching the
// finish ends the level. Both friends' bodies are players, so Nuna's
// contacts reach the same handlers (whose character is Bix).
//
// Bix is drawn in front of a level object once he is more than 50 points
// below its depth line.
class FlyingSquirrelGameController : public ScrollerGameController {
public:
    static constexpr double CAMERA_Z_OFFSET = 50;

    FlyingSquirrelGameController(std::shared_ptr<World> level, std::shared_ptr<cranix::IAssetProvider> assets);
    ~FlyingSquirrelGameController() override;

    // Null once destroyed.
    std::shared_ptr<runtime::Signal<>> collectableCaughtSignal = std::make_shared<runtime::Signal<>>();
    std::shared_ptr<runtime::Signal<>> collectableMissedSignal = std::make_shared<runtime::Signal<>>();
    std::shared_ptr<runtime::Signal<>> nunaPantingSignal = std::make_shared<runtime::Signal<>>();

    const std::shared_ptr<RunningCharacter>& runner() const { return runner_; }

    void destroy() override;

protected:
    void init() override;
    double cameraZOffset() const override { return CAMERA_Z_OFFSET; }
    void initCharacter() override;
    void initRigidBody(const Holder& container) override;
    void initCollectable(Collectable& collectable) override;
    void onCollectablePickUp(const std::string& name, const Holder& container) override;
    void onBoostHit(const std::string& name, const Holder& container) override;
    void onEndLevelSensorHit(const std::string& name, const Holder& container) override;

private:
    void onCollectableResolved(const std::shared_ptr<FlyingSquirrelCollectable>& pickup);
    void onNunaPanting(runtime::Event& event);

    std::shared_ptr<RunningCharacter> runner_;
    std::shared_ptr<runtime::DisplayObjectContainer> treeCont_;
};

}  // namespace app
