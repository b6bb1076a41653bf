/*
 * Builds a playable level from an asset class named by a string and leaves the scene some time
 * after the game reports its end. Control runs from init, which makes the controller, to activate,
 * which listens to its completion signal, then through onGameComplete and a delay to
 * onTimeoutComplete, which navigates. The callbacks hold the view weakly, so neither the signal
 * nor a pending delay keeps it alive. checkConfiguration is a separate static path: it needs no
 * view and inspects the children that the level and its characters must have.
 */
#include "app/view/flying_squirrel/FlyingSquirrelGameView.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/flying_squirrel/FlyingCharacter.h"
#include "app/view/flying_squirrel/FlyingSquirrelAudioController.h"
#include "app/view/flying_squirrel/FlyingSquirrelCharacterStates.h"
#include "app/view/flying_squirrel/FlyingSquirrelCollectable.h"
#include "app/view/flying_squirrel/FlyingSquirrelGameController.h"
#include "app/view/flying_squirrel/RunningCharacter.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/ScrollerGameSceneView.h"
#include "app/view/scroller_game/ScrollerLevelContract.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "cranix/assets/IAssetProvider.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "utils/injection/ClassTable.h"

namespace app {

FlyingSquirrelGameView::~FlyingSquirrelGameView() = default;

// The table is built on the first call and the same one is returned afterwards; worldName is the
// one field added to those of GameSceneView.
const utils::ClassDescription& FlyingSquirrelGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<FlyingSquirrelGameView>("FlyingSquirrelGameView").base<GameSceneView>()
        .field("worldName", &FlyingSquirrelGameView::worldName);
    return table;
}

namespace {

using States = FlyingSquirrelCharacterStates;

// The friend's "animation" with a label for each of its states.
std::shared_ptr<runtime::MovieClip> checkAnimation(SkinContract& check, const runtime::DisplayObjectContainer& friendClip,
                                                   const std::string& name, std::initializer_list<const char*> states) {
    const auto animation = check.requireChild<runtime::MovieClip>(friendClip, "animation", name);
    if (!animation) return nullptr;
    // The loop goes on after a missing label, so each state in the list is checked in one pass.
    for (const char* state : states) check.requireLabel(*animation, state, name + "'s \"animation\"");
    return animation;
}

// Looks at direct children only: fruit nested deeper does not make its parent a holder.
bool holdsFruit(const ContainerClip& holder) {
    return std::any_of(holder.children().begin(), holder.children().end(), [](const auto& inner) {
        return dynamic_cast<const FlyingSquirrelCollectable*>(inner.get()) != nullptr;
    });
}

// Each fruit's holder keeps the clip that falls when Bix knocks it loose;
// a fault is named once per holder class.
void checkFruit(SkinContract& check, const World& level, const std::string& where) {
    std::set<std::string> checked;
    for (const auto& child : level.children()) {
        const auto* holder = dynamic_cast<const ContainerClip*>(child.get());
        // The order of the tests matters. A class name enters the set only once a holder with
        // fruit is found, so an empty holder does not use up its class. With three filled holders
        // of one class, the first insert succeeds and is checked, and the other two are skipped.
        if (!holder || !holdsFruit(*holder) || !checked.insert(holder->className()).second) continue;
        check.requireChild(*holder, "collectableClip", "the holder \"" + holder->className() + "\" in " + where);
    }
}

}  // namespace

void FlyingSquirrelGameView::checkConfiguration(cranix::ViewContract& contract) {
    ScrollerLevelContract level(contract, "FSLevelLayout");
    SkinContract& check = level.skin();
    check.requireClasses({"LeafParticles1", "LeafParticles2", "LeafParticles3"});
    // The leaf classes come first because they do not depend on the level; everything below reads
    // its children.
    if (!level.level()) return;
    const World& world = *level.level();
    const std::string where = "the level \"" + level.worldName() + "\"";
    check.requireChild<runtime::DisplayObjectContainer>(world, "treeCont", where);
    checkFruit(check, world, where);
    if (const auto bix = check.requireChild<FlyingCharacter>(world, "character", where)) {
        const auto animation = checkAnimation(check, *bix, "Bix",
                                              {States::IDLE, States::SLOW, States::FAST, States::HYPERSPACE,
                                               States::OBSTACLE, States::COMPLETE, States::PRE_COLLISION});
        if (animation) check.requireChild<runtime::MovieClip>(*animation, "boostAnim", "Bix's \"animation\"");
    }
    // Nuna's list is shorter than Bix's: OBSTACLE and PRE_COLLISION are not asked of her. Her
    // "collider" is required because RunningCharacter::shapes throws without it.
    if (const auto nuna = check.requireChild<RunningCharacter>(world, "runningCharacter", where)) {
        check.requireChild(*nuna, "collider", "Nuna");
        checkAnimation(check, *nuna, "Nuna", {States::IDLE, States::SLOW, States::FAST, States::HYPERSPACE, States::COMPLETE});
    }
}

void FlyingSquirrelGameView::init() {
    // Registered before the base init runs, and only if there is no model under this id, so that
    // an existing one is kept.
    if (auto appConfig = bixNunaConfig(); appConfig && !appConfig->getGameModel(GAME_ID))
        appConfig->registerGameModel(GAME_ID, std::make_shared<BixNunaGameModel>());
    GameSceneView::init();
    auto level = std::dynamic_pointer_cast<World>(assets->getClip(worldName));
    // The cast gives null for a missing clip as well as for one of another class. Throwing here
    // leaves controller_ unset.
    if (!level) throw std::runtime_error("\"" + worldName + "\" is no level: its class is not a World");
    controller_ = std::make_shared<FlyingSquirrelGameController>(std::move(level), assets);
    if (const auto appConfig = bixNunaConfig()) controller_->setPlayerModel(appConfig->playerModel());
    controller_->leafParticleSprites =
        FlyingSquirrelGameController::imageClasses(assets, {"LeafParticles1", "LeafParticles2", "LeafParticles3"});
    registerObject(controller_);
    if (_sceneSkin) ScrollerGameSceneView::placeInContainer(*_sceneSkin, controller_, sceneSkinID);
    addPauseButton();
}

// The audio controller receives controller_ as it stands at the moment of the call, so it has to
// be called after init has made the controller; before that it would pass null.
std::shared_ptr<FlyingSquirrelGameView::AudioLogic> FlyingSquirrelGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<FlyingSquirrelAudioController>(assets, _sceneSkin, viewTitle,
                                                                               controller_, bixNunaConfig());
}

void FlyingSquirrelGameView::activate() {
    GameSceneView::activate();
    // The base activation may end with the view destroyed; nothing must be subscribed after that.
    if (isDestroyed()) return;
    if (runtime::Stage* s = stage()) s->setFocus(nullptr);
    if (!controller_ || !controller_->gameCompleteSignal) return;
    // The view owns the controller and the controller holds the signal. A strong pointer in the
    // listener would close that circle and neither would be freed.
    const std::weak_ptr<FlyingSquirrelGameView> weak =
        std::static_pointer_cast<FlyingSquirrelGameView>(weak_from_this().lock());
    controller_->gameCompleteSignal->add([weak] {
        if (const auto view = weak.lock()) view->onGameComplete();
    });
}

void FlyingSquirrelGameView::onGameComplete() {
    if (isDestroyed()) return;
    const std::weak_ptr<FlyingSquirrelGameView> weak =
        std::static_pointer_cast<FlyingSquirrelGameView>(weak_from_this().lock());
    // Each call starts a delay of its own. If the friends finish 400 ms apart, the delays would
    // end at 1500 and 1900 ms, counted from the first finish; the first to run cancels the second.
    completionDelays_.start(COMPLETE_DELAY_MS, [weak] {
        if (const auto view = weak.lock()) view->onTimeoutComplete();
    });
}

void FlyingSquirrelGameView::onTimeoutComplete() {
    // Cancelling comes before the guards, so the other delays are dropped even when there is
    // nowhere to navigate.
    completionDelays_.cancelAll();
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(COMPLETE);
    // A null node means no "complete" element was found; the view then stays where it is.
    if (!node.isNull()) navigateTo(node);
}

void FlyingSquirrelGameView::destroy() {
    // Delays go first so that none can fire into a view being torn down. The controller is
    // released last and is still set while the base destroys itself.
    completionDelays_.cancelAll();
    GameSceneView::destroy();
    controller_.reset();
}

}  // namespace app
