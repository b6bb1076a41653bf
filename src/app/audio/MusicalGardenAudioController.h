#pragma once

#include <memory>

#include "cranix/audio/SceneAudioController.h"

namespace app {

class BixNunaConfig;
class MusicalGardenGameManager;

// The musical garden's sounds: the intro, then the one- or two-player
// instructions unless a dig has started; an effect for each move of the
// game; praise now and then for a planting (only when the voice channel is
// free); an idle prompt every 20 s until the tune ends. The tune itself is
// the music box's.
class MusicalGardenAudioController : public cranix::SceneAudioController {
public:
    static constexpr double IDLE_DELAY_MS = 20000;
    static constexpr double PRAISE_CHANCE = 0.4;
    static constexpr const char* SINGLE_PLAYER = "singlePlayer";
    static constexpr const char* PLANTED = "planted";
    static constexpr const char* TROWEL_DIGS = "sfx_trowel_digs";

    MusicalGardenAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
                                 std::shared_ptr<MusicalGardenGameManager> gameManager,
                                 std::shared_ptr<BixNunaConfig> config);

    void activate() override;
    void destroy() override;

    const FilterPtr& filter() const { return _voxFilter; }
    bool instructionsWanted() const { return instructionsWanted_; }

protected:
    void init() override;
    FilterPtr updateVoxFilter() override;

private:
    void onIntroComplete();
    void onDiggingStarted();
    void onDiggingEnded();
    void onSeedPickUp();
    void onSeedPlanted();
    void onOutro();
    void onGrow();
    void onSeedRespawn();
    void onMusicEnd();
    void restartIdle();
    void playEffect(const char* collection);
    std::shared_ptr<MusicalGardenAudioController> self();

    std::shared_ptr<MusicalGardenGameManager> gameManager;
    std::shared_ptr<BixNunaConfig> config;
    bool instructionsWanted_ = true;
    bool tuneEnded_ = false;
};

}  // namespace app
