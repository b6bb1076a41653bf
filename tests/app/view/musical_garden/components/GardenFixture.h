/*
 * Builds a whole musical garden for a test and plays it by hand, with no window, real clock or
 * real sound. Tests act through stage touches at points read from the live objects, so a drag
 * takes the same path as a finger on the screen. Time moves in frame(), which steps clock, clips,
 * tweens and game together, or in a direct bench.advance(), which leaves clips, tweens and game
 * updates alone. Both the game and the score read by score() hang on one shared configuration
 * object.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/BixNunaConfig.h"
#include "app/model/ConfigurationFiles.h"
#include "cranix/synapta/Config.h"
#include "app/model/PlayerModel.h"
#include "app/view/musical_garden/components/HoleDropTarget.h"
#include "app/view/musical_garden/components/MusicBoxManager.h"
#include "app/view/musical_garden/components/MusicalGardenGameManager.h"
#include "app/view/musical_garden/components/SeedSpawner.h"
#include "app/view/musical_garden/components/SeedSpawnerManager.h"
#include "app/view/musical_garden/components/TrowelSpawner.h"
#include "cranix/synapta/AssetProvider.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Random.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/TweenerScope.h"
#include "utils/sound/SoundBench.h"

namespace gardentest {

// The shipped garden skin on a 720x440 stage (skin points are stage
// points), its game manager built over it, a 42 s "SFXMusicBox" on the
// virtual audio device, the manual clock and the context's random source.
struct GardenFixture : ::testing::Test {
    using SM = utils::SoundManager;
    static constexpr int TUNE_MS = 42000;

    GardenFixture() {
        SM::quickRegisterSound(app::MusicBoxManager::TUNE, soundtest::SoundBench::sound(TUNE_MS));
        stage->addChild(skin);
        game->build();
    }
    // The game is torn down while the stage, the skin and the clock still exist. Deferred releases
    // come last, so that objects let go by destroy() and removeChildren() are covered by them too.
    ~GardenFixture() override {
        game->destroy();
        stage->removeChildren();
        bench.context.context().releaseDeferred();
    }

    void random(std::vector<double> values) {
        bench.context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::move(values)));
    }
    // Activation, interaction and updates on, and the tune started.
    void start() {
        // The closing frame comes after enableUpdate(), so it can already reach game->update().
        game->activate();
        game->enableInteraction();
        game->enableUpdate();
        frame();
    }
    // One displayed frame of 40 ms.
    void frame() {
        // The clock goes first, so a timer due within these 40 ms has fired before clips,
        // listeners and tweens run. The game updates after them and sees their results, and what
        // was let go on the way is released at the end.
        bench.advance(40);
        stage->advanceClips();
        stage->dispatchEnterFrame();
        tweens.tweener().step();
        if (game->updateEnabled()) game->update();
        bench.context.context().releaseDeferred();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static runtime::Point centre(const runtime::DisplayObject& object) {
        // Halfway along the bounds: a box from x 100 with width 40 gives 120.
        const auto b = object.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // A finger from one stage point to another, a frame for each step.
    void drag(int id, runtime::Point from, runtime::Point to) {
        // Takes three frames, so 120 ms pass on the clock and a dig begun by the lift is already a
        // frame old on return.
        stage->touchBegin(id, from.x, from.y);
        frame();
        stage->touchMove(id, to.x, to.y);
        frame();
        stage->touchEnd(id, to.x, to.y);
        frame();
    }
    runtime::Point trowelSource() const { return centre(*game->trowelSpawner()); }
    runtime::Point seedSource(size_t i) const { return centre(*game->seedSpawners()->spawners().at(i)); }
    runtime::Point hole(size_t i) const { return game->holes().at(i)->location; }
    void dig(int id, size_t holeIndex) { drag(id, trowelSource(), hole(holeIndex)); }
    void digToTheEnd(int id, size_t holeIndex) {
        dig(id, holeIndex);
        // 15 frames are 600 ms more, enough for the digging animation to end and the trowel source
        // to be enabled again.
        frames(15);
    }
    void plant(int id, size_t source, size_t holeIndex) { drag(id, seedSource(source), hole(holeIndex)); }
    // A finger tap on the music box.
    void tapBox() {
        const auto at = centre(*game->musicBoxManager->skin);
        // No frame runs here, so the clock stands still and a test can measure times from the tap
        // exactly.
        stage->touchBegin(99, at.x, at.y);
        stage->touchEnd(99, at.x, at.y);
    }
    unsigned score() const { return config->playerModel()->score(); }

    // The application's configuration over the shipped hub file.
    static std::shared_ptr<app::BixNunaConfig> shippedConfig(const std::shared_ptr<runtime::Stage>& stage) {
        const auto hub = app::ConfigurationFiles::text(app::ConfigurationFiles::HUB_CONFIG);
        // CONFIG_XML is static and is replaced on each call. It is set before the configuration
        // object is constructed, so the constructor finds the hub file in place.
        cranix::Config::CONFIG_XML = runtime::XmlElement::parse(std::string(*hub));
        return std::make_shared<app::BixNunaConfig>(runtime::Rectangle{0, 0, 720, 440}, stage);
    }

    // The order of these members matters: each initializer uses ones above it, with the stage
    // needed by the configuration and the skin, assets, signal and configuration by the game.
    // Destruction runs backwards, so the bench outlives the rest.
    soundtest::SoundBench bench;
    runtime::TweenerScope tweens;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<cranix::AssetProvider> assets =
        std::make_shared<cranix::AssetProvider>(runtime::AssetLibrary::builtIn());
    std::shared_ptr<runtime::MovieClip> skin = assets->getClip("MGGameSceneSkin");
    std::shared_ptr<app::BixNunaConfig> config = shippedConfig(stage);
    std::shared_ptr<runtime::Signal<std::string>> interactivity = std::make_shared<runtime::Signal<std::string>>();
    std::shared_ptr<app::MusicalGardenGameManager> game =
        std::make_shared<app::MusicalGardenGameManager>(skin, assets, interactivity, config, false);
};

}  // namespace gardentest
