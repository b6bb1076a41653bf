#pragma once

#include <memory>

#include "app/view/scroller_game/ScrollerGameSceneView.h"

namespace cranix {
class ViewContract;
}

namespace app {

class BixNunaGameModel;

// The trolley run's game view: the side-scroller view over the level
// "TRLevelLayout" (its `worldName`), with the trolley's sparkle trail, the
// bushes' leaves and the common pause button.
class TrolleyRunGameView : public ScrollerGameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.trolley_run.TrolleyRunGameView";

    using ScrollerGameSceneView::ScrollerGameSceneView;

    static const utils::ClassDescription& typeDescription();
    // The build-time check of the level and the trolley's riders: every
    // state label on both, each with its "clip", and Bix's "marker" with a
    // frame for every pickup kind of the level.
    static void checkConfiguration(cranix::ViewContract& contract);

    void init() override;

    const std::shared_ptr<BixNunaGameModel>& gameModel() const { return gameModel_; }

protected:
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;

private:
    void ensureGameModel();

    std::shared_ptr<BixNunaGameModel> gameModel_;
};

}  // namespace app
