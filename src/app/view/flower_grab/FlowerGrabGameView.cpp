/*
 * Builds the flower grabber's screen and, separately, states what its skin has to contain. init()
 * fetches the game model, lets the base class set up, then creates the game manager over the skin.
 * The manager's complete signal and the pause and home interactions all end in navigateOwn, which
 * follows a node of the navigation table. The helpers in the unnamed namespace serve
 * checkConfiguration alone, which works on a contract and needs no running view. When the manager
 * cannot be built, gameManager is null and the screen goes on without a game.
 */
#include "app/view/flower_grab/FlowerGrabGameView.h"

#include <exception>
#include <string>
#include <vector>

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/flower_grab/FlowerGrabAudioContoller.h"
#include "app/view/common/SkinContract.h"
#include "app/view/flower_grab/FlowerGrabGameManager.h"
#include "cranix/check/ViewContract.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/AssetKind.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/core/Trace.h"
#include "utils/injection/ClassTable.h"
#include "utils/ui/ClipButton.h"

namespace app {

// The table is a function-local static, so it is built on the first call and the returned
// reference stays valid afterwards.
const utils::ClassDescription& FlowerGrabGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<FlowerGrabGameView>("FlowerGrabGameView").base<GameSceneView>();
    return table;
}

namespace {

const char* const BIX_LABELS[] = {"idle",           "attractor",         "descending", "grabbing",
                                  "ascending_fail", "ascending_success", "throw"};
const char* const FLOWER_LABELS[] = {"close_a", "close_b", "close_c", "open_a", "open_b", "open_c"};
const char* const KINDS[] = {"a", "b", "c"};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A missing patch ends the check, as there is nothing to search for children; a missing flower
// skips only its own labels, and the loop goes on to the next number. For k = 3 it asks for
// "flowerBase3" and "flower3", then for six labels on "flower3".
void checkPatch(SkinContract& check) {
    const auto patch = check.requireSkinChild<runtime::DisplayObjectContainer>("flowerPatch");
    if (!patch) return;
    for (int k = 1; k <= 7; ++k) {
        const auto number = std::to_string(k);
        check.requireChild<runtime::MovieClip>(*patch, "flowerBase" + number, "\"flowerPatch\"");
        const auto flower = check.requireChild<runtime::MovieClip>(*patch, "flower" + number, "\"flowerPatch\"");
        if (!flower) continue;
        for (const char* label : FLOWER_LABELS) check.requireLabel(*flower, label, quoted("flower" + number));
    }
}

void checkCharacters(SkinContract& check) {
    if (const auto nuna = check.requireSkinChild<runtime::MovieClip>("nuna")) {
        check.requireChild(*nuna, "target", "\"nuna\"");
        check.requireChild<runtime::MovieClip>(*nuna, "tailunravelclip", "\"nuna\"");
    }
    if (const auto bix = check.requireSkinChild<runtime::MovieClip>("bix"))
        for (const char* label : BIX_LABELS) check.requireLabel(*bix, label, "\"bix\"");
    check.requireSkinChild<runtime::Sprite>("tailContainer");
}

void checkControlsAndSpots(SkinContract& check) {
    const auto left = check.requireSkinChild("boundsLeft");
    const auto right = check.requireSkinChild("boundsRight");
    // The negated less-than also rejects equal positions: with both markers at 100, 100 < 100 is
    // false and the check fails. If either marker is absent, the order is not compared.
    if (left && right && !(left->x() < right->x()))
        check.fail("\"boundsLeft\" does not lie left of \"boundsRight\" in " + quoted(check.skinID()));
    for (const char* part : {"dunkButton", "dragMarker", "sliderRail"}) check.requireSkinChild(part);
    // One match is enough, and a match anywhere in the class name counts, so a prefixed or
    // suffixed "CollectFlower" is accepted.
    bool spot = false;
    for (const auto& child : check.skin()->children())
        spot = spot || child->className().find(FlowerGrabGameManager::COLLECT_FLOWER) != std::string::npos;
    if (!spot) check.fail("no target spot (a child of class \"CollectFlower\") in " + quoted(check.skinID()));
}

}  // namespace

void FlowerGrabGameView::checkConfiguration(cranix::ViewContract& contract) {
    SkinContract check(contract);
    // Only the checks of skin parts depend on the skin; the labels, classes and sounds below are
    // checked even without one.
    if (check.skin()) {
        checkPatch(check);
        checkCharacters(check);
        checkControlsAndSpots(check);
    }
    for (const char* flower : {FlowerGrabGameManager::LOB_FLOWER, FlowerGrabGameManager::COLLECT_FLOWER})
        for (const char* kind : KINDS) contract.requireLabel(contract.view(), flower, kind);
    check.requireClasses({"FGLeafParticle1", "FGLeafParticle2", "FGLeafParticle3", "FlowerParticle1_A",
                          "FlowerParticle1_B", "FlowerParticle1_C", "FlowerParticle2_A", "FlowerParticle2_B",
                          "FlowerParticle2_C", "FlowerParticle3_A", "FlowerParticle3_B", "FlowerParticle3_C"});
    const auto prefix = contract.sceneAttribute("uniqueGamePrefix");
    for (int k = 1; k <= 9; ++k)
        contract.requireSymbol(contract.view(), prefix + "ResultsFlower" + std::to_string(k), runtime::AssetKind::Class);
    using Audio = FlowerGrabAudioContoller;
    check.requireSounds({"music", "intro", "instructions", "timeout", Audio::SFX_DESCEND, Audio::SFX_ASCEND,
                         Audio::SUCCESS_ASCENT, Audio::FAIL_ASCENT, Audio::SFX_FLOWER_LOB, Audio::SFX_FLOWER_LAND,
                         Audio::SFX_BIX_GRABS, Audio::SFX_FLOWER_GRAB_BIX, Audio::SFX_FLOWER_OPEN,
                         Audio::SFX_NUNA_WORRIED, Audio::FAIL, Audio::SFX_BIX_OFF_SCREEN});
}

void FlowerGrabGameView::init() {
    // Runs before the base init so that gameModel is already set while the base sets itself up.
    fetchGameModel();
    GameSceneView::init();
    if (!_sceneSkin) return;
    // The base's "?" button is the skin's top child; it goes back on top after the game's layers.
    std::shared_ptr<utils::ClipButton> helpButton;
    // The button has to be picked out before buildGame, while it is still the last child. The
    // count guard avoids an index of -1 on an empty skin, and the cast gives null if the top child
    // is something else, in which case nothing is raised later.
    if (_sceneSkin->numChildren() > 0)
        helpButton = std::dynamic_pointer_cast<utils::ClipButton>(_sceneSkin->getChildAt(_sceneSkin->numChildren() - 1));
    buildGame();
    if (helpButton) _sceneSkin->addChild(helpButton);
    addPauseButton();
}

// Finds or creates: the first visit registers a new model under GAME_ID, and later visits get that
// same model from the configuration.
void FlowerGrabGameView::fetchGameModel() {
    const auto appConfig = bixNunaConfig();
    if (!appConfig) return;
    gameModel = appConfig->getGameModel(GAME_ID);
    if (gameModel) return;
    gameModel = std::make_shared<BixNunaGameModel>();
    appConfig->registerGameModel(GAME_ID, gameModel);
}

void FlowerGrabGameView::buildGame() {
    try {
        // create() throws when a skin part or asset class is missing; catching it here keeps
        // init() running, so the help and pause buttons still appear.
        gameManager = FlowerGrabGameManager::create(assets, _sceneSkin, bixNunaConfig(), interactivitySignal);
    } catch (const std::exception& fault) {
        runtime::Trace::write(std::string("FlowerGrabGameView: ") + fault.what());
        gameManager = nullptr;
        return;
    }
    // The view owns the manager, and the manager's signal owns this callback. Capturing a shared
    // pointer would close that circle and keep both alive, so the callback holds a weak one and
    // does nothing once the view is gone.
    const std::weak_ptr<FlowerGrabGameView> weak = std::static_pointer_cast<FlowerGrabGameView>(shared_from_this());
    gameManager->completeSignal.addOnce([weak] {
        if (const auto view = weak.lock()) view->handleComplete();
    });
    registerObject(gameManager);
}

std::shared_ptr<cranix::SynaptaSceneView::AudioLogic> FlowerGrabGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<FlowerGrabAudioContoller>(assets, _sceneSkin, viewTitle, gameManager,
                                                                           bixNunaConfig());
}

void FlowerGrabGameView::handleComplete() { navigateOwn(COMPLETE); }

// Signals other than pause and home are ignored here.
void FlowerGrabGameView::onInteractivitySignal(const std::string& signal) {
    if (signal == PAUSE || signal == HOME) navigateOwn(signal == PAUSE ? PAUSE : HOME);
}

// A signal that arrives after destruction, without a table or for a name with no node leaves the
// screen where it is.
void FlowerGrabGameView::navigateOwn(const char* signal) {
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(signal);
    if (!node.isNull()) navigateTo(node);
}

}  // namespace app
