#include "app/view/flower_grab/FlowerGrabGameView.h"

#include <exception>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/flower_grab/FlowerGrabAudioContoller.h"
#include "app/view/flower_grab/FlowerGrabGameManager.h"
#include "cranix/audio/AudioClipRegistration.h"
#include "cranix/check/ViewContract.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/core/Trace.h"
#include "utils/injection/ClassTable.h"
#include "utils/ui/ClipButton.h"

namespace app {

const utils::ClassDescription& FlowerGrabGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<FlowerGrabGameView>("FlowerGrabGameView").base<GameSceneView>();
    return table;
}

namespace {

const char* const SKIN_PARTS[] = {"flowerPatch", "nuna",      "target",    "tailunravelclip", "bix",
                                  "boundsLeft",  "boundsRight", "tailContainer", "dunkButton", "dragMarker",
                                  "sliderRail"};
const char* const BIX_LABELS[] = {"idle",           "attractor",         "descending", "grabbing",
                                  "ascending_fail", "ascending_success", "throw"};
const char* const KINDS[] = {"a", "b", "c"};
const char* const COLLECTIONS[] = {"music",          "intro",          "instructions",    "timeout",
                                   "sfx_descend",    "sfx_ascend",     "success_ascent",  "fail_ascent",
                                   "sfx_flower_lob", "sfx_flower_land", "sfx_bix_grabs",  "sfx_flower_grab_bix",
                                   "sfx_flower_open", "sfx_nuna_worried", "fail",          "sfx_bix_off_screen"};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void checkLabels(cranix::ViewContract& contract, const runtime::MovieClip& clip, const std::string& what,
                 const std::vector<std::string>& labels) {
    for (const auto& label : labels)
        if (!clip.hasLabel(label)) contract.fail(contract.view(), what + " has no label " + quoted(label));
}

void checkSkin(cranix::ViewContract& contract, const std::string& skinName) {
    const auto skin = contract.requireClip(contract.view(), skinName);
    if (!skin) return;
    for (const char* part : SKIN_PARTS) contract.requireChild(contract.view(), skinName, part);
    const auto find = [&](const std::string& name) { return cranix::AudioClipRegistration::findChildByName(name, *skin); };
    for (int k = 1; k <= 7; ++k) {
        const auto number = std::to_string(k);
        contract.requireChild(contract.view(), skinName, "flowerBase" + number);
        if (!contract.requireChild(contract.view(), skinName, "flower" + number)) continue;
        if (const auto flower = std::dynamic_pointer_cast<runtime::MovieClip>(find("flower" + number)))
            checkLabels(contract, *flower, "the flower " + quoted("flower" + number),
                        {"close_a", "close_b", "close_c", "open_a", "open_b", "open_c"});
    }
    if (const auto bix = std::dynamic_pointer_cast<runtime::MovieClip>(skin->getChildByName("bix")))
        checkLabels(contract, *bix, "the clip \"bix\"", {std::begin(BIX_LABELS), std::end(BIX_LABELS)});
    const auto left = skin->getChildByName("boundsLeft"), right = skin->getChildByName("boundsRight");
    if (left && right && !(left->x() < right->x()))
        contract.fail(contract.view(), "\"boundsLeft\" does not lie left of \"boundsRight\" in " + quoted(skinName));
    bool spot = false;
    for (const auto& child : skin->children())
        spot = spot || child->className().find(FlowerGrabGameManager::COLLECT_FLOWER) != std::string::npos;
    if (!spot) contract.fail(contract.view(), "no target spot (a child of class \"CollectFlower\") in " + quoted(skinName));
}

}  // namespace

void FlowerGrabGameView::checkConfiguration(cranix::ViewContract& contract) {
    checkSkin(contract, contract.scene().attribute("sceneSkinID"));
    for (const char* flower : {FlowerGrabGameManager::LOB_FLOWER, FlowerGrabGameManager::COLLECT_FLOWER})
        for (const char* kind : KINDS) contract.requireLabel(contract.view(), flower, kind);
    const auto cls = runtime::AssetKind::Class;
    for (int k = 1; k <= 3; ++k) {
        contract.requireSymbol(contract.view(), "FGLeafParticle" + std::to_string(k), cls);
        for (const char* kind : {"A", "B", "C"})
            contract.requireSymbol(contract.view(), "FlowerParticle" + std::to_string(k) + "_" + kind, cls);
    }
    const auto prefix = contract.sceneAttribute("uniqueGamePrefix");
    for (int k = 1; k <= 9; ++k) contract.requireSymbol(contract.view(), prefix + "ResultsFlower" + std::to_string(k), cls);
    std::set<std::string> declared;
    for (const auto& sound : contract.view().children("sound")) declared.insert(sound.attribute("id"));
    for (const char* collection : COLLECTIONS)
        if (!declared.contains(collection))
            contract.fail(contract.view(), "no sound collection " + quoted(collection) + " for the audio controller");
}

void FlowerGrabGameView::init() {
    fetchGameModel();
    GameSceneView::init();
    if (!_sceneSkin) return;
    // The base's "?" button is the skin's top child; it goes back on top after the game's layers.
    std::shared_ptr<utils::ClipButton> helpButton;
    if (_sceneSkin->numChildren() > 0)
        helpButton = std::dynamic_pointer_cast<utils::ClipButton>(_sceneSkin->getChildAt(_sceneSkin->numChildren() - 1));
    buildGame();
    if (helpButton) _sceneSkin->addChild(helpButton);
    addPauseButton();
}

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
        gameManager = FlowerGrabGameManager::create(assets, _sceneSkin, bixNunaConfig(), interactivitySignal);
    } catch (const std::exception& fault) {
        runtime::Trace::write(std::string("FlowerGrabGameView: ") + fault.what());
        gameManager = nullptr;
        return;
    }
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

void FlowerGrabGameView::onInteractivitySignal(const std::string& signal) {
    if (signal == PAUSE || signal == HOME) navigateOwn(signal == PAUSE ? PAUSE : HOME);
}

void FlowerGrabGameView::navigateOwn(const char* signal) {
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(signal);
    if (!node.isNull()) navigateTo(node);
}

}  // namespace app
