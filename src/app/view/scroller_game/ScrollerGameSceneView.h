#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/view/GameSceneView.h"
#include "app/view/scroller_game/CompletionDelays.h"

namespace app {

class ScrollerGameController;
class World;

// The base of the side-scroller game views. It makes the level clip of the
// asset class `worldName`, hosts a ScrollerGameController over it in place
// of the skin's child "container", and leaves by its own "complete"
// navigation element 1500 ms after the level ends. The end sensor may fire
// more than once: every delay started is kept, the first to run navigates,
// and destroy cancels all that are still pending.
//
// Games may make their own controller (makeController) and give their
// sounds through factoryAudioLogic.
class ScrollerGameSceneView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.scroller_game.ScrollerGameSceneView";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CONTAINER = "container";
    static constexpr int64_t COMPLETE_DELAY_MS = 1500;

    using GameSceneView::GameSceneView;
    ~ScrollerGameSceneView() override;

    static const utils::ClassDescription& typeDescription();

    void init() override;
    void activate() override;
    // Drops the level's physics space and the level, cancels every pending
    // completion delay, then the base teardown (which destroys the controller).
    void destroy() override;

    std::string worldName = "TRLevelLayout";

    const std::shared_ptr<ScrollerGameController>& controller() const { return controller_; }
    const std::shared_ptr<World>& level() const { return level_; }
    size_t pendingCompletions() const { return completionDelays.pending(); }

    // Puts the game's controller into the skin at the index of its child
    // "container", which goes; a skin without one is a fault of the art.
    static void placeInContainer(runtime::DisplayObjectContainer& skin, std::shared_ptr<runtime::DisplayObject> controller,
                                 const std::string& skinID);

protected:
    virtual std::shared_ptr<ScrollerGameController> makeController(std::shared_ptr<World> level);
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;
    virtual void onGameComplete();
    virtual void onTimeoutComplete();

    std::shared_ptr<World> level_;
    std::shared_ptr<ScrollerGameController> controller_;
    CompletionDelays completionDelays;

};

}  // namespace app
