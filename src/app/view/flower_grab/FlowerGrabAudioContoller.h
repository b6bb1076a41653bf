#pragma once

#include <memory>
#include <string>

#include "cranix/audio/SceneAudioController.h"

namespace app {

class BixNunaConfig;
class FlowerGrabGameManager;

// The flower grabber's sound: music; with one player the intro and then the
// one-player instructions, with two the two-player instructions at once;
// the idle prompt (its "numFlowers" test is the score at that moment); and
// effects and voice-over for the manager's notifiers. Made through create(),
// so that init finds the manager to listen to.
class FlowerGrabAudioContoller : public cranix::SceneAudioController {
public:
    static inline const std::string SFX_DESCEND = "sfx_descend";
    static inline const std::string SFX_ASCEND = "sfx_ascend";
    static inline const std::string SUCCESS_ASCENT = "success_ascent";
    static inline const std::string FAIL_ASCENT = "fail_ascent";
    static inline const std::string SFX_FLOWER_LOB = "sfx_flower_lob";
    static inline const std::string SFX_FLOWER_LAND = "sfx_flower_land";
    static inline const std::string SFX_BIX_GRABS = "sfx_bix_grabs";
    static inline const std::string SFX_FLOWER_GRAB_BIX = "sfx_flower_grab_bix";
    static inline const std::string SFX_FLOWER_OPEN = "sfx_flower_open";
    static inline const std::string SFX_NUNA_WORRIED = "sfx_nuna_worried";
    static inline const std::string FAIL = "fail";
    static inline const std::string SFX_BIX_OFF_SCREEN = "sfx_bix_off_screen";
    static constexpr const char* SINGLE_PLAYER = "singlePlayer";
    static constexpr const char* NUM_FLOWERS = "numFlowers";

    FlowerGrabAudioContoller(Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
                             std::shared_ptr<FlowerGrabGameManager> gameManager, std::shared_ptr<BixNunaConfig> config);

    void activate() override;

    const FilterPtr& filter() const { return _voxFilter; }

protected:
    void init() override;
    FilterPtr updateVoxFilter() override;

    void onIntroComplete();
    void handleDescentStarted();
    void handleAscentStarted();
    void handleAscentComplete(bool thrown);
    void handleLobComplete();
    void handleFlowerGrab();
    void handleFlowerOpen();
    void handleFlailing() {}
    void handleNunaWorried();
    void handleMissed();
    void handleBixOffScreen();

private:
    bool singlePlayer() const;
    std::shared_ptr<FlowerGrabAudioContoller> self();

    std::shared_ptr<FlowerGrabGameManager> gameManager;
    std::shared_ptr<BixNunaConfig> config;
};

}  // namespace app
