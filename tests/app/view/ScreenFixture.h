#pragma once

#include <memory>
#include <string>

#include "app/model/ConfigurationFiles.h"
#include "app/scene/ShellSceneFixture.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"
#include "cranix/synapta/AssetProvider.h"
#include "cranix/synapta/SynaptaSceneView.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/events/Event.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/shell/FramePacer.h"
#include "runtime/shell/InputEvent.h"
#include "utils/sound/SoundManager.h"
#include "utils/ui/ClipButton.h"

namespace apptest {

// The shell screens as shipped: the compiled-in hub configuration over the
// compiled-in asset library, with the application's button labels and the
// key notification linked to the loop. "config/config_bungee_vine.xml"
// stands for a game: the fixture game XG, whose start screen is a
// recording view. The stage's "resize" notifications are counted.
class ScreenFixture : public ShellSceneFixture {
protected:
    using SM = utils::SoundManager;

    ScreenFixture() {
        previousMaker_ = cranix::SynaptaScene::setAssetProviderMaker(
            [] { return std::make_shared<cranix::AssetProvider>(runtime::AssetLibrary::builtIn()); });
        utils::ClipButton::defaultEnabledLabel = "up";
        utils::ClipButton::overLabel = "over";
        games[std::string(app::ConfigurationFiles::BUNGEE_VINE_CONFIG)] = GAME_XG;
        stage->addEventListener(runtime::Event::RESIZE, [this](runtime::Event&) { ++resizes; });
    }
    ~ScreenFixture() override {
        stage->removeChildren();
        if (root) root->destroy();
        root.reset();
        runtime::Context::current().releaseDeferred();
        cranix::SynaptaScene::setAssetProviderMaker(std::move(previousMaker_));
        utils::ClipButton::defaultEnabledLabel = previousUp_;
        utils::ClipButton::overLabel = previousOver_;
    }

    // The hub configuration entering `entry`; its root view is on the stage
    // before the entry scene is activated unless `onStage` is false.
    void startAt(const std::string& entry, bool onStage = true) {
        std::string hub(*app::ConfigurationFiles::text(app::ConfigurationFiles::HUB_CONFIG));
        const std::string splash = R"(entrySceneID="splash_scene")";
        hub.replace(hub.find(splash), splash.size(), R"(entrySceneID=")" + entry + '"');
        bix = makeConfig(hub);
        app::CommonUIFactory::config = bix;
        root = std::dynamic_pointer_cast<cranix::SynaptaRootScene>(
            cranix::SynaptaSceneFactory::fromXML(bix->rootSceneNode(), bix));
        root->prepare();
        if (onStage) stage->addChild(root->view());
        root->activate();
        bix->setRootSceneManager(root->sceneManager());
    }

    // The view the scene shows.
    template <class View = cranix::SynaptaSceneView>
    std::shared_ptr<View> shown(const std::string& sceneID) const {
        const auto host = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(sceneNamed(sceneID)->view());
        const auto layer = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(host->getChildAt(0));
        for (const auto& child : layer->children()) {
            if (auto view = std::dynamic_pointer_cast<View>(child)) return view;
        }
        return nullptr;
    }
    std::shared_ptr<utils::ClipButton> button(const std::string& sceneID, const std::string& name) const {
        return shown(sceneID)->getButtonById(name);
    }
    // A click on a button of the current scene's view.
    void press(const std::string& name) const {
        runtime::MouseEvent click(runtime::MouseEvent::CLICK);
        button(current(), name)->clip()->dispatchEvent(click);
    }
    void pressKey(int keyCode) {
        runtime::InputEvent event;
        event.kind = runtime::InputEvent::Kind::KeyDown;
        event.keyCode = keyCode;
        loop.post(event);
        loop.runFrame();
    }
    // A finger down and up on a point of the stage, then one frame.
    void tap(double x, double y) {
        for (const auto kind : {runtime::InputEvent::Kind::PointerDown, runtime::InputEvent::Kind::PointerUp}) {
            runtime::InputEvent event;
            event.kind = kind;
            event.x = x;
            event.y = y;
            loop.post(event);
        }
        loop.runFrame();
    }
    // Frames of the application's frame rate.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advance(runtime::FramePacer::FRAME_MS);
            loop.runFrame();
        }
    }
    // Lets sounds play for `ms`, then delivers their completions.
    void play(int64_t ms) {
        clock.advance(ms);
        loop.runFrame();
    }

    // The channels of a view's playback manager.
    static std::string musicOf(const std::string& sceneID) { return sceneID + ":mainView" + SM::CHANNEL_MUSIC; }
    static std::string voiceOf(const std::string& sceneID) { return sceneID + ":mainView" + SM::CHANNEL_VOX; }

    cranix::ApplicationKeyNotifier::Link keys = cranix::ApplicationKeyNotifier::listenTo(loop);
    int resizes = 0;

private:
    cranix::SynaptaScene::AssetProviderMaker previousMaker_;
    std::string previousUp_ = utils::ClipButton::defaultEnabledLabel;
    std::string previousOver_ = utils::ClipButton::overLabel;
};

}  // namespace apptest
