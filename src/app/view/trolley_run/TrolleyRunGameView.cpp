#include "app/view/trolley_run/TrolleyRunGameView.h"

#include "app/view/trolley_run/TrolleyRunAudioController.h"
#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TrolleyRunGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TrolleyRunGameView>("TrolleyRunGameView").base<ScrollerGameSceneView>();
    return table;
}

std::shared_ptr<TrolleyRunGameView::AudioLogic> TrolleyRunGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<TrolleyRunAudioController>(assets, _sceneSkin, viewTitle, controller_,
                                                                           bixNunaConfig());
}

}  // namespace app
