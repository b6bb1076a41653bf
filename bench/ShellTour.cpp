/*
 * Drives the launched application one frame at a time. Input is only queued on the loop, and
 * frame() then moves the manual clock and runs the loop once; tap(), play() and runWhileOn() all
 * advance through it. Scene queries and jumps bypass the queue and go straight to the root's scene
 * manager.
 */
#include "ShellTour.h"

#include <chrono>

#include "app/Launcher.h"
#include "runtime/assets/AssetLibrary.h"
#include "app/view/common/CommonUIFactory.h"
#include "cranix/scene/IScene.h"
#include "cranix/scene/ISceneManager.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/shell/InputScript.h"
#include "utils/sound/SoundManager.h"

ShellTour::ShellTour(int width, int height)
    : loop_(std::make_shared<runtime::Stage>(width, height)), screen_({width, height}) {
    runtime::AssetLibrary::builtIn().prepareSounds();
    application_ = app::launch(loop_, screen_, std::make_shared<runtime::FakeReachabilityMonitor>());
}

ShellTour::~ShellTour() {
    // The application is destroyed while the loop, clock and audio members it runs on still exist,
    // since members die only after this body.
    application_->destroy();
    application_.reset();
    loop_.stage().removeChildren();
    runtime::Context::current().releaseDeferred();
    utils::SoundManager::reset();
    // These globals outlive the tour, so they are put back for the next one.
    cranix::Config::CONFIG_XML = {};
    app::CommonUIFactory::config.reset();
    app::main::scaleFactor = 1;
}

double ShellTour::frame() {
    // The clock moves first, so the loop sees the new time. Real time comes from steady_clock, as
    // the manual clock stands still during the update.
    context_.clock().advance(runtime::FramePacer::FRAME_MS);
    auto start = std::chrono::steady_clock::now();
    loop_.runFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ShellTour::post(runtime::InputEvent::Kind kind, double x, double y) {
    runtime::InputEvent event;
    event.kind = kind;
    // Logical to device pixels: at scale 2 with the container at x 240, logical 100 becomes 440.
    event.x = x * app::main::scaleFactor + application_->container()->x();
    event.y = y * app::main::scaleFactor + application_->container()->y();
    loop_.post(event);
}

double ShellTour::tap(double x, double y) {
    post(runtime::InputEvent::Kind::PointerDown, x, y);
    post(runtime::InputEvent::Kind::PointerUp, x, y);
    return frame();
}

void ShellTour::play(const std::string& script, uint64_t seed, int frames, const std::function<void()>& afterFrame) {
    context_.context().setRandom(std::make_shared<runtime::SeededRandom>(seed));
    const auto parsed = runtime::InputScript::parse(script);
    size_t next = 0;
    for (int f = 0; f < frames; ++f) {
        // `next` only moves forward, so steps must be in ascending frame order. Steps sharing a
        // frame are all posted before it runs; those at frame `frames` or later are not played.
        for (; next < parsed.steps().size() && parsed.steps()[next].frame == f; ++next) {
            // Script points are already device pixels, so they skip post() and its scaling.
            for (const auto& e : parsed.steps()[next].events) loop_.post(e);
        }
        frame();
        if (afterFrame) afterFrame();
    }
}

void ShellTour::runWhileOn(const std::string& sceneID, int limit) {
    // The scene is checked before each frame, so none runs if another is already showing. Callers
    // must check sceneID() to tell a change from a spent limit.
    for (int i = 0; i < limit && this->sceneID() == sceneID; ++i) frame();
}

std::string ShellTour::sceneID() const {
    const auto scene = application_->root()->sceneManager()->currentScene();
    return scene ? scene->sceneID() : std::string();
}

void ShellTour::gotoScene(const std::string& sceneID) {
    application_->root()->sceneManager()->gotoScene(cranix::NavigationParams(sceneID, nullptr, true, false));
}

