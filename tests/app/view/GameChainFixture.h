#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/model/ConfigurationFiles.h"
#include "app/scene/ShellSceneFixture.h"
#include "cranix/synapta/AssetProvider.h"
#include "cranix/synapta/SynaptaSceneView.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/shell/InputEvent.h"
#include "utils/sound/CranixSoundChannel.h"
#include "utils/sound/SoundManager.h"

namespace apptest {

// The compiled-in asset library, with a test's own library looked at first.
class LayeredAssets : public cranix::IAssetProvider {
public:
    explicit LayeredAssets(std::shared_ptr<const runtime::AssetLibrary> first) : first_(std::move(first)) {}

    std::shared_ptr<runtime::DisplayObject> getClass(const std::string& name) const override {
        return pick(name).getClass(name);
    }
    std::shared_ptr<runtime::MovieClip> getClip(const std::string& name) const override {
        return pick(name).getClip(name);
    }
    std::shared_ptr<runtime::Sound> getSound(const std::string& name) const override {
        return pick(name).getSound(name);
    }
    std::shared_ptr<runtime::BitmapData> getBitmapData(const std::string& name) const override {
        return pick(name).getBitmapData(name);
    }

private:
    const cranix::IAssetProvider& pick(const std::string& name) const {
        if (first_ && first_->kind(name)) return firstProvider_;
        return builtIn_;
    }

    std::shared_ptr<const runtime::AssetLibrary> first_;
    cranix::AssetProvider firstProvider_{first_ ? *first_ : runtime::AssetLibrary::builtIn()};
    cranix::AssetProvider builtIn_{runtime::AssetLibrary::builtIn()};
};

// The shell hub (a recording hub view) on the stage, the six game
// configurations as compiled in, the real asset library and sounds on the
// virtual device. Tests enter a game by its path and press keys and buttons.
class GameChainFixture : public ShellSceneFixture {
protected:
    GameChainFixture() {
        for (const auto path : app::ConfigurationFiles::GAME_CONFIGS) {
            games[std::string(path)] = std::string(*app::ConfigurationFiles::text(path));
        }
        cranix::SynaptaScene::setAssetProviderMaker([this] { return std::make_shared<LayeredAssets>(testArt); });
    }

    void startHub(const std::string& hubXml = SHELL_HUB) {
        start("hub_scene", hubXml);
        stage->addChild(root->view());
    }
    void enter(std::string_view path) { bix->initGameSpecificXML(std::string(path)); }
    void go(const std::string& sceneID, bool modal = false) {
        root->sceneManager()->gotoScene(cranix::NavigationParams(sceneID, nullptr, true, modal));
    }

    // The view the current scene shows.
    template <class View = cranix::SynaptaSceneView>
    std::shared_ptr<View> shown() const {
        const auto scene = std::dynamic_pointer_cast<cranix::SynaptaScene>(root->sceneManager()->currentScene());
        if (!scene) return nullptr;
        for (const auto& child : layer(*scene, 0)->children()) {
            if (auto view = std::dynamic_pointer_cast<View>(child)) return view;
        }
        return nullptr;
    }

    void pressKey(uint32_t keyCode) { stage->keyDown(keyCode); }
    // A finger down and up on the centre of the shown skin's child of that
    // name, delivered by the next frame.
    void tap(const std::string& name) {
        const auto skin = shown()->sceneSkin();
        ASSERT_TRUE(skin);
        const auto child = skin->getChildByName(name);
        ASSERT_TRUE(child) << name;
        const auto bounds = child->getBounds(stage.get());
        const double x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
        loop.post({.kind = runtime::InputEvent::Kind::PointerDown, .x = x, .y = y, .primary = true});
        loop.post({.kind = runtime::InputEvent::Kind::PointerUp, .x = x, .y = y, .primary = true});
        loop.runFrame();
    }

    // The sounds playing on a channel (none when the channel does not exist).
    static utils::SoundManager::SoundList playingOn(const std::string& channelID) {
        const auto channel = utils::SoundManager::registeredChannel(channelID);
        return channel ? channel->localSoundBuffer() : utils::SoundManager::SoundList{};
    }
    static int playing(const std::string& soundID) { return utils::SoundManager::countSoundsPlayingWithRef(soundID); }

    // Art a test puts in front of the compiled-in library, for scenes built afterwards.
    std::shared_ptr<const runtime::AssetLibrary> testArt;
};

}  // namespace apptest
