/*
 * Starts the closing screen's voice-over and music through the view's audio controller once the
 * base activation has run.
 */
#include "app/view/OutroSceneView.h"

#include "cranix/audio/AudioPlaybackManager.h"
#include "utils/injection/ClassTable.h"

namespace app {

const utils::ClassDescription& OutroSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<OutroSceneView>("OutroSceneView").base<BixNunaBaseView>();
    return table;
}

void OutroSceneView::activate() {
    if (isDestroyed()) return;
    BixNunaBaseView::activate();
    // Taken only after the base activation; a view without a controller stays silent but otherwise
    // works as usual.
    const auto controller = audioLogic;
    if (!controller) return;
    controller->voxManager()->playVox(NARRATIVE, true);
    controller->voxManager()->playMusic(MUSIC);
}

}  // namespace app
