/*
 * Starts and stops the application. Start-up puts a placeholder on screen, builds the
 * configuration, registers the scene and view classes, then has the scene factory build the root
 * scene from the configuration's root element. The class registry is process-wide, so registration
 * must come before that build. The root scene is prepared, activated and added to the display, and
 * then the placeholder goes. Teardown releases the same objects and finally resets the shared
 * framework state.
 */
#include "cranix/synapta/SynaptaApplication.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "cranix/synapta/Config.h"
#include "cranix/synapta/FrameworkState.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "cranix/synapta/SynaptaScene.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "cranix/synapta/SynaptaSceneView.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "utils/log/Debug.h"
#include "utils/ui/ClipButton.h"

namespace cranix {

namespace {

// Hands out a shared owner of the stage, because Config takes one while the display object yields
// a raw pointer. The stage must itself be owned by a shared_ptr, or shared_from_this() throws
// std::bad_weak_ptr.
std::shared_ptr<runtime::Stage> stageOf(const runtime::DisplayObject& object) {
    runtime::Stage* stage = object.stage();
    if (!stage) throw std::logic_error("SynaptaApplication: init() needs the application on the stage");
    return std::static_pointer_cast<runtime::Stage>(stage->shared_from_this());
}

}  // namespace

SynaptaApplication::SynaptaApplication() { setClassName("SynaptaApplication"); }

SynaptaApplication::~SynaptaApplication() = default;

void SynaptaApplication::init() {
    try {
        runStartUp();
    } catch (const std::exception& e) {
        runtime::Trace::write(std::string("Application start-up failed: ") + e.what());
        // A bare throw passes on the original exception with its type intact; throwing e would
        // slice it to std::exception.
        throw;
    }
}

void SynaptaApplication::runStartUp() {
    utils::Debug::log("APPLICATION INITIALISING");
    distractorView = factoryPreloadDistractorView();
    if (distractorView) addChild(distractorView);
    // These labels are static, shared by the whole process, and are set before any scene is built.
    utils::ClipButton::defaultEnabledLabel = "up";
    utils::ClipButton::overLabel = "over";
    config = factoryConfig();
    activateSceneViewDefinitions();
    handleCommonLoadComplete();
}

// The rectangle takes the stage size at the moment of the call, so it does not follow a later
// resize. An override may return null, which the callers check for.
std::shared_ptr<runtime::DisplayObject> SynaptaApplication::factoryPreloadDistractorView() {
    const auto stage = stageOf(*this);
    auto placeholder = std::make_shared<runtime::Sprite>();
    placeholder->graphics().beginFill(0x222222, 1);
    placeholder->graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    placeholder->graphics().endFill();
    auto text = std::make_shared<runtime::TextField>();
    runtime::TextFormat format;
    format.size = 12;
    format.color = 0xFFFFFF;
    text->setDefaultTextFormat(format);
    text->setAutoSize(runtime::TextAutoSize::Left);
    text->setText("- APPLICATION INITIALISING -");
    text->setX(10);
    text->setY(10);
    placeholder->addChild(text);
    return placeholder;
}

std::shared_ptr<Config> SynaptaApplication::factoryConfig() {
    const auto stage = stageOf(*this);
    return std::make_shared<Config>(runtime::Rectangle{0, 0, double(stage->stageWidth()), double(stage->stageHeight())},
                                    stage);
}

void SynaptaApplication::activateSceneViewDefinitions() { activateFrameworkClasses(); }

void SynaptaApplication::activateFrameworkClasses() {
    SynaptaSceneFactory::activate({
        RegisteredClass::scene<SynaptaRootScene>(SynaptaRootScene::CLASS_NAME),
        RegisteredClass::scene<SynaptaScene>(SynaptaScene::CLASS_NAME),
    });
    // The plain view, unless an override registered a view of its own there.
    if (!SynaptaSceneFactory::hasClass(SynaptaSceneFactory::DEFAULT_VIEW_CLASS)) {
        SynaptaSceneFactory::activate({SynaptaSceneView::registeredClass()});
    }
}

// The root view is added before the placeholder is removed, so the display is not left empty
// between the two. If building or preparing the scene throws, the placeholder stays up.
void SynaptaApplication::handleCommonLoadComplete() {
    rootScene = factoryRootScene();
    rootScene->prepare();
    rootScene->activate();
    if (auto view = rootScene->view()) addChild(view);
    if (distractorView) removeChild(distractorView);
    utils::Debug::log("APPLICATION INITIALISATION COMPLETE");
}

std::shared_ptr<SynaptaRootScene> SynaptaApplication::factoryRootScene() {
    // The cast gives null both when the factory returns nothing and when the element builds some
    // other scene type; either case ends in the error below.
    auto scene = std::dynamic_pointer_cast<SynaptaRootScene>(
        SynaptaSceneFactory::fromXML(config->rootSceneNode(), config));
    if (!scene) throw std::runtime_error("the root scene element does not build a SynaptaRootScene");
    return scene;
}

void SynaptaApplication::destroy() {
    removeChildren();
    // The member is emptied before the configuration is destroyed, so a nested or repeated call
    // finds null and skips it.
    if (const auto gone = std::exchange(config, nullptr)) gone->destroy();
    distractorView.reset();
    if (rootScene) rootScene->destroy();
    rootScene.reset();
    resetProcessState();
}

void SynaptaApplication::resetProcessState() { FrameworkState::reset(); }

}  // namespace cranix
