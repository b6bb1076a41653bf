#pragma once

#include <memory>

#include "app/view/GameSceneView.h"

namespace cranix {
class ViewContract;
}

namespace app {

class MusicalGardenGameManager;

// The musical garden's game view: it builds the game manager over the
// skin, adds the pause button and navigates by "complete" when the game is
// over. `force2pmouse` is kept for the manager; nothing acts on it.
class MusicalGardenGameView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.musical_garden.MusicalGardenGameView";
    static constexpr const char* COMPLETE = "complete";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();
    // The patch and its holes, the trowel, the music box, the seed sources
    // and the classes they make, and the sound collections the game plays.
    static void checkConfiguration(cranix::ViewContract& contract);

    void init() override;

    bool force2pmouse = false;

    const std::shared_ptr<MusicalGardenGameManager>& gameManager() const { return gameManager_; }

protected:
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;

private:
    void ensureGameModel();
    void onComplete();

    std::shared_ptr<MusicalGardenGameManager> gameManager_;
};

}  // namespace app
