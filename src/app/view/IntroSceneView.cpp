/*
 * Shows a row of narrative panels one at a time, with music and cued sounds. `init` turns
 * `panelIDs` into a queue and shows the first panel; `update` steps its frames, and cues fired by
 * the clip go to `handleNarrativeVoxEvent`. The space key, the corner buttons and `navigateTo` all
 * meet in `handleInputNext`, which either shows the next panel or leaves the view.
 */
#include "app/view/IntroSceneView.h"

#include <stdexcept>
#include <utility>

#include "app/events/NarrativeTimelineEvent.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/common/StageKeyListener.h"
#include "cranix/assets/IAssetProvider.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/KeyboardEvent.h"
#include "utils/injection/ClassTable.h"
#include "utils/ui/ClipButton.h"

namespace app {

IntroSceneView::~IntroSceneView() = default;

const utils::ClassDescription& IntroSceneView::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<IntroSceneView>("IntroSceneView")
                                                     .base<BixNunaBaseView>()
                                                     .field("panelIDs", &IntroSceneView::panelIDs);
    return table;
}

// Null when no shared_ptr owns the view, so callers must test it: `init` falls back to `this`,
// while `addNextPanel` goes without a cue listener.
std::shared_ptr<IntroSceneView> IntroSceneView::sharedSelf() {
    return std::static_pointer_cast<IntroSceneView>(weak_from_this().lock());
}

// ---- building --------------------------------------------------------------------

void IntroSceneView::init() {
    BixNunaBaseView::init();
    if (const auto self = sharedSelf()) {
        interactivitySignal->add(self, &IntroSceneView::onInteractivitySignal);
    } else {
        interactivitySignal->add(this, &IntroSceneView::onInteractivitySignal);
    }
    if (_sceneSkin) {
        // Stays null when the child is missing or is no container; panels are then still stepped
        // and cued but not put on display.
        panelContainer =
            std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(_sceneSkin->getChildByName(PANEL_CONTAINER));
    }
    // The queue must be filled before the first panel is taken from it. The corner buttons are
    // added to the skin after that.
    buildPanels();
    addNextPanel();
    addCornerButtons();
    // The view registers the key listener as its own, so a shared pointer in the callback would
    // form a cycle and keep the view alive.
    std::weak_ptr<IntroSceneView> weak = sharedSelf();
    spaceListener_ = registerObject(std::make_shared<StageKeyListener>(_sceneSkin, [weak](runtime::KeyboardEvent& e) {
        if (const auto view = weak.lock()) view->handleKeyDown(e);
    }));
}

void IntroSceneView::buildPanels() {
    size_t start = 0;
    // Splits at commas: "a,b" gives "a" from position 0, then "b" from position 2, where no comma
    // is left and the loop breaks. Since the test is `<=`, an empty piece after a last comma is
    // still taken as an id.
    while (start <= panelIDs.size()) {
        const size_t comma = panelIDs.find(',', start);
        const size_t end = comma == std::string::npos ? panelIDs.size() : comma;
        panels.push_back(assets->getClip(panelIDs.substr(start, end - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

void IntroSceneView::addCornerButtons() {
    if (!_sceneSkin) return;
    // The buttons hold the notifier weakly and not the view: once `destroy` has emptied and
    // dropped it, a press has no listener to reach.
    const std::weak_ptr<runtime::Signal<std::string>> notifier = interactivitySignal;
    for (const char* id : {CommonUIFactory::SKIP, CommonUIFactory::HOME}) {
        const std::string signal = id;
        _sceneSkin->addChild(CommonUIFactory::getClipButton(id, [notifier, signal] {
            if (const auto held = notifier.lock()) held->dispatch(signal);
        }));
    }
}

// ---- panels ----------------------------------------------------------------------

void IntroSceneView::addNextPanel() {
    if (currentPanel) {
        // The voice belongs to the panel being left and would otherwise run on into the next one.
        if (audioLogic) audioLogic->voxManager()->stopVox();
        removeCurrentPanel();
    }
    if (panels.empty()) return;
    currentPanel = panels.front();
    panels.pop_front();
    // Halted on its first frame because `update` does the stepping, which ties the panel to the
    // view's own update switch.
    currentPanel->gotoAndStop(1);
    if (const auto self = sharedSelf()) {
        currentPanel->addEventListener(NarrativeTimelineEvent::EVENT_NARRATIVE, self,
                                       &IntroSceneView::handleNarrativeVoxEvent);
    }
    if (panelContainer) panelContainer->addChild(currentPanel);
}

void IntroSceneView::removeCurrentPanel() {
    // Callers must make sure a panel is shown. The member is cleared first, and the local keeps
    // the clip alive until it is off its parent.
    const auto panel = std::exchange(currentPanel, nullptr);
    panel->stop();
    panel->removeEventListener(NarrativeTimelineEvent::EVENT_NARRATIVE, this, &IntroSceneView::handleNarrativeVoxEvent);
    if (panel->parent()) panel->parent()->removeChild(panel);
}

void IntroSceneView::update() {
    if (isDestroyed() || !updateEnabled()) return;
    BixNunaBaseView::update();
    // The local keeps the clip alive through the step below, even if a listener changes
    // `currentPanel` meanwhile.
    const auto panel = currentPanel;
    if (isDestroyed() || !updateEnabled() || !panel) return;
    // The last frame is held: a panel never moves on to the next by itself, only through
    // `handleInputNext`.
    if (panel->currentFrame() < panel->totalFrames()) {
        panel->gotoAndStop(panel->currentFrame() + 1);
    } else {
        panel->stop();
    }
}

void IntroSceneView::handleNarrativeVoxEvent(runtime::Event& event) {
    const auto* cue = dynamic_cast<NarrativeTimelineEvent*>(&event);
    if (!cue || !audioLogic || isDestroyed()) return;
    const auto& playback = audioLogic->voxManager();
    // A cue whose reference contains the narrative marker is speech and cuts off the line before
    // it; other cues play as effects without stopping the voice.
    if (cue->ref().find(NARRATIVE) != std::string::npos) {
        playback->stopVox();
        playback->playVox(cue->ref());
    } else {
        playback->playSFX(cue->ref());
    }
}

// ---- activation and leaving ------------------------------------------------------

void IntroSceneView::activate() {
    if (isDestroyed()) return;
    BixNunaBaseView::activate();
    if (isDestroyed()) return;
    // Relies on `init` having created the listener, so the view must be initialised before it is
    // activated.
    spaceListener_->listen();
    if (audioLogic) audioLogic->voxManager()->playMusic(MUSIC);
}

bool IntroSceneView::hearsSpace() const { return spaceListener_ && spaceListener_->isListening(); }

void IntroSceneView::handleKeyDown(runtime::KeyboardEvent& event) {
    // Acts as the skip button does. The element is looked up even when only the next panel will
    // follow, so a view without a "skip" navigation throws on the first press.
    if (event.keyCode() == runtime::KeyboardEvent::SPACE) handleInputNext(ownNavigation(SKIP));
}

void IntroSceneView::onInteractivitySignal(const std::string& signal) {
    if (signal == SKIP) dispatchSkip();
    if (signal == HOME) dispatchHome();
}

void IntroSceneView::dispatchSkip() { handleInputNext(ownNavigation(SKIP)); }

void IntroSceneView::dispatchHome() { navigateTo(ownNavigation(HOME)); }

// Sends navigation through the panel check, so a "skip" element followed from elsewhere also turns
// the panel first.
void IntroSceneView::navigateTo(const runtime::XmlElement& node) { handleInputNext(node); }

void IntroSceneView::handleInputNext(const runtime::XmlElement& node) {
    // A view that has left already leads nowhere: one press moves on once.
    if (isDestroyed()) return;
    // With the ids "a,b,c", `init` shows a and leaves two queued: the first skip shows b, the
    // second c, and the third leaves. An element with another signal, such as home, leaves at once
    // whatever is queued.
    if (node.attribute("signal") == SKIP && !panels.empty()) {
        addNextPanel();
        return;
    }
    // Stops the key before navigating, so that another press of space cannot start a second
    // departure.
    if (spaceListener_) spaceListener_->stop();
    // The qualified call matters: a plain `navigateTo` would come straight back here and never
    // end.
    BixNunaBaseView::navigateTo(node);
}

runtime::XmlElement IntroSceneView::ownNavigation(const std::string& signal) const {
    const auto node = navigationTable ? navigationTable->getNavigationNode(signal) : runtime::XmlElement();
    // A missing table and a missing element are treated alike. Callers therefore get a usable
    // element or an exception naming the view and the signal.
    if (node.isNull()) {
        throw std::runtime_error(viewTitle + ": the view element declares no \"" + signal + "\" navigation");
    }
    return node;
}

void IntroSceneView::destroy() {
    if (isDestroyed()) return;
    if (spaceListener_) spaceListener_->stop();
    // Done while the base is still intact, so the panel is off its parent and its cues are
    // silenced before the general teardown.
    if (currentPanel) removeCurrentPanel();
    panels.clear();
    panelContainer.reset();
    // The member is null before the listeners are removed, so `init` cannot be run again on this
    // view.
    if (const auto notifier = std::exchange(interactivitySignal, nullptr)) notifier->removeAll();
    BixNunaBaseView::destroy();
}

}  // namespace app
