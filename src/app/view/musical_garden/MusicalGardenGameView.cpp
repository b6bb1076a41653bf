/*
 * Sets the garden's game manager up over the scene skin, arranges the buttons above its layers and
 * leaves the scene when the manager signals completion. The order in init carries the design: the
 * model is registered before the base init, the top child is noted before the manager builds, and
 * the buttons are added after it. checkConfiguration is a separate static path that checks the
 * skin's children, names, labels and classes and reports each fault to the contract.
 */
#include "app/view/musical_garden/MusicalGardenGameView.h"

#include "app/audio/MusicalGardenAudioController.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameDefinitions.h"
#include "app/model/BixNunaGameModel.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/common/SkinContract.h"
#include "app/view/musical_garden/components/HoleDropTarget.h"
#include "app/view/musical_garden/components/MusicBoxManager.h"
#include "app/view/musical_garden/components/SeedSpawnerManager.h"
#include "app/view/musical_garden/components/TrowelSpawner.h"
#include "cranix/check/ViewContract.h"
#include "runtime/assets/AssetKind.h"
#include "runtime/display/MovieClip.h"
#include "app/view/musical_garden/components/MusicalGardenGameManager.h"
#include "cranix/scene/NavigationTable.h"
#include "utils/injection/ClassTable.h"
#include "utils/ui/ClipButton.h"

namespace app {

namespace {

constexpr size_t MAX_SEED_SOURCES = 10;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The patch is not the skin's first child (sources go below it) and holds
// the dig spots, each with its three states.
void checkPatch(SkinContract& check) {
    const auto patch = check.requireSkinChild<runtime::DisplayObjectContainer>("flowerPatch");
    if (!patch) return;
    // Index 0 is also the one child that checkSeedSources never looks at.
    if (check.skin()->getChildIndex(patch.get()) == 0) check.fail("\"flowerPatch\" is the skin's first child");
    int holes = 0;
    for (const auto& child : patch->children()) {
        // Children are picked by class name: whatever contains "Hole" counts. One that is not a
        // clip is reported but still counted, so the "no Hole" fault below does not appear as
        // well.
        if (child->className().find("Hole") == std::string::npos) continue;
        ++holes;
        const auto hole = std::dynamic_pointer_cast<runtime::MovieClip>(child);
        const auto where = "the hole " + quoted(child->name());
        if (!hole) {
            check.fail(where + " is not a clip");
            continue;
        }
        for (const char* state : {HoleDropTarget::NO_HOLE, HoleDropTarget::EMPTY, HoleDropTarget::OCCUPIED})
            check.requireLabel(*hole, state, where);
    }
    if (holes == 0) check.fail("no \"Hole\" in \"flowerPatch\"");
}

// Gives 0 when the label is absent; the caller therefore compares frames only after both labels
// have been found.
int frameOf(const runtime::MovieClip& clip, std::string_view label) {
    for (const auto& each : clip.currentLabels())
        if (each.name == label) return each.frame;
    return 0;
}

void checkTrowelAndBox(SkinContract& check) {
    if (const auto trowel = check.requireSkinChild<runtime::MovieClip>("trowelClip")) {
        // The single & is deliberate in effect: both calls run, so two missing labels give two
        // reports, where && would stop after the first.
        const bool both = check.requireLabel(*trowel, TrowelSpawner::ATTRACT, "\"trowelClip\"") &
                          check.requireLabel(*trowel, TrowelSpawner::STATIC, "\"trowelClip\"");
        // Attract on frame 1 with static on frame 12 passes, the reverse fails, and two labels on
        // the same frame pass.
        if (both && frameOf(*trowel, TrowelSpawner::ATTRACT) > frameOf(*trowel, TrowelSpawner::STATIC))
            check.fail("\"trowelClip\": \"attract\" comes after \"static\"");
    }
    if (const auto box = check.requireSkinChild<runtime::MovieClip>("musicBox")) {
        for (const char* part : {"popClip", "anim"}) check.requireChild<runtime::MovieClip>(*box, part, "\"musicBox\"");
    }
}

// One to ten sources named "<any>_<any>_<kind>_<family A, B or C>", with
// the seed clip and both images of their kind.
void checkSeedSources(SkinContract& check) {
    auto& contract = check.contract();
    const auto& skin = *check.skin();
    size_t sources = 0;
    // Goes from the top child down to index 1. In a skin of six children, indexes 5 to 1 are
    // examined and 0 is left out.
    for (int i = skin.numChildren() - 1; i >= 1; --i) {
        const auto child = skin.getChildAt(i);
        if (child->className().find("SeedSpawner") == std::string::npos) continue;
        ++sources;
        const auto& name = child->name();
        const auto parts = SeedSpawnerManager::nameParts(name);
        // A name with too few parts is still counted as a source, but must be left here because
        // parts[2] and parts[3] are read below.
        if (parts.size() < 4) {
            check.fail("the seed source " + quoted(name) + " needs four parts to its name");
            continue;
        }
        if (SeedSpawnerManager::spawnImageOf(parts[3]).empty())
            check.fail("the seed source " + quoted(name) + ": family must be A, B or C");
        // A source named "seed_1_Rose_A" has the kind "Rose" and so needs the classes
        // "SeedClip_Rose", "Rose1" and "Rose2".
        for (const auto& symbol : {"SeedClip_" + parts[2], parts[2] + "1", parts[2] + "2"})
            contract.requireSymbol(contract.view(), symbol, runtime::AssetKind::Class);
    }
    if (sources == 0 || sources > MAX_SEED_SOURCES)
        check.fail(std::to_string(sources) + " seed sources in the skin; 1 to 10 are needed");
}

}  // namespace

void MusicalGardenGameView::checkConfiguration(cranix::ViewContract& contract) {
    SkinContract check(contract);
    // The helpers below dereference the skin without asking again.
    if (!check.skin()) return;
    checkPatch(check);
    checkTrowelAndBox(check);
    checkSeedSources(check);
    check.requireClasses({"Trowel", "SeedSpawnerParticle1", "SeedSpawnerParticle2", "SeedSpawnerParticle3",
                          "TrowelSelectionParticle"});
    check.requireSounds({"intro", "instructions", "timeout", "correct", "outro", MusicalGardenAudioController::TROWEL_DIGS,
                         "sfx_trowel_returns", "sfx_seed_pickup", "sfx_seed_place", "flower_bloom", "seed_respawn",
                         "sfx_music_box_open", MusicBoxManager::TUNE});
}

const utils::ClassDescription& MusicalGardenGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<MusicalGardenGameView>("MusicalGardenGameView").base<GameSceneView>()
        .field("force2pmouse", &MusicalGardenGameView::force2pmouse);
    return table;
}

// Does nothing without a config, and keeps a model that is already registered, so repeated visits
// to the scene do not replace it.
void MusicalGardenGameView::ensureGameModel() {
    const auto bix = bixNunaConfig();
    if (!bix || bix->getGameModel(BixNunaGameDefinitions::GAME_MUSICAL_GARDEN)) return;
    bix->registerGameModel(BixNunaGameDefinitions::GAME_MUSICAL_GARDEN, std::make_shared<BixNunaGameModel>());
}

void MusicalGardenGameView::init() {
    ensureGameModel();
    GameSceneView::init();
    // Without a skin gameManager_ stays null and no pause button is added.
    if (!_sceneSkin) return;
    // The base's "?" button is the skin's top child; it stays above the game's layers.
    std::shared_ptr<runtime::DisplayObject> helpButton;
    // Has to be read before build adds its layers, since afterwards the top child could be one of
    // them. A top child that is no ClipButton is ordinary artwork to this code and stays in its
    // place.
    if (_sceneSkin->numChildren() > 0) {
        helpButton = _sceneSkin->getChildAt(_sceneSkin->numChildren() - 1);
        if (!std::dynamic_pointer_cast<utils::ClipButton>(helpButton)) helpButton = nullptr;
    }
    gameManager_ = std::make_shared<MusicalGardenGameManager>(_sceneSkin, assets, interactivitySignal,
                                                              bixNunaConfig(), force2pmouse);
    gameManager_->build();
    const std::weak_ptr<MusicalGardenGameView> weak =
        std::static_pointer_cast<MusicalGardenGameView>(weak_from_this().lock());
    // The listener holds the view weakly because the view owns the manager and the manager owns
    // the signal; addOnce lets it navigate a single time.
    gameManager_->completeSignal.addOnce([weak] {
        if (const auto view = weak.lock()) view->onComplete();
    });
    registerObject(gameManager_);
    if (helpButton) _sceneSkin->addChild(helpButton);
    const auto notifier = interactivitySignal;
    // The button captures the signal and not the view, so it does not keep the view alive. It is
    // added last and lies above the help button.
    _sceneSkin->addChild(CommonUIFactory::getClipButton(CommonUIFactory::PAUSE, [notifier] {
        if (notifier) notifier->dispatch(PAUSE);
    }));
}

void MusicalGardenGameView::onComplete() {
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(COMPLETE);
    // With no "complete" element the node is null and the finished game stays on screen.
    if (!node.isNull()) navigateTo(node);
}

// Passes gameManager_ as it is at the call, so init must have made the manager for the audio to
// follow it.
std::shared_ptr<cranix::SynaptaSceneView::AudioLogic> MusicalGardenGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<MusicalGardenAudioController>(assets, _sceneSkin, viewTitle,
                                                                              gameManager_, bixNunaConfig());
}

}  // namespace app
