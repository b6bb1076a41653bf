#pragma once

#include <memory>

#include "app/view/GameSceneView.h"

namespace cranix {
class ViewContract;
}

namespace app {

class FeedingGameManager;
class TeatimeTableGameModel;

// The tea-time table's feeding view: registers the game's model on its first
// build, runs the feeding manager and its sound, holds the idle prompt still
// while a friend eats, and leads to "making" or, once both friends are fed,
// resets the model and leads to "outro".
class TeaTimeTableViewFeeding : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.teatime_table.TeaTimeTableViewFeeding";
    static constexpr const char* GAME_ID = "GAME_TEATIME_TABLE";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();
    // The friends' labels and animations, the plate, the eating mask, the
    // crumbs and the sound collections the game plays.
    static void checkConfiguration(cranix::ViewContract& contract);

    void init() override;
    void activate() override;
    void destroy() override;

    // Null when the skin lacks the game (a debug screen).
    const std::shared_ptr<FeedingGameManager>& manager() const { return manager_; }
    const std::shared_ptr<TeatimeTableGameModel>& model() const { return model_; }

protected:
    std::shared_ptr<cranix::SceneAudioController> factoryAudioLogic() override;

private:
    std::shared_ptr<TeatimeTableGameModel> fetchModel();
    void handleComplete(std::string signal);
    void handleEatingEnded(std::string character);
    void navigateOwn(const std::string& signal);

    std::shared_ptr<TeatimeTableGameModel> model_;
    std::shared_ptr<FeedingGameManager> manager_;
};

}  // namespace app
