#include "app/view/TitlesSceneView.h"

#include <stdexcept>
#include <utility>

#include "app/view/StartSceneView.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "utils/injection/ClassTable.h"
#include "utils/sound/SoundManager.h"

namespace app {

TitlesSceneView::~TitlesSceneView() {
    stopListeningForArrival();
    stopListeningToStageKeys();
}

const utils::ClassDescription& TitlesSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<TitlesSceneView>("TitlesSceneView").base<BixNunaBaseView>();
    return table;
}

std::shared_ptr<TitlesSceneView> TitlesSceneView::sharedSelf() {
    return std::static_pointer_cast<TitlesSceneView>(weak_from_this().lock());
}

// ---- init and the stage ------------------------------------------------------

void TitlesSceneView::init() {
    BixNunaBaseView::init();
    listenForArrival();
    if (!_sceneSkin) return;
    titlesAnim_ = std::dynamic_pointer_cast<runtime::MovieClip>(_sceneSkin->getChildByName(ANIM));
    // Held still: the view alone steps it, one frame per update.
    if (titlesAnim_) titlesAnim_->gotoAndStop(1);
}

void TitlesSceneView::listenForArrival() {
    if (!_sceneSkin) return;
    if (const auto self = sharedSelf()) {
        _sceneSkin->addEventListener(runtime::Event::ADDED_TO_STAGE, self, &TitlesSceneView::handleAdded);
    } else {
        _sceneSkin->addEventListener(runtime::Event::ADDED_TO_STAGE, this, &TitlesSceneView::handleAdded);
    }
}

void TitlesSceneView::stopListeningForArrival() {
    if (_sceneSkin) _sceneSkin->removeEventListener(runtime::Event::ADDED_TO_STAGE, this, &TitlesSceneView::handleAdded);
}

void TitlesSceneView::handleAdded(runtime::Event&) {
    stopListeningForArrival();
    if (isDestroyed()) return;
    listenToStageKeys();
}

void TitlesSceneView::listenToStageKeys() {
    runtime::Stage* stage = _sceneSkin ? _sceneSkin->stage() : nullptr;
    if (!stage) return;
    keyStage_ = stage->weak_from_this();
    if (const auto self = sharedSelf()) {
        stage->addEventListener(runtime::KeyboardEvent::KEY_DOWN, self, &TitlesSceneView::handleKeyDown);
    } else {
        stage->addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &TitlesSceneView::handleKeyDown);
    }
}

void TitlesSceneView::stopListeningToStageKeys() {
    if (const auto stage = std::exchange(keyStage_, {}).lock()) {
        stage->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &TitlesSceneView::handleKeyDown);
    }
}

void TitlesSceneView::handleKeyDown(runtime::KeyboardEvent& event) {
    if (event.keyCode() != runtime::KeyboardEvent::SPACE) return;
    stopListeningToStageKeys();
    skip();
}

// ---- lifecycle -------------------------------------------------------------------

void TitlesSceneView::update() {
    if (isDestroyed() || !updateEnabled()) return;
    BixNunaBaseView::update();
    if (isDestroyed() || !updateEnabled() || !titlesAnim_) return;
    if (titlesAnim_->currentFrame() < titlesAnim_->totalFrames()) {
        titlesAnim_->nextFrame();
        return;
    }
    disableUpdate();
    skip();
}

void TitlesSceneView::activate() {
    if (isDestroyed()) return;
    BixNunaBaseView::activate();
    utils::SoundManager::stopSound(StartSceneView::MUSIC);
    if (const auto controller = audioLogic) controller->voxManager()->playMusic(MUSIC);
}

void TitlesSceneView::deactivate() {
    stopListeningToStageKeys();
    BixNunaBaseView::deactivate();
}

void TitlesSceneView::destroy() {
    if (isDestroyed()) return;
    stopListeningForArrival();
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
