/*
 * Sets up what the scene tree shares: the wipe effector parser, the transition table and the
 * global navigation entries. It also starts the frame listener that drives updates. The order in
 * init() matters, because building transitions reads the configuration, assets and transition
 * layer, and the listener attaches to the host container.
 */
#include "cranix/synapta/SynaptaRootScene.h"

#include <stdexcept>

#include "cranix/assets/IAssetProvider.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaTransitionFactory.h"
#include "cranix/synapta/WipeTransitionEffector.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "utils/injection/ClassTable.h"

namespace cranix {

const utils::ClassDescription& SynaptaRootScene::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<SynaptaRootScene>("SynaptaRootScene").base<SynaptaScene>();
    return table;
}

void SynaptaRootScene::init(const AbstractSceneManagerSceneParams& params) {
    SynaptaScene::init(params);
    initTransitions();
    initCommonSounds();
    addUpdateListener();
}

void SynaptaRootScene::initTransitions() {
    // The registered parser can outlive this scene, so it holds a weak pointer and does not keep
    // the scene alive. The shared flag remembers whether a shared_ptr owned the scene at
    // registration: if so, an expired pointer means the scene is gone and parsing throws; if not,
    // the raw pointer is used.
    const std::weak_ptr<SynaptaRootScene> weak =
        std::static_pointer_cast<SynaptaRootScene>(weak_from_this().lock());
    const bool shared = !weak.expired();
    SynaptaTransitionFactory::registerEffectorParser(
        WIPE_EFFECTOR, [weak, shared, raw = this](const runtime::XmlElement& node) {
            const auto alive = weak.lock();
            if (shared && !alive) throw std::logic_error("the root scene that parses wipes is gone");
            return (alive ? alive.get() : raw)->factoryWipeTransition(node);
        });
    const auto rootNode = config_ ? config_->rootSceneNode() : runtime::XmlElement();
    SynaptaTransitionFactory::createTransitions(rootNode, transitionContainer_, assets_, transitionTable);
}

std::shared_ptr<ITransitionEffector> SynaptaRootScene::factoryWipeTransition(const runtime::XmlElement& node) {
    if (!assets_) throw std::logic_error("scene " + sceneID() + " has no asset provider for its wipe clip");
    return std::make_shared<WipeTransitionEffector>(assets_->getClip(node.attribute("assetID")), transitionContainer_);
}

// Without a configuration or navigation table the navigation children are skipped, but the view
// element is still registered.
void SynaptaRootScene::registerView(const runtime::XmlElement& viewNode) {
    if (config_ && config_->navigationTable) {
        for (const auto& navigation : viewNode.children("navigation")) {
            config_->navigationTable->registerNavigation(navigation.attribute("signal"), navigation);
        }
    }
    SynaptaScene::registerView(viewNode);
}

// Null passes through setSceneView() and adds nothing to the scene layer. prepare() still demands
// a view element for defaultView before it gets here.
std::shared_ptr<ISceneView> SynaptaRootScene::factorySceneView(const runtime::XmlElement&) { return nullptr; }

}  // namespace cranix
