#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/view/scroller_game/particles/ParticleManager.h"
#include "cranix/manager/DestroyableManager.h"
#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"
#include "cranix/manager/UpdateManager.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Sprite.h"
#include "runtime/physics/PhysicsSpace.h"

namespace runtime {
class Stage;
class TouchEvent;
}  // namespace runtime
namespace runtime::particles {
class DisplayObjectRenderer;
}
namespace cranix {
class IAssetProvider;
}

namespace app {

class AnimatingObstacle;
class AnimatingTile;
class Background;
class BoostSensor;
class CameraView2D;
class Character;
class Collectable;
class ContainerClip;
class DynamicTypedParticleManager;
class EjectLeafParticleManager;
class EndLevelSensor;
class Foreground;
class KeyInputManager;
class ParticleTrailManager;
class PlayerModel;
class SpeedReductionSensor;
class StaticObstacle;
class TileableSkyBoxLayer;
class World;

// Turns an editor-drawn level into a running side-scroller. Placed where the
// game's skin had its "container", it builds the game the first time it
// reaches the stage: the follow camera around the level, the particle
// managers, the character (the level's child "character"), the level
// objects inside their holders and their contact notifiers, the three
// parallax layers and the physics contact listeners.
//
// While the game runs, vertical drags (every touch point, and the mouse
// through its touch point) push the character up and down; every contact of
// the player's body goes to the character first, then to the object met.
// The score lives in the player model. Four notifiers tell the game's audio
// and view what happens; all four are null once destroyed.
//
// Each build and reaction step is a protected virtual, so a game's own
// controller can replace any of them.
class ScrollerGameController : public runtime::Sprite,
                               public cranix::IUpdatable,
                               public cranix::IDestroyable,
                               public cranix::IActivatable {
public:
    using ImageClass = ParticleManager::ImageClass;
    using Holder = std::shared_ptr<ContainerClip>;

    // The camera's depth-sorting switch.
    static inline bool SORT_CHILDREN_BY_Y = true;
    // The pickup kinds of the burst manager and their image classes.
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& pickupBurstKinds();
    // Makers of new instances of the named asset classes; a name the assets
    // lack fails here, with the provider's error.
    static std::vector<ImageClass> imageClasses(const std::shared_ptr<cranix::IAssetProvider>& assets,
                                                const std::vector<std::string>& names);

    ScrollerGameController(std::shared_ptr<World> level, std::shared_ptr<cranix::IAssetProvider> assets);
    ~ScrollerGameController() override;

    // Particle images, filled by the view before the controller reaches the stage.
    std::vector<ImageClass> leafParticleSprites;
    std::vector<ImageClass> trailParticleSprites;
    void setPlayerModel(std::shared_ptr<PlayerModel> model) { playerModel_ = std::move(model); }

    std::shared_ptr<runtime::Signal<>> collectableCollectedSignal = std::make_shared<runtime::Signal<>>();
    std::shared_ptr<runtime::Signal<std::string>> obstacleHitSignal = std::make_shared<runtime::Signal<std::string>>();
    std::shared_ptr<runtime::Signal<>> boostHitSignal = std::make_shared<runtime::Signal<>>();
    std::shared_ptr<runtime::Signal<>> gameCompleteSignal = std::make_shared<runtime::Signal<>>();

    // Score 0, the character's start, touch points on, touch listening.
    void activate() override;
    void deactivate() override {}
    void update() override;
    // Also pause or resume the level's physics.
    void enableUpdate() override;
    void disableUpdate() override;
    bool updateEnabled() const override { return updateEnabled_; }
    void destroy() override;

    const std::shared_ptr<World>& level() const { return level_; }
    const std::shared_ptr<CameraView2D>& camera() const { return camera_; }
    const std::shared_ptr<Character>& character() const { return character_; }
    bool built() const { return built_; }

protected:
    virtual void init();
    virtual void initCamera();
    // How far below a level child's depth line the character must be to be
    // drawn in front of it.
    virtual double cameraZOffset() const { return 0; }
    virtual void initParticles();
    virtual void initCharacter();
    virtual void initTracking();
    virtual void initLevelObjects();
    virtual void initRigidBody(const Holder& container);
    virtual void initCollectable(Collectable& collectable);
    virtual void initBoostSensor(BoostSensor& sensor);
    virtual void initSpeedReductionSensor(SpeedReductionSensor& sensor);
    virtual void initEndLevelSensor(EndLevelSensor& sensor);
    virtual void initStaticObstacle(StaticObstacle& obstacle);
    virtual void initAnimatingObstacle(AnimatingObstacle& obstacle);
    virtual void initSkyBoxLayers();
    virtual void initInteractions();
    // `register` in the design: into the own update manager if updatable,
    // the own destroyable manager if destroyable; and out of both.
    template <class T>
    void registerObject(const std::shared_ptr<T>& object) {
        registerParts(std::dynamic_pointer_cast<cranix::IUpdatable>(object),
                      std::dynamic_pointer_cast<cranix::IDestroyable>(object));
    }
    template <class T>
    void unregisterObject(const std::shared_ptr<T>& object) {
        unregisterParts(std::dynamic_pointer_cast<cranix::IUpdatable>(object),
                        std::dynamic_pointer_cast<cranix::IDestroyable>(object));
    }
    virtual void handleContact(const runtime::PhysicsContact& contact);
    virtual void onCollectablePickUp(const std::string& name, const Holder& container);
    virtual void onObstacleHit(const std::string& name, const Holder& container);
    virtual void onBoostHit(const std::string& name, const Holder& container);
    virtual void onEndLevelSensorHit(const std::string& name, const Holder& container);
    virtual void handleBoostSignal();

    virtual void onTouchBegin(runtime::TouchEvent& event);
    virtual void onTouchMove(runtime::TouchEvent& event);
    virtual void onTouchEnd(runtime::TouchEvent& event);

    // A child of the level the game cannot do without; throws naming it.
    std::shared_ptr<runtime::DisplayObject> requireLevelChild(const std::string& name) const;
    // A level object's contactSignal, routed to one of the handlers above.
    template <class Object>
    void wire(Object& object, void (ScrollerGameController::*handler)(const std::string&, const Holder&));

    std::shared_ptr<World> level_;
    std::shared_ptr<cranix::IAssetProvider> assets;
    std::shared_ptr<CameraView2D> camera_;
    std::shared_ptr<KeyInputManager> keyInput;
    std::shared_ptr<Character> character_;
    std::shared_ptr<runtime::MovieClip> animatingTile;
    std::shared_ptr<TileableSkyBoxLayer> frontBackgroundLayer;
    std::shared_ptr<TileableSkyBoxLayer> midBackgroundLayer;
    std::shared_ptr<TileableSkyBoxLayer> foregroundLayer;
    std::map<int, std::shared_ptr<Background>> frontBackgrounds;
    std::map<int, std::shared_ptr<Background>> midBackgrounds;
    std::map<int, std::shared_ptr<Foreground>> foregrounds;
    std::shared_ptr<runtime::particles::DisplayObjectRenderer> particleRenderer;
    std::shared_ptr<ParticleTrailManager> trailManager;
    std::shared_ptr<DynamicTypedParticleManager> pickupBurstManager;
    std::shared_ptr<EjectLeafParticleManager> leafManager;
    std::shared_ptr<PlayerModel> playerModel_;
    std::shared_ptr<cranix::UpdateManager> updateManager = std::make_shared<cranix::UpdateManager>();
    std::shared_ptr<cranix::DestroyableManager> destroyableManager = std::make_shared<cranix::DestroyableManager>();

private:
    void registerParts(const std::shared_ptr<cranix::IUpdatable>& updatable,
                       const std::shared_ptr<cranix::IDestroyable>& destroyable);
    void unregisterParts(const std::shared_ptr<cranix::IUpdatable>& updatable,
                         const std::shared_ptr<cranix::IDestroyable>& destroyable);
    void onAddedToStage(runtime::Event&);
    void listenToTouches();
    void stopListeningToTouches();
    void dropNotifiers();
    std::shared_ptr<TileableSkyBoxLayer> layerOf(double speed, const auto& tiles) const;

    bool updateEnabled_ = false;
    bool built_ = false;
    bool destroyed_ = false;
    bool listeningToMoves_ = false;
    std::weak_ptr<runtime::Stage> touchStage_;
    runtime::PhysicsSpace* contactSpace_ = nullptr;
    std::vector<runtime::ListenerKey> contactListeners_;
};

}  // namespace app
