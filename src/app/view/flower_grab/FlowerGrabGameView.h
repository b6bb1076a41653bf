#pragma once

#include <memory>
#include <string>

#include "app/view/GameSceneView.h"

namespace cranix {
class ViewContract;
}

namespace app {

class BixNunaGameModel;
class FlowerGrabGameManager;

// The flower grabber's game screen: it builds the game manager over the
// skin, puts the help and pause buttons on top and follows "complete" when
// every target spot holds a flower. A skin the game cannot be built on is
// traced and shows without a game (pause and help only).
class FlowerGrabGameView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.flower_grab.FlowerGrabGameView";
    static constexpr const char* GAME_ID = "GAME_FLOWER_GRAB";
    static constexpr const char* COMPLETE = "complete";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();
    // The build's check of the game scene: the skin's parts, at least one
    // target spot, the bounds in order, the thrown and landed flowers' kinds,
    // the particle and result-flower classes and the collections the audio
    // controller requests.
    static void checkConfiguration(cranix::ViewContract& contract);

    void init() override;

    // Built in init; null when the skin holds no game.
    std::shared_ptr<FlowerGrabGameManager> gameManager;
    std::shared_ptr<BixNunaGameModel> gameModel;

protected:
    // This game has no ambient clips.
    void initIncidentals() override {}
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;
    void onInteractivity(const std::string& signal) override { onInteractivitySignal(signal); }
    void onInteractivitySignal(const std::string& signal);
    void handleComplete();

private:
    void fetchGameModel();
    void buildGame();
    void navigateOwn(const char* signal);
};

}  // namespace app
