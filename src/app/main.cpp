/*
 * Starts the application and joins the screen, the scene tree and the configuration. The
 * constructor parses the hub configuration, and arrival on the stage then triggers stageInit and
 * postStageInit, which build the container, run the base class's init and add the frame. The
 * overrides further down supply the configuration, the event maker and the links to the root
 * scene's manager. The scaling helper made on arrival is used again at each resize.
 */
#include "app/main.h"

#include <stdexcept>

#include "app/ApplicationState.h"
#include "app/ShellClasses.h"
#include "app/events/NarrativeTimelineEvent.h"
#include "app/model/BixNunaConfig.h"
#include "app/utils/DefaultFullScreenHelper.h"
#include "app/utils/ScreenScaler.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/common/ViewFrameManager.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/xml/XmlElement.h"
#include "runtime/xml/XmlParseError.h"
#include "utils/log/Debug.h"

namespace app {

namespace {

// The frame key of the start-up frame: anything that is not a game or the
// web view shows the first frame.
constexpr const char* START_FRAME_KEY = "main";

}  // namespace

main::main(Environment environment) : environment_(std::move(environment)) {
    // Checked here because stageInit dereferences the screen later without a test of its own.
    if (!environment_.screen) throw std::invalid_argument("main: the application needs a screen to measure");
    setClassName("main");
    utils::Debug::setIsVerbose(false);
    const auto hub = ConfigurationFiles::text(HUB_CONFIG);
    if (!hub) throw std::logic_error("main: the hub configuration is not compiled in");
    try {
        // Must be set before factoryConfig runs, because BixNunaConfig reads its links and gate
        // questions from this document in its constructor.
        cranix::Config::CONFIG_XML = runtime::XmlElement::parse(*hub, HUB_CONFIG);
    } catch (const runtime::XmlParseError& error) {
        // Gives the form "file:line: reason", so a broken configuration can be found from the
        // message alone.
        throw std::runtime_error(std::string(HUB_CONFIG) + ":" + std::to_string(error.line()) + ": " + error.reason());
    }
    addedToStage_ = addEventListener(runtime::Event::ADDED_TO_STAGE, [this](runtime::Event& event) { stageInit(event); });
}

main::~main() = default;

void main::stageInit(runtime::Event& event) {
    if (event.target() != this) return;  // a child arriving, not the application
    // The start-up must run once only; arriving on a stage again would otherwise build a second
    // container and helper.
    removeEventListener(runtime::Event::ADDED_TO_STAGE, addedToStage_);
    runtime::Stage& stage = *this->stage();
    fullScreenHelper = std::make_unique<DefaultFullScreenHelper>(*environment_.screen, stage);
    favourWidth = ScreenScaler(*fullScreenHelper).favourWidth();
    baseContainer = std::make_shared<runtime::Sprite>();
    baseContainer->setName("baseContainer");
    addChild(baseContainer);
    postStageInit();
}

// Needs the container and helper from stageInit. The root scene's view is read after init(), and
// the frame is added after that view so that it lies on top of it.
void main::postStageInit() {
    init();
    if (const auto view = rootScene->view()) baseContainer->addChild(view);
    initFrame(*baseContainer);
    const auto self = std::static_pointer_cast<main>(shared_from_this());
    // The listener holds a weak pointer, so the stage does not keep the application alive, and a
    // resize after its end does nothing. Taking shared_from_this means the application must be
    // owned by a std::shared_ptr.
    stage()->addEventListener(runtime::Event::RESIZE, [weak = std::weak_ptr(self)](runtime::Event&) {
        if (const auto alive = weak.lock()) alive->resize();
    });
    // The listener covers later size changes only, so the first layout is done by hand.
    resize();
    ScreenScaler(*fullScreenHelper).publish();
}

void main::initFrame(runtime::DisplayObjectContainer& container) {
    container.addChild(ViewFrameManager::updateFrameView(START_FRAME_KEY));
}

void main::resize() {
    const ScreenScaler scaler(*fullScreenHelper);
    scaleFactor = scaler.scaleFactor();
    scaler.apply(*baseContainer);
}

// Passes the environment on to the configuration. Without a loop both activation signals stay null
// and the configuration does not listen for activation. With one, it keeps plain pointers into the
// loop, which must therefore outlive it or its destroy() call. The application must already be on
// the stage.
std::shared_ptr<cranix::Config> main::factoryConfig() {
    BixNunaConfig::Services services;
    services.reachability = environment_.reachability;
    services.webViews = environment_.webViews;
    services.opener = environment_.opener;
    if (environment_.loop) {
        services.applicationActivated = &environment_.loop->activated;
        services.applicationDeactivated = &environment_.loop->deactivated;
    }
    auto stage = std::static_pointer_cast<runtime::Stage>(this->stage()->shared_from_this());
    return std::make_shared<BixNunaConfig>(runtime::Rectangle{0, 0, WIDTH, HEIGHT}, std::move(stage),
                                           std::move(services));
}

void main::resetProcessState() { ApplicationState::reset(); }

void main::activateSceneViewDefinitions() {
    registerShellClasses();
    NarrativeTimelineEvent::registerEventMaker(runtime::AssetLibrary::builtIn());
    cranix::SynaptaApplication::activateSceneViewDefinitions();
}

void main::handleCommonLoadComplete() {
    cranix::SynaptaApplication::handleCommonLoadComplete();
    CommonUIFactory::config = config;
    const auto bixNuna = std::dynamic_pointer_cast<BixNunaConfig>(config);
    // Has to happen before a game is entered, since loading one throws while no root scene manager
    // is set.
    bixNuna->setRootSceneManager(rootScene->sceneManager());
    // Each game entered shows that game's frame.
    bixNuna->frameViewUpdateSignal->add([](const std::string& prefix) { ViewFrameManager::updateFrameView(prefix); });
    if (environment_.loop) keys_ = cranix::ApplicationKeyNotifier::listenTo(*environment_.loop);
}

}  // namespace app
