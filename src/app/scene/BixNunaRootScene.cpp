/*
 * Extends the root scene with three pieces of set-up: local navigation, the fade parser and the
 * keyboard. The first two run ahead of the base step they belong to. The keyboard needs a stage,
 * so each new view triggers waitForStage(), which either finds one at once or leaves a listener on
 * the host container. Two flags keep that to one pending listener and one keyboard set-up.
 */
#include "app/scene/BixNunaRootScene.h"

#include <stdexcept>

#include "app/model/BixNunaConfig.h"
#include "app/transition/FadeTransitionParser.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "utils/injection/ClassTable.h"
#include "utils/input/KeyboardUtils.h"

namespace app {

const utils::ClassDescription& BixNunaRootScene::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<BixNunaRootScene>("BixNunaRootScene").base<cranix::SynaptaRootScene>();
    return table;
}

BixNunaRootScene::~BixNunaRootScene() = default;

void BixNunaRootScene::registerView(const runtime::XmlElement& viewNode) {
    const auto bixnuna = std::dynamic_pointer_cast<BixNunaConfig>(config_);
    // Stops here before the base has registered anything, since the next call needs the
    // application's own configuration type.
    if (!bixnuna) throw std::logic_error("scene " + sceneID() + " needs the application's configuration");
    bixnuna->registerLocalUINavigation();
    cranix::SynaptaRootScene::registerView(viewNode);
}

void BixNunaRootScene::initTransitions() {
    // Registered before the base set-up runs, so the fade's name is already known to the factory
    // by then.
    FadeTransitionParser::registerParser();
    cranix::SynaptaRootScene::initTransitions();
}

std::shared_ptr<cranix::ITransitionEffector> BixNunaRootScene::factoryFadeTransition(
    const runtime::XmlElement& transitionNode) {
    return FadeTransitionParser::parse(transitionNode);
}

void BixNunaRootScene::setSceneView(std::shared_ptr<cranix::ISceneView> view,
                                    std::shared_ptr<cranix::ITransitionEffector> transition) {
    // The base goes first because the wait depends on the host container; if there is still none,
    // waitForStage() just returns and the next view tries again.
    cranix::SynaptaRootScene::setSceneView(std::move(view), std::move(transition));
    waitForStage();
}

void BixNunaRootScene::waitForStage() {
    // Views change many times, but a finished set-up or a listener already in place makes later
    // calls do nothing.
    if (keyboardReady_ || waitingForStage_ || !hostViewContainer_) return;
    // Already there: no arrival would ever be announced.
    if (runtime::Stage* stage = hostViewContainer_->stage()) {
        setUpKeyboard(*stage);
        return;
    }
    waitingForStage_ = true;
    // A scene owned by a shared_ptr registers with that pointer; one without such an owner falls
    // back to the raw pointer, which then depends on destroy() to take the listener off.
    const auto self = std::static_pointer_cast<BixNunaRootScene>(weak_from_this().lock());
    if (self) {
        hostViewContainer_->addEventListener(runtime::Event::ADDED_TO_STAGE, self, &BixNunaRootScene::onAddedToStage);
    } else {
        hostViewContainer_->addEventListener(runtime::Event::ADDED_TO_STAGE, this, &BixNunaRootScene::onAddedToStage);
    }
}

void BixNunaRootScene::stopWaitingForStage() {
    // The flag lets both the arrival handler and destroy() call this, in either order, with the
    // listener removed once.
    if (!waitingForStage_) return;
    waitingForStage_ = false;
    if (hostViewContainer_) {
        hostViewContainer_->removeEventListener(runtime::Event::ADDED_TO_STAGE, this,
                                                &BixNunaRootScene::onAddedToStage);
    }
}

void BixNunaRootScene::onAddedToStage(runtime::Event&) {
    // One arrival is enough, so the listener goes before the keyboard is set up.
    stopWaitingForStage();
    if (runtime::Stage* stage = hostViewContainer_ ? hostViewContainer_->stage() : nullptr) setUpKeyboard(*stage);
}

void BixNunaRootScene::setUpKeyboard(runtime::Stage& stage) {
    keyboardReady_ = true;
    // shared_from_this() requires the stage to be held by a shared_ptr already; otherwise it
    // throws.
    utils::KeyboardUtils::initialise(std::static_pointer_cast<runtime::Stage>(stage.shared_from_this()));
    utils::KeyboardUtils::flushFocusOnCursorKeys = true;
}

void BixNunaRootScene::destroy() {
    // Done before the base teardown, while the container that carries the listener is still at
    // hand.
    stopWaitingForStage();
    cranix::SynaptaRootScene::destroy();
}

}  // namespace app
