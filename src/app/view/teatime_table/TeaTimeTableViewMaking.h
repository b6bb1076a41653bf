#pragma once

#include <memory>

#include "app/view/GameSceneView.h"

namespace cranix {
class ViewContract;
}

namespace app {

class MakingGameManager;
class TeatimeTableGameModel;

// The tea-time table's sandwich-making view. It fetches the game's model
// (the feeding view registers it), runs the making manager and its sound,
// and leads by "complete" back to the feeding scene once the sandwich is
// saved. Without a model (the scene reached some other way) it shows its
// skin only.
class TeaTimeTableViewMaking : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.teatime_table.TeaTimeTableViewMaking";
    static constexpr const char* GAME_ID = "GAME_TEATIME_TABLE";
    static constexpr const char* COMPLETE = "complete";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();
    // The skin parts and asset classes the scene needs (see MakingSceneContract).
    static void checkConfiguration(cranix::ViewContract& contract);

    void init() override;
    void destroy() override;

    const std::shared_ptr<MakingGameManager>& manager() const { return manager_; }
    const std::shared_ptr<TeatimeTableGameModel>& model() const { return model_; }

protected:
    std::shared_ptr<cranix::SceneAudioController> factoryAudioLogic() override;

private:
    void onComplete();

    std::shared_ptr<TeatimeTableGameModel> model_;
    std::shared_ptr<MakingGameManager> manager_;
};

}  // namespace app
