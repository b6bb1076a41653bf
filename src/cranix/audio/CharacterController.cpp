/*
 * Shows either a talking clip or an idle clip in one container, driven by two inputs: the playback
 * manager's sound signals and the regular update() calls. A begin signal looks up the clip filed
 * under the leaf id and keeps the playing sound, and update() then turns that sound's progress
 * into a frame. When that same leaf ends or is interrupted, a random idle clip takes over and
 * update() steps it frame by frame. Clips change through showClip(), which relies on currentClip
 * to know whether the container needs emptying.
 */
#include "cranix/audio/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "cranix/audio/AudioPlaybackManager.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"

namespace cranix {

CharacterController::CharacterController(std::shared_ptr<AudioPlaybackManager> voxManager,
                                         std::shared_ptr<runtime::DisplayObjectContainer> containerClip)
    : voxManager(std::move(voxManager)), containerClip(std::move(containerClip)) {
    this->voxManager->soundBegin.add(this, &CharacterController::onSoundBegin);
    this->voxManager->soundInterrupted.add(this, &CharacterController::onSoundEnd);
    this->voxManager->soundComplete.add(this, &CharacterController::onSoundEnd);
}

CharacterController::~CharacterController() { unlisten(); }

// Runs from both destroy() and the destructor. After destroy() the manager pointer is null, so the
// second call returns at once.
void CharacterController::unlisten() {
    if (!voxManager) return;
    voxManager->soundBegin.remove(this, &CharacterController::onSoundBegin);
    voxManager->soundInterrupted.remove(this, &CharacterController::onSoundEnd);
    voxManager->soundComplete.remove(this, &CharacterController::onSoundEnd);
}

void CharacterController::registerVOXClip(const std::string& id, std::shared_ptr<runtime::MovieClip> clip) {
    // The clip must not be null. It is stopped because stepTalking() sets its frame from the
    // sound, and free playback would work against that.
    clip->stop();
    voxAnimObj[id] = std::move(clip);
}

void CharacterController::registerIdleAnim(const std::string&, std::shared_ptr<runtime::MovieClip> clip) {
    idleAnimObj[idleAnimCounter++] = std::move(clip);
}

void CharacterController::onSoundBegin(const AudioCollection::Ptr& leaf) {
    auto found = voxAnimObj.find(leaf->id());
    // A leaf without a clip here, such as another character's line, leaves the current state and
    // clip as they are.
    if (found == voxAnimObj.end()) return;
    currentSoundInst = voxManager->lastPlayedSound();
    _state = STATE_TALKING;
    showClip(found->second);
    // From here on only the end of this leaf counts. If leaf A is followed by B before A's end
    // signal arrives, that late signal no longer matches and B keeps talking.
    _currentId = leaf->id();
}

void CharacterController::onSoundEnd(const AudioCollection::Ptr& leaf) {
    if (!voxAnimObj.contains(leaf->id()) || leaf->id() != _currentId) return;
    idle();
    _currentId.clear();
    currentSoundInst.reset();
}

void CharacterController::idle() {
    _state = STATE_IDLE;
    // With no idle clips, currentClip becomes null, so stepIdle() calls idle() again on each
    // update and picks up a clip registered later.
    if (idleAnimObj.empty()) {
        emptyContainer();
        currentClip.reset();
        return;
    }
    const double draw = runtime::Context::current().random().next();
    // With 3 clips a draw of 0.5 gives 1.5, cut to index 1. The upper bound keeps a draw of 1.0 at
    // index 2 instead of stepping past the end.
    const int index = std::min(static_cast<int>(draw * idleAnimObj.size()), static_cast<int>(idleAnimObj.size()) - 1);
    showClip(std::next(idleAnimObj.begin(), index)->second);
}

void CharacterController::showClip(const std::shared_ptr<runtime::MovieClip>& clip) {
    // Emptying also rewinds the old clip. When the same idle clip is drawn twice running, it
    // therefore restarts at frame 1 rather than staying on its last frame.
    if (currentClip) emptyContainer();
    currentClip = clip;
    if (containerClip && clip) containerClip->addChild(clip);
}

void CharacterController::emptyContainer() {
    if (!containerClip) return;
    while (containerClip->numChildren() > 0) {
        auto removed = containerClip->removeChildAt(containerClip->numChildren() - 1);
        if (auto* clip = dynamic_cast<runtime::MovieClip*>(removed.get())) clip->gotoAndStop(1);
    }
}

void CharacterController::update() {
    if (!_updateEnabled) return;
    if (_state == STATE_TALKING)
        stepTalking();
    else
        stepIdle();
}

void CharacterController::stepTalking() {
    if (!currentSoundInst || !currentClip) return;
    const double progress = currentSoundInst->progress();
    // Written as a negation so that NaN is turned away as well as 1 and above; the clip then holds
    // its frame until the end signal. With 20 frames, progress 0.5 shows frame 10.
    if (!(progress < 1)) return;
    // The first frames stand for progress below one frame's share too.
    const int frame = static_cast<int>(std::floor(progress * currentClip->totalFrames()));
    currentClip->gotoAndStop(std::max(frame, 1));
}

void CharacterController::stepIdle() {
    if (!currentClip) {
        idle();
        return;
    }
    // A one-frame clip is always at its end, so without this line idle() would draw a new clip on
    // every update.
    if (currentClip->totalFrames() <= 1) return;
    if (currentClip->currentFrame() >= currentClip->totalFrames())
        idle();
    else
        currentClip->nextFrame();
}

void CharacterController::destroy() {
    // Must come before voxManager is released, since removing the listeners needs it.
    unlisten();
    voxAnimObj.clear();
    idleAnimObj.clear();
    currentClip.reset();
    currentSoundInst.reset();
    containerClip.reset();
    voxManager.reset();
    _state = STATE_IDLE;
    _currentId.clear();
}

}  // namespace cranix
