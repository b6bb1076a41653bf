#pragma once

#include <memory>
#include <string>

#include "cranix/audio/SceneAudioController.h"

namespace app {

class BixNunaConfig;
class ScrollerGameController;

// The sounds both side-scrollers share: the music and the intro on
// activation, then the one-player instructions unless a pickup came first;
// praise now and then for a pickup and encouragement for an obstacle (only
// while the voice channel is free); the boost effect and its reaction; an
// idle prompt every 20 s, restarted by boosts and by the instructions, and
// stopped at the end of the level.
//
// Filter keys: "singlePlayer" (the player model's, set once), "collected"
// (the score, refreshed before each request said to be updated and before
// each idle prompt) and "type" (the name of the last obstacle hit).
class ScrollerGameSceneAudioController : public cranix::SceneAudioController {
public:
    static constexpr double IDLE_DELAY_MS = 20000;
    static constexpr double PRAISE_CHANCE = 0.15;
    static constexpr double ENCOURAGEMENT_CHANCE = 0.1;
    static constexpr double BOOST_REACTION_CHANCE = 0.4;
    static constexpr const char* SINGLE_PLAYER = "singlePlayer";
    static constexpr const char* COLLECTED = "collected";
    static constexpr const char* TYPE = "type";

    ScrollerGameSceneAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
                                     std::shared_ptr<ScrollerGameController> gameController,
                                     std::shared_ptr<BixNunaConfig> config);

    // The base's (the idle timer starts), the music, then the intro.
    void activate() override;
    void destroy() override;

    const FilterPtr& filter() const { return _voxFilter; }
    bool instructionsDue() const { return instructionsDue_; }

protected:
    void init() override;
    // "collected" := the score.
    FilterPtr updateVoxFilter() override;

    virtual void onCollectableCollected();
    virtual void onObstacleHit(const std::string& name);
    virtual void onBoostHit();
    virtual void onGameComplete();

    void playEffect(const std::string& collection, FilterPtr filter = {});
    // A fresh draw of the random source below `p`.
    static bool chance(double p);
    void restartIdle();
    // No leaf sound of the collection plays on any channel.
    bool silent(const std::string& collection) const;

    std::shared_ptr<ScrollerGameController> gameController;
    std::shared_ptr<BixNunaConfig> config;
    bool instructionsDue_ = true;

private:
    void onIntroComplete();
};

}  // namespace app
