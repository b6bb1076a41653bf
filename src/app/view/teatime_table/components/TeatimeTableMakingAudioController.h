#pragma once

#include <memory>
#include <string>

#include "cranix/audio/SceneAudioController.h"

namespace app {

class BixNunaConfig;
class MakingGameManager;
class TeatimeTableGameModel;

// The making scene's sounds: music; the intro, then the instructions unless
// an ingredient was picked up meanwhile; an effect for each pick-up, drop,
// addition and pour, filtered by the ingredient; praise now and then for an
// addition; the idle prompt every 20 s, whose sound
// "teatime_making_timeout_01" lights the Done button as it begins. A pour's
// end stops the loop of the sauce that poured.
class TeatimeTableMakingAudioController : public cranix::SceneAudioController {
public:
    static constexpr double IDLE_DELAY_MS = 20000;
    static constexpr double PRAISE_CHANCE = 0.4;
    static constexpr const char* DONE_PROMPT = "teatime_making_timeout_01";

    TeatimeTableMakingAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
                                      std::shared_ptr<MakingGameManager> manager,
                                      std::shared_ptr<BixNunaConfig> config,
                                      std::shared_ptr<TeatimeTableGameModel> model);

    void activate() override;
    void destroy() override;

    // The second "_" part of a shelf label ("ingredient_jam_9x4x6x2_3": "jam").
    static std::string ingredientWord(const std::string& label);

    const FilterPtr& filter() const { return _voxFilter; }
    const std::string& currentWord() const { return word_; }

protected:
    void init() override;
    FilterPtr updateVoxFilter() override;

private:
    void onIntroComplete();
    void onPickedUp(std::string label);
    void onDropped(std::string label);
    void onAdded(std::string label);
    void onSploogeStart(std::string label);
    void onSploogeComplete(std::string label);
    void onSoundBegin(const CollectionPtr& leaf);
    void onSoundComplete(const CollectionPtr& leaf);
    void restartIdle();
    std::shared_ptr<TeatimeTableMakingAudioController> self();

    std::shared_ptr<MakingGameManager> manager_;
    std::shared_ptr<BixNunaConfig> config_;
    std::shared_ptr<TeatimeTableGameModel> model_;
    std::string word_;
    bool instructionsWanted_ = true;
};

}  // namespace app
