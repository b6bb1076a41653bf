/*
 * Adds the title screen's own steps to the base view's activation: music through the audio logic,
 * then the frame and the resize notice.
 */
#include "app/view/main_title/TitleMainView.h"

#include "app/audio/StartSceneAudioController.h"
#include "app/view/common/StageResizeNotice.h"
#include "app/view/common/ViewFrameManager.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& TitleMainView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TitleMainView>("TitleMainView").base<BixNunaBaseView>();
    return table;
}

void TitleMainView::activate() {
    BixNunaBaseView::activate();
    // The base activation may end with the view destroyed; no music or notice is started then.
    if (isDestroyed()) return;
    // Without audio logic only the music is left out; the frame and the notice still follow.
    if (const auto controller = audioLogic) controller->voxManager()->playMusic();
    ViewFrameManager::updateFrameView(FRAME_KEY);
    registerObject(std::make_shared<StageResizeNotice>(_sceneSkin));
}

std::shared_ptr<TitleMainView::AudioLogic> TitleMainView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<StartSceneAudioController>(assets, _sceneSkin, viewTitle);
}

}  // namespace app
