/*
 * Plays a titles animation and leaves by the "skip" element when it ends or Space is pressed. init
 * finds the clip and starts listening for keys, and update steps the clip until its last frame.
 * Both paths meet in skip, which does the navigation.
 */
#include "app/view/TitlesSceneView.h"

#include <stdexcept>
#include <utility>

#include "app/view/StartSceneView.h"
#include "app/view/common/StageKeyListener.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/KeyboardEvent.h"
#include "utils/injection/ClassTable.h"
#include "utils/sound/SoundManager.h"

namespace app {

// Covers a view that is released without destroy having been called.
TitlesSceneView::~TitlesSceneView() { stopListeningToStageKeys(); }

const utils::ClassDescription& TitlesSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TitlesSceneView>("TitlesSceneView").base<BixNunaBaseView>();
    return table;
}

// ---- init and the stage ------------------------------------------------------

void TitlesSceneView::init() {
    BixNunaBaseView::init();
    // The view keeps the listener, so the listener's callback holds the view only weakly to avoid
    // a cycle. The lock in the callback keeps the view alive while a key is handled.
    const std::weak_ptr<TitlesSceneView> weak = std::static_pointer_cast<TitlesSceneView>(weak_from_this().lock());
    stageKeys_ = registerObject(std::make_shared<StageKeyListener>(_sceneSkin, [weak](runtime::KeyboardEvent& e) {
        if (const auto view = weak.lock()) view->handleKeyDown(e);
    }));
    stageKeys_->listen();
    if (!_sceneSkin) return;
    // Null if the child is missing or is no movie clip; update then never steps or skips, and
    // Space still works.
    titlesAnim_ = std::dynamic_pointer_cast<runtime::MovieClip>(_sceneSkin->getChildByName(ANIM));
    // Held still: the view alone steps it, one frame per update.
    if (titlesAnim_) titlesAnim_->gotoAndStop(1);
}

void TitlesSceneView::stopListeningToStageKeys() {
    if (stageKeys_) stageKeys_->stop();
}

void TitlesSceneView::handleKeyDown(runtime::KeyboardEvent& event) {
    if (event.keyCode() != runtime::KeyboardEvent::SPACE) return;
    // Stopped before leaving, so a second Space can't navigate again.
    stopListeningToStageKeys();
    skip();
}

// ---- lifecycle -------------------------------------------------------------------

void TitlesSceneView::update() {
    if (isDestroyed() || !updateEnabled()) return;
    BixNunaBaseView::update();
    // Checked again because the base update may have destroyed the view or disabled its updates.
    if (isDestroyed() || !updateEnabled() || !titlesAnim_) return;
    // A clip of 3 frames starts at 1, reaches 2 and 3 in the first two updates, and the third
    // update leaves.
    if (titlesAnim_->currentFrame() < titlesAnim_->totalFrames()) {
        titlesAnim_->nextFrame();
        return;
    }
    // Comes before skip, so no later update tries to leave a second time.
    disableUpdate();
    skip();
}

void TitlesSceneView::activate() {
    if (isDestroyed()) return;
    BixNunaBaseView::activate();
    // Ends the start screen's music, if it still plays, before this screen's own begins.
    utils::SoundManager::stopSound(StartSceneView::MUSIC);
    if (const auto controller = audioLogic) controller->voxManager()->playMusic(MUSIC);
}

void TitlesSceneView::deactivate() {
    stopListeningToStageKeys();
    BixNunaBaseView::deactivate();
}

void TitlesSceneView::destroy() {
    if (isDestroyed()) return;
    stopListeningToStageKeys();
    titlesAnim_.reset();
    BixNunaBaseView::destroy();
}

void TitlesSceneView::skip() {
    // A destroyed view has left already: the three ways out lead on once.
    if (isDestroyed()) return;
    const auto node = navigationTable ? navigationTable->getNavigationNode(SKIP) : runtime::XmlElement();
    if (node.isNull()) throw std::runtime_error(viewTitle + ": the view element declares no \"skip\" navigation");
    navigateTo(node);
}

}  // namespace app
