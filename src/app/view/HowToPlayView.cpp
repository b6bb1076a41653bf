/*
 * Picks a help skin before the base is constructed, then plays that skin's clip by hand. `init`
 * finds and halts the clip, `activate` rewinds it through `replay`, and `update` moves it on until
 * the last frame. Navigation passes through here first, so that a restart can be sent before the
 * view leaves.
 */
#include "app/view/HowToPlayView.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/check/ViewContract.h"
#include "runtime/display/MovieClip.h"
#include "utils/injection/ClassTable.h"

namespace app {

// `config` is copied, not moved, into the base call: `helpSkinFor` reads it in the same argument
// list, and the order in which arguments are evaluated is not fixed.
HowToPlayView::HowToPlayView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                             std::shared_ptr<cranix::IAssetProvider> assets,
                             std::shared_ptr<cranix::SceneSignals> signals,
                             std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID,
                             std::string viewTitle)
    : ClickDismissableView(viewNode, config, std::move(assets), std::move(signals), std::move(subtitleManager),
                           helpSkinFor(sceneSkinID, config), std::move(viewTitle)) {}

HowToPlayView::~HowToPlayView() = default;

const utils::ClassDescription& HowToPlayView::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<HowToPlayView>("HowToPlayView")
                                                     .base<ClickDismissableView>()
                                                     .field("playerSpecificHelp", &HowToPlayView::playerSpecificHelp);
    return table;
}

void HowToPlayView::checkConfiguration(cranix::ViewContract& contract) {
    const auto skin = contract.scene().attribute("sceneSkinID");
    // An empty id is checked like the default one; a skin of any other name is not expanded per
    // player and ends the check.
    if (!skin.empty() && skin != DEFAULT_SKIN) return;
    const auto prefix = contract.sceneAttribute("uniqueGamePrefix");
    // Both skins are required because the player mode is known only when the view is built.
    for (const char* player : {"Player1", "Player2"}) contract.requireButtonsIn(prefix + DEFAULT_SKIN + player);
}

std::string HowToPlayView::helpSkinFor(const std::string& sceneSkinID, const std::shared_ptr<cranix::Config>& config) {
    const auto bix = std::dynamic_pointer_cast<BixNunaConfig>(config);
    if (sceneSkinID != DEFAULT_SKIN || !bix) return sceneSkinID;
    // A configuration without a player model counts as one player. With the prefix "Farm" the next
    // line then gives "FarmSceneSkinPlayer1".
    const bool single = !bix->playerModel() || bix->playerModel()->isSinglePlayer();
    return bix->uniqueGamePrefix + DEFAULT_SKIN + (single ? "Player1" : "Player2");
}

void HowToPlayView::init() {
    ClickDismissableView::init();
    if (!_sceneSkin) return;
    helpAnim = std::dynamic_pointer_cast<runtime::MovieClip>(_sceneSkin->getChildByName(HELP_ANIM));
    if (helpAnim) helpAnim->stop();
}

void HowToPlayView::activate() {
    if (isDestroyed()) return;
    ClickDismissableView::activate();
    // The base activation may end the view, so the flag is read again.
    if (!isDestroyed() && helpAnim) replay();
}

void HowToPlayView::replay() {
    if (audioLogic) audioLogic->voxManager()->playIntroVox();
    if (helpAnim) helpAnim->gotoAndStop(1);
}

void HowToPlayView::update() {
    if (isDestroyed() || !updateEnabled() || !helpAnim) return;
    // A clip of 3 frames goes from 1 to 2 to 3 in two updates, then rests on 3 until a replay.
    if (helpAnim->currentFrame() < helpAnim->totalFrames()) {
        helpAnim->gotoAndStop(helpAnim->currentFrame() + 1);
    } else {
        helpAnim->stop();
    }
}

void HowToPlayView::navigateTo(const runtime::XmlElement& node) {
    if (node.attribute("signal") == RESTART && config && config->restartSignal) {
        // The game below starts anew before the overlay leads on.
        const auto restart = config->restartSignal;
        // Listeners may destroy this view, so the notifier is held in a local and the flag is
        // tested before leading on.
        restart->dispatch();
        if (isDestroyed()) return;
    }
    ClickDismissableView::navigateTo(node);
}

void HowToPlayView::executeAction(const std::string& action) {
    if (action == REPLAY) replay();
    ClickDismissableView::executeAction(action);
}

void HowToPlayView::onKeyDown(runtime::KeyboardEvent&) {}

void HowToPlayView::destroy() {
    if (isDestroyed()) return;
    helpAnim.reset();
    ClickDismissableView::destroy();
}

}  // namespace app
