#pragma once

#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "cranix/audio/SceneAudioController.h"
#include "runtime/core/Signal.h"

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
    // Calls `handler` on this controller for each dispatch of `signal`,
    // until destroy.
    template <class... Args, class Handler>
    void listen(const std::shared_ptr<runtime::Signal<Args...>>& signal, Handler handler) {
        if (!signal) return;
        const std::weak_ptr<ScrollerGameSceneAudioController> weak =
            std::static_pointer_cast<ScrollerGameSceneAudioController>(shared_from_this());
        const auto key = signal->add([weak, handler](Args... args) {
            if (const auto me = weak.lock(); me && !me->isDestroyed()) handler(*me, args...);
        });
        unlisten_.push_back([weak = std::weak_ptr(signal), key] {
            if (const auto s = weak.lock()) s->remove(key);
        });
    }

    std::shared_ptr<ScrollerGameController> gameController;
    std::shared_ptr<BixNunaConfig> config;
    bool instructionsDue_ = true;

private:
    void onIntroComplete();

    std::vector<std::function<void()>> unlisten_;
};

}  // namespace app
