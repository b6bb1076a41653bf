#pragma once

#include <memory>
#include <string>

#include "app/view/GameSceneView.h"
#include "app/view/scroller_game/CompletionDelays.h"

namespace cranix {
class ViewContract;
}

namespace app {

class FlyingSquirrelGameController;

// The flying squirrel's game view. It makes the level of the asset class
// `worldName`, hosts a FlyingSquirrelGameController over it in place of the
// skin's child "container" with the leaf images, adds the pause button, and
// leaves by its own "complete" element 1500 ms after the level ends. Both
// friends can reach the finish: every delay started is kept, the first to
// run navigates, and destroy cancels those still pending.
class FlyingSquirrelGameView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.flying_squirrel.FlyingSquirrelGameView";
    static constexpr const char* GAME_ID = "GAME_FLYING_SQUIRREL";
    static constexpr const char* COMPLETE = "complete";
    static constexpr int64_t COMPLETE_DELAY_MS = 1500;

    using GameSceneView::GameSceneView;
    ~FlyingSquirrelGameView() override;

    static const utils::ClassDescription& typeDescription();
    // The level of `worldName` and what this game reads from it, at build time.
    static void checkConfiguration(cranix::ViewContract& contract);

    void init() override;
    void activate() override;
    void destroy() override;

    std::string worldName = "FSLevelLayout";

    const std::shared_ptr<FlyingSquirrelGameController>& controller() const { return controller_; }
    size_t pendingCompletions() const { return completionDelays_.pending(); }

protected:
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;
    virtual void onGameComplete();
    virtual void onTimeoutComplete();

private:
    std::shared_ptr<FlyingSquirrelGameController> controller_;
    CompletionDelays completionDelays_;
};

}  // namespace app
