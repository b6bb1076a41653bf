/*
 * Builds a scene from configuration and manages its display layers. init() stores the
 * configuration and asset provider before the base set-up runs; prepare() then looks up the
 * default view element, has the class registry construct the view, shows it and enters the entry
 * scene. Views receive the scene's configuration, assets and subtitle manager, so these must be in
 * place before prepare(). Frame events reach update() through a listener on the host container,
 * which destroy() detaches before it drops the containers.
 */
#include "cranix/synapta/SynaptaScene.h"

#include <stdexcept>
#include <utility>

#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/NavigationParams.h"
#include "cranix/scene/SceneManager.h"
#include "cranix/scene/SynaptaSurfaceController.h"
#include "cranix/synapta/AssetProvider.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "cranix/synapta/SynaptaSceneParams.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Sprite.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/Debug.h"
#include "utils/subtitle/SubtitleManager.h"

namespace cranix {

using utils::Debug;

namespace {

// Each scene gets its own provider over the compiled-in asset library.
std::shared_ptr<IAssetProvider> builtInAssets() {
    return std::make_shared<AssetProvider>(runtime::AssetLibrary::builtIn());
}

// A function-local static is built on first use, so the maker is ready even if another static
// initialiser asks for it.
SynaptaScene::AssetProviderMaker& assetProviderMaker() {
    static SynaptaScene::AssetProviderMaker maker = builtInAssets;
    return maker;
}

// Used for logging: a displayable view describes itself through toString(), others go through the
// generic text form, and null gives "null".
std::string textOf(const std::shared_ptr<ISceneView>& view) {
    if (!view) return "null";
    if (const auto shown = std::dynamic_pointer_cast<runtime::DisplayObject>(view)) return shown->toString();
    return utils::TextForm::of(*view);
}

}  // namespace

// Affects scenes initialised afterwards; a scene already running keeps the provider it got in
// init(). Keep the returned maker to restore it later.
SynaptaScene::AssetProviderMaker SynaptaScene::setAssetProviderMaker(AssetProviderMaker maker) {
    return std::exchange(assetProviderMaker(), std::move(maker));
}

void SynaptaScene::resetAssetProviderMaker() { assetProviderMaker() = builtInAssets; }

// The table is built once. Entries made with property() go through a getter and setter, while
// field() entries point straight at the member.
const utils::ClassDescription& SynaptaScene::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<SynaptaScene>("SynaptaScene")
            .property("sceneID", &AbstractSceneManagerScene::sceneID, &AbstractSceneManagerScene::setSceneID)
            .field("entrySceneID", &AbstractSceneManagerScene::entrySceneID)
            .field("defaultView", &AbstractSceneManagerScene::defaultView)
            .property("modal", &AbstractSceneManagerScene::modal, &AbstractSceneManagerScene::setModal)
            .field("sceneSkinID", &SynaptaScene::sceneSkinID)
            .field("resourceID", &SynaptaScene::resourceID);
    return table;
}

SynaptaScene::SynaptaScene() = default;
SynaptaScene::~SynaptaScene() = default;

void SynaptaScene::init(const AbstractSceneManagerSceneParams& params) {
    // The pointer form of dynamic_cast gives null for other parameter types, which leaves the
    // scene without a configuration instead of throwing.
    const auto* configured = dynamic_cast<const SynaptaSceneParams*>(&params);
    setConfig(configured ? configured->config : nullptr);
    initAssetProvider();
    AbstractSceneManagerScene::init(params);
}

void SynaptaScene::initAssetProvider() {
    const auto& maker = assetProviderMaker();
    // The test matters because calling an empty std::function throws std::bad_function_call.
    assets_ = maker ? maker() : nullptr;
}

void SynaptaScene::initViewHost() {
    hostViewContainer_ = std::make_shared<runtime::Sprite>();
    sceneContainer_ = std::make_shared<runtime::Sprite>();
    transitionContainer_ = std::make_shared<runtime::Sprite>();
    // Later children are drawn on top, so adding the transition layer second keeps it above the
    // scene layer.
    hostViewContainer_->addChild(sceneContainer_);
    hostViewContainer_->addChild(transitionContainer_);
}

void SynaptaScene::initSceneManager() {
    AbstractSceneManagerScene::initSceneManager();
    subtitleManager_ = factorySubtitleManager();
}

std::shared_ptr<utils::SubtitleManager> SynaptaScene::factorySubtitleManager() {
    return std::make_shared<utils::SubtitleManager>();
}

// The controller receives the scene layer as it is now, so initViewHost() must already have run or
// it would get null.
std::shared_ptr<ISceneManagerSurfaceController> SynaptaScene::factorySurfaceController() {
    return std::make_shared<SynaptaSurfaceController>(sceneContainer_);
}

std::shared_ptr<runtime::DisplayObject> SynaptaScene::view() const { return hostViewContainer_; }

// A missing view table takes the same error path as a missing element. With sceneID "menu" and
// defaultView "main" the message reads "scene menu has no view element with id: main". The state
// changes last, so a throw on the way does not mark the scene as prepared.
void SynaptaScene::prepare() {
    const auto viewNode = viewTable ? viewTable->getView(defaultView) : runtime::XmlElement();
    if (viewNode.isNull()) {
        throw std::runtime_error("scene " + sceneID() + " has no view element with id: " + defaultView);
    }
    setSceneView(factorySceneView(viewNode));
    if (!entrySceneID.empty() && sceneManager_) {
        sceneManager_->gotoScene(NavigationParams(entrySceneID, BasicTransitionEffector2D::SNAP(), false, false));
    }
    state_ = SceneStates::STATE_PREPARED;
}

std::string SynaptaScene::viewTitle() const { return sceneID() + ":" + defaultView; }

std::shared_ptr<ISceneView> SynaptaScene::factorySceneView(const runtime::XmlElement& viewNode) {
    // An explicit skin id wins. With resourceID "ui" and no skin id, the member itself becomes
    // "SceneSkin" and keeps that value for views built later.
    if (!resourceID.empty() && sceneSkinID.empty()) sceneSkinID = DEFAULT_SCENESKINID;
    const auto className =
        viewNode.hasAttribute("class") ? viewNode.attribute("class") : SynaptaSceneFactory::DEFAULT_VIEW_CLASS;
    const auto& viewClass = SynaptaSceneFactory::getViewClass(className);
    const auto view =
        viewClass.constructView(viewNode, config_, assets_, signals, subtitleManager_, sceneSkinID, viewTitle());
    // Attributes are injected before init(), so the view's set-up can use them. The class
    // attribute has already picked the view class, and id is the key for the view table.
    viewClass.inject(*view, viewNode, {"class", "id"});
    view->init();
    return view;
}

// The old view is taken out before the base call, while sceneView() still returns it. The
// contains() test skips a view that is not in this layer. A view that is not a DisplayObject is
// still recorded by the base but is not shown.
void SynaptaScene::setSceneView(std::shared_ptr<ISceneView> view, std::shared_ptr<ITransitionEffector> transition) {
    if (const auto old = std::dynamic_pointer_cast<runtime::DisplayObject>(sceneView());
        old && sceneContainer_ && sceneContainer_->contains(old.get())) {
        sceneContainer_->removeChild(old);
    }
    Debug::log(sceneID(), "setSceneView with value:", textOf(view));
    AbstractSceneManagerScene::setSceneView(view, std::move(transition));
    if (const auto shown = std::dynamic_pointer_cast<runtime::DisplayObject>(view); shown && sceneContainer_) {
        sceneContainer_->addChild(shown);
    }
}

void SynaptaScene::addUpdateListener() {
    Debug::log(sceneID(), "added update listener");
    // A scene owned by a shared_ptr subscribes through that pointer, one without such an owner
    // through the raw this. Removal passes this in both cases.
    if (const auto self = std::static_pointer_cast<SynaptaScene>(weak_from_this().lock())) {
        hostViewContainer_->addEventListener(runtime::Event::ENTER_FRAME, self, &SynaptaScene::handleEnterFrame);
    } else {
        hostViewContainer_->addEventListener(runtime::Event::ENTER_FRAME, this, &SynaptaScene::handleEnterFrame);
    }
    listening_ = true;
}

void SynaptaScene::removeUpdateListener() {
    Debug::log(sceneID(), "removed update listener");
    if (hostViewContainer_) {
        hostViewContainer_->removeEventListener(runtime::Event::ENTER_FRAME, this, &SynaptaScene::handleEnterFrame);
    }
    listening_ = false;
}

void SynaptaScene::handleEnterFrame(runtime::Event&) { update(); }

// Interaction is switched off while the containers still exist. They are emptied and released
// before the base tears down, and the subtitle manager goes last because the views were given it.
// The null checks on the containers let a second call pass over them.
void SynaptaScene::destroy() {
    if (isInteractable()) disableInteraction();
    if (listening_ && hostViewContainer_) {
        // Quietly: a destroyed scene must not hear further frames.
        hostViewContainer_->removeEventListener(runtime::Event::ENTER_FRAME, this, &SynaptaScene::handleEnterFrame);
        listening_ = false;
    }
    if (sceneContainer_) sceneContainer_->removeChildren();
    if (transitionContainer_) transitionContainer_->removeChildren();
    sceneContainer_.reset();
    transitionContainer_.reset();
    hostViewContainer_.reset();
    AbstractSceneManagerScene::destroy();
    if (const auto subtitles = std::exchange(subtitleManager_, nullptr)) subtitles->destroy();
}

}  // namespace cranix
