/*
 * Gives a game view its ambient clips, a help button and a signal channel. Strings dispatched on
 * `interactivitySignal` reach `onInteractivity`, which turns two of them into navigation, while
 * the help button calls `openHelp` directly. `init` connects all this after the base's own init,
 * and `destroy` cuts the channel last.
 */
#include "app/view/GameSceneView.h"

#include "app/view/ViewIncidentalManager.h"
#include "app/view/common/CommonUIFactory.h"
#include "cranix/scene/NavigationTable.h"
#include "utils/injection/ClassTable.h"

namespace app {

GameSceneView::GameSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                             std::shared_ptr<cranix::IAssetProvider> assets,
                             std::shared_ptr<cranix::SceneSignals> signals,
                             std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID,
                             std::string viewTitle)
    : BixNunaBaseView(viewNode, std::move(config), std::move(assets), std::move(signals),
                      std::move(subtitleManager), std::move(sceneSkinID), std::move(viewTitle)) {}

GameSceneView::~GameSceneView() = default;

const utils::ClassDescription& GameSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<GameSceneView>("GameSceneView").base<BixNunaBaseView>();
    return table;
}

void GameSceneView::init() {
    BixNunaBaseView::init();
    initIncidentals();
    listenToInteractivity();
    addHelpButton();
}

void GameSceneView::addHelpButton() {
    if (!_sceneSkin || ownHelpNavigation().isNull()) return;
    // Weak, because the view holds the skin and the skin holds this button: a shared pointer in
    // the callback would keep them all alive. A view not owned by a shared_ptr yields an empty
    // pointer, and the button then does nothing.
    const std::weak_ptr<GameSceneView> weak = std::dynamic_pointer_cast<GameSceneView>(weak_from_this().lock());
    _sceneSkin->addChild(CommonUIFactory::getClipButton(CommonUIFactory::HELP, [weak] {
        if (const auto view = weak.lock()) view->openHelp();
    }));
}

void GameSceneView::addPauseButton() {
    if (!_sceneSkin) return;
    const std::weak_ptr<GameSceneView> weak = std::dynamic_pointer_cast<GameSceneView>(weak_from_this().lock());
    _sceneSkin->addChild(CommonUIFactory::getClipButton(CommonUIFactory::PAUSE, [weak] {
        // The view can outlive its notifier, which `destroy` sets to null, so both are tested.
        if (const auto view = weak.lock(); view && view->interactivitySignal) view->interactivitySignal->dispatch(PAUSE);
    }));
}

runtime::XmlElement GameSceneView::ownHelpNavigation() const {
    return navigationTable ? navigationTable->getNavigationNode(HELP) : runtime::XmlElement();
}

void GameSceneView::openHelp() {
    if (isDestroyed()) return;
    const auto node = ownHelpNavigation();
    if (!node.isNull()) navigateTo(node);
}

void GameSceneView::initIncidentals() { registerObject(std::make_shared<ViewIncidentalManager>(_sceneSkin)); }

void GameSceneView::listenToInteractivity() {
    if (!interactivitySignal) return;
    // Registers through the owning pointer when there is one; a view outside a shared_ptr has only
    // `this` to offer.
    if (const auto self = std::dynamic_pointer_cast<GameSceneView>(weak_from_this().lock())) {
        interactivitySignal->add(self, &GameSceneView::onInteractivity);
    } else {
        interactivitySignal->add(this, &GameSceneView::onInteractivity);
    }
}

void GameSceneView::onInteractivity(const std::string& signal) {
    // The signal name doubles as the key of the navigation element: "pause" looks up the element
    // "pause", and a view that declares none stays where it is.
    if (signal != PAUSE && signal != HOME) return;
    if (!navigationTable) return;
    const auto node = navigationTable->getNavigationNode(signal);
    if (!node.isNull()) navigateTo(node);
}

void GameSceneView::destroy() {
    BixNunaBaseView::destroy();
    // The member is already null when the listeners go, so a second `destroy` finds nothing to
    // empty.
    if (const auto notifier = std::exchange(interactivitySignal, nullptr)) notifier->removeAll();
}

}  // namespace app
