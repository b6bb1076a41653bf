/*
 * Sets up the trolley run's scene and checks ahead of time that its art holds what the game will
 * ask for. At run time, init makes the game model known to the shared config, lets the base view
 * build itself, then gives the controller its particle sprites. The configuration check stands
 * apart from this: it is static and walks from the level down to the trolley, its riders and Bix's
 * marker. It goes a level deeper only where the parent was found.
 */
#include "app/view/trolley_run/TrolleyRunGameView.h"

#include <algorithm>
#include <cctype>

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameDefinitions.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/ScrollerGameController.h"
#include "app/view/scroller_game/ScrollerLevelContract.h"
#include "app/view/scroller_game/collectables/Collectable.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "app/view/trolley_run/TrolleyAnimControllerBix.h"
#include "app/view/trolley_run/TrolleyRunAudioController.h"
#include "app/view/trolley_run/TrolleyRunCharacter.h"
#include "app/view/trolley_run/TrolleyRunCharacterStates.h"
#include "runtime/display/MovieClip.h"
#include "utils/injection/ClassTable.h"

namespace app {

// The table is a function-local static, built on the first call and shared by later ones, so the
// returned reference stays valid.
const utils::ClassDescription& TrolleyRunGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TrolleyRunGameView>("TrolleyRunGameView").base<ScrollerGameSceneView>();
    return table;
}

namespace {

using States = TrolleyRunCharacterStates;

// COLLECT_ITEM is absent because checkConfiguration asks for it in a separate pass, on Bix's clip
// alone.
const std::vector<std::string>& riderStates() {
    static const std::vector<std::string> states = {
        States::PUSHING, States::PRE_COLLISION, States::FAST,     States::STOPPED, States::HIT_BUSH,
        States::HIT_ROCK, States::WIN,         States::IDLE,     States::SLOW,    States::HYPERSPACE};
    return states;
}

// The pickup kinds of the level as Bix's marker names them: each pickup
// holder's class in lower case.
std::vector<std::string> pickupKinds(const World& level) {
    std::vector<std::string> kinds;
    for (const auto& child : level.children()) {
        const auto* holder = dynamic_cast<const ContainerClip*>(child.get());
        if (!holder) continue;
        for (const auto& inner : holder->children()) {
            const auto* pickup = dynamic_cast<const Collectable*>(inner.get());
            if (!pickup) continue;
            // The kind comes from the holder's class, not from the pickup inside it.
            std::string kind = holder->className();
            // The unsigned char parameter matters: std::tolower is undefined for negative char
            // values other than EOF.
            std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
            // Kinds stay unique in order of first appearance, so two holders of class "Apple" give
            // one "apple" and the marker is checked once for it.
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
    }
    return kinds;
}

// Each state label on the rider's clip, each holding its "clip"; the
// animation shown at `last` (when given) is returned.
std::shared_ptr<runtime::MovieClip> checkRider(SkinContract& check, runtime::MovieClip& rider, const std::string& name,
                                               const std::vector<std::string>& states) {
    std::shared_ptr<runtime::MovieClip> shown;
    for (const auto& state : states) {
        const std::string where = "\"" + name + "\" at its label \"" + state + "\"";
        // A missing label is skipped after the check, since there is no frame to go to and a look
        // at the child would test the wrong one.
        if (!check.requireLabel(rider, state, "\"" + name + "\"")) continue;
        // The clip has to stand on the label first, because a timeline clip's children depend on
        // its current frame.
        rider.gotoAndStop(state);
        // Each label found overwrites the result, so the caller gets the child of the last one
        // present, or null if that frame lacks it. With a list of one label, the result can belong
        // to no other state.
        shown = check.requireChild<runtime::MovieClip>(rider, AnimController::DEFAULT_NESTED_INSTANCE_NAME, where);
    }
    return shown;
}

}  // namespace

void TrolleyRunGameView::checkConfiguration(cranix::ViewContract& contract) {
    ScrollerLevelContract level(contract, "TRLevelLayout");
    SkinContract& check = level.skin();
    check.requireClasses({"particle_01", "particle_02", "particle_03", "LeafParticles1", "LeafParticles2",
                          "LeafParticles3"});
    if (!level.level()) return;
    const std::string where = "the level \"" + level.worldName() + "\"";
    const auto trolley = check.requireChild<TrolleyRunCharacter>(*level.level(), "character", where);
    if (!trolley) return;
    check.requireChild(*trolley, "collider", "the trolley");
    const auto animation = check.requireChild<runtime::DisplayObjectContainer>(*trolley, "animation", "the trolley");
    if (!animation) return;
    const auto nuna = check.requireChild<runtime::MovieClip>(*animation, "nunaClip", "the trolley's \"animation\"");
    const auto bix = check.requireChild<runtime::MovieClip>(*animation, "bixClip", "the trolley's \"animation\"");
    if (nuna) checkRider(check, *nuna, "nunaClip", riderStates());
    if (!bix) return;
    checkRider(check, *bix, "bixClip", riderStates());
    // This pass comes after the general one and names a single state, so Bix's clip is left
    // standing on "collect_item" and the returned animation is the one searched for the marker
    // below.
    const auto collecting = checkRider(check, *bix, "bixClip", {States::COLLECT_ITEM});
    if (!collecting) return;
    const auto marker = check.requireChild<runtime::MovieClip>(
        *collecting, TrolleyAnimControllerBix::MARKER, "Bix's \"collect_item\" animation");
    if (!marker) return;
    // The marker needs a frame label equal to each lower-case kind: a holder of class "Apple"
    // requires the label "apple".
    for (const auto& kind : pickupKinds(*level.level()))
        check.requireLabel(*marker, kind, "Bix's \"marker\" for the pickup \"" + kind + "\"");
}

// Without a config the model stays null, so users of gameModel() must allow for that. A model
// already registered for this game is reused, and a new one is registered at once so that later
// lookups can find it.
void TrolleyRunGameView::ensureGameModel() {
    const auto bix = bixNunaConfig();
    if (!bix) return;
    gameModel_ = bix->getGameModel(BixNunaGameDefinitions::GAME_TROLLEY_RUN);
    if (gameModel_) return;
    gameModel_ = std::make_shared<BixNunaGameModel>();
    bix->registerGameModel(BixNunaGameDefinitions::GAME_TROLLEY_RUN, gameModel_);
}

void TrolleyRunGameView::init() {
    // The model comes before the base init, so code run from there already finds gameModel_ set
    // when there is a config.
    ensureGameModel();
    ScrollerGameSceneView::init();
    // controller_ is dereferenced without a test, so it must exist by the time the base init
    // returns; these lists cannot be filled earlier.
    controller_->trailParticleSprites =
        ScrollerGameController::imageClasses(assets, {"particle_01", "particle_02", "particle_03"});
    controller_->leafParticleSprites =
        ScrollerGameController::imageClasses(assets, {"LeafParticles1", "LeafParticles2", "LeafParticles3"});
    addPauseButton();
}

std::shared_ptr<TrolleyRunGameView::AudioLogic> TrolleyRunGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<TrolleyRunAudioController>(assets, _sceneSkin, viewTitle, controller_,
                                                                           bixNunaConfig());
}

}  // namespace app
