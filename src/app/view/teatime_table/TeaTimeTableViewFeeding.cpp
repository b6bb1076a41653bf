/*
 * Connects the feeding game to its scene. init fetches the shared model, checks the skin and makes
 * the manager, whose signals drive the rest: the end of eating restarts the idle timer, and
 * completion navigates by the signal's name. If the skin or model is unsuitable there is no
 * manager, and activate allows for that. A separate configuration check covers the skin, the
 * eating mask, the classes and the sounds.
 */
#include "app/view/teatime_table/TeaTimeTableViewFeeding.h"

#include "app/model/BixNunaConfig.h"
#include "app/view/common/SkinContract.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/FeedingGameManager.h"
#include "app/view/teatime_table/components/TeatimeTableFeedingAudioController.h"
#include "app/view/teatime_table/components/character_animation/TeatimeTableCharacterController.h"
#include "cranix/check/Quoted.h"
#include "cranix/check/ViewContract.h"
#include "cranix/audio/TimeoutManager.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/xml/XmlElement.h"
#include "utils/injection/ClassTable.h"

namespace app {

namespace {

const char* const REQUIRED_CHILDREN[] = {"charBix", "charNuna", "plateMarker"};

using Controller = TeatimeTableCharacterController;

const char* const CHARACTER_LABELS[] = {
    Controller::BIXNUNA_CHAR_ANIM_IDLE,           Controller::BIXNUNA_CHAR_ANIM_CHEWING,
    Controller::BIXNUNA_CHAR_ANIM_HAPPY,          Controller::BIXNUNA_CHAR_ANIM_REALLY_HAPPY,
    Controller::BIXNUNA_CHAR_ANIM_UNHAPPY,        Controller::BIXNUNA_CHAR_ANIM_REALLY_UNHAPPY,
    Controller::BIXNUNA_CHAR_ANIM_GRAB_SANDWICH,  Controller::BIXNUNA_CHAR_ANIM_WATCHING,
    Controller::BIXNUNA_CHAR_ANIM_WATCHING_REACTION, Controller::BIXNUNA_CHAR_ANIM_PRE_REACTION,
    Controller::BIXNUNA_CHAR_ANIM_ATTRACTOR,      Controller::BIXNUNA_CHAR_ANIM_PLATE_RETURN,
    Controller::BIXNUNA_CHAR_ANIM_SELECTED_STATE, Controller::BIXNUNA_CHAR_ANIM_ROLL_OVER,
    Controller::BIXNUNA_CHAR_ANIM_ROLL_OUT};

// Each label of a friend holds its own animation, and every animation but
// the tap and roll-over ones the plate the sandwich goes onto.
void checkCharacter(SkinContract& check, const char* name) {
    const auto character = check.requireSkinChild<runtime::MovieClip>(name);
    if (!character) return;
    const std::string where = cranix::quoted(name);
    for (const char* label : CHARACTER_LABELS) {
        if (!check.requireLabel(*character, label, where)) continue;
        // The clip must stand on the label before the lookup, because the nested animation is
        // searched for among the children present at that frame.
        character->gotoAndStop(label);
        const auto at = where + " at its label \"" + label + "\"";
        const auto clip = check.requireChild<runtime::MovieClip>(*character, Controller::NESTED_CLIP_NAME, at);
        // Wrapping the label in string_view compares the text; two plain char pointers would
        // compare addresses. The roll-out label is not excepted, so its animation needs a plate
        // too.
        const bool holdsPlate = std::string_view(label) != Controller::BIXNUNA_CHAR_ANIM_SELECTED_STATE &&
                                std::string_view(label) != Controller::BIXNUNA_CHAR_ANIM_ROLL_OVER;
        if (clip && holdsPlate) check.requireChild(*clip, "plateClip", "the animation of " + at);
    }
}

// The mask is requested by its class name through the contract, not as a child of the skin. If it
// is not found, its 13 labels and its particle marker are not tested.
void checkEatingMask(SkinContract& check) {
    auto& contract = check.contract();
    const auto mask = contract.requireClip(contract.view(), FeedingGameManager::MASK_CLASS);
    if (!mask) return;
    const std::string where = cranix::quoted(FeedingGameManager::MASK_CLASS);
    for (int n = 1; n <= 13; ++n) check.requireLabel(*mask, "label_" + std::to_string(n), where);
    check.requireChild(*mask, "particleMarker", where);
}

}  // namespace

void TeaTimeTableViewFeeding::checkConfiguration(cranix::ViewContract& contract) {
    SkinContract check(contract);
    // Without a skin the check stops here, so the mask, classes and sounds are not checked either.
    if (!check.skin()) return;
    for (const char* name : {"charBix", "charNuna"}) checkCharacter(check, name);
    if (const auto plate = check.requireSkinChild<runtime::DisplayObjectContainer>("plateMarker"))
        check.requireChild(*plate, "bread", "\"plateMarker\"");
    checkEatingMask(check);
    check.requireClasses({"FoodParticle1", "FoodParticle2", "FoodParticle3"});
    check.requireSounds({"music", "intro", "timeout", "character_eating", "character_finishing", "result", "plate"});
}

const utils::ClassDescription& TeaTimeTableViewFeeding::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TeaTimeTableViewFeeding>("TeaTimeTableViewFeeding").base<GameSceneView>();
    return table;
}

// Hands out the model registered under GAME_ID, registering a new one on first use, so that state
// outlives this view. Without a configuration the model is private to the view. A registered model
// of another type makes the cast give null, and init then creates no manager.
std::shared_ptr<TeatimeTableGameModel> TeaTimeTableViewFeeding::fetchModel() {
    const auto appConfig = bixNunaConfig();
    if (!appConfig) return std::make_shared<TeatimeTableGameModel>();
    if (!appConfig->getGameModel(GAME_ID))
        appConfig->registerGameModel(GAME_ID, std::make_shared<TeatimeTableGameModel>());
    return std::dynamic_pointer_cast<TeatimeTableGameModel>(appConfig->getGameModel(GAME_ID));
}

void TeaTimeTableViewFeeding::init() {
    model_ = fetchModel();
    GameSceneView::init();
    addPauseButton();
    if (!_sceneSkin || !model_) return;
    // The first missing child is logged and ends init. The pause button is already added by then,
    // but there is no manager and no signal is connected.
    for (const char* name : REQUIRED_CHILDREN) {
        if (_sceneSkin->getChildByName(name)) continue;
        runtime::Trace::write("TeaTimeTableViewFeeding: " + sceneSkinID + ": no child \"" + name + "\"");
        return;
    }
    auto skin = std::dynamic_pointer_cast<runtime::MovieClip>(_sceneSkin);
    if (!skin) return;
    manager_ = std::make_shared<FeedingGameManager>(model_, skin, assets, interactivitySignal);
    registerObject(manager_);
    // The view owns the manager and the manager's signals own these closures, so capturing a
    // shared pointer would form a cycle that keeps both alive. Once the view is gone, lock() gives
    // null and the signal is ignored.
    const auto weak = std::weak_ptr<TeaTimeTableViewFeeding>(
        std::static_pointer_cast<TeaTimeTableViewFeeding>(shared_from_this()));
    manager_->completeSignal->add([weak](std::string signal) {
        if (const auto view = weak.lock()) view->handleComplete(std::move(signal));
    });
    manager_->eatingEndedSignal->add([weak](std::string character) {
        if (const auto view = weak.lock()) view->handleEatingEnded(std::move(character));
    });
}

// The controller receives the manager as it stands at this call, which is null unless init has
// made one.
std::shared_ptr<cranix::SceneAudioController> TeaTimeTableViewFeeding::factoryAudioLogic() {
    return cranix::SceneAudioController::create<TeatimeTableFeedingAudioController>(assets, _sceneSkin, viewTitle,
                                                                                    manager_);
}

void TeaTimeTableViewFeeding::activate() {
    GameSceneView::activate();
    // No idle prompt while a friend comes to eat; the end of eating restarts it.
    const auto audio = std::dynamic_pointer_cast<TeatimeTableFeedingAudioController>(audioController());
    if (audio && manager_ && manager_->isCharacterEating()) audio->getTimeoutManager()->stop();
}

// The character's name is not needed: whichever friend has eaten, the idle timer starts again.
void TeaTimeTableViewFeeding::handleEatingEnded(std::string) {
    const auto audio = std::dynamic_pointer_cast<TeatimeTableFeedingAudioController>(audioController());
    if (audio) audio->getTimeoutManager()->start();
}

void TeaTimeTableViewFeeding::handleComplete(std::string signal) {
    // Only the outro clears the model; other signals leave its state for the scene that follows.
    // The reset comes before the navigation, which may destroy this view.
    if (signal == FeedingGameManager::OUTRO && model_) model_->reset();
    navigateOwn(signal);
}

void TeaTimeTableViewFeeding::navigateOwn(const std::string& signal) {
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(signal);
    // A signal without a navigation element leaves the player in this scene, with nothing logged.
    if (!node.isNull()) navigateTo(node);
}

void TeaTimeTableViewFeeding::destroy() {
    if (isDestroyed()) return;
    // The base class tears down while the manager is still held; the view's own reference goes
    // afterwards.
    GameSceneView::destroy();
    manager_.reset();
}

}  // namespace app
