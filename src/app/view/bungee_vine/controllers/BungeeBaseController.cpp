/*
 * Routes touches to the two ropes through a map from touch point id to rope. hold() fills an entry
 * and sets the rope tracking, handleTouchMove() feeds it positions, and handleTouchUp() removes
 * the entry and releases the rope. The stage listeners follow the map: a hold adds them if absent,
 * and the last release, destroy() or the destructor takes them off. The controller must be owned
 * by a shared_ptr before hold() runs, because it calls shared_from_this().
 */
#include "app/view/bungee_vine/controllers/BungeeBaseController.h"

#include <stdexcept>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/TouchEvent.h"

namespace app {

namespace {

std::shared_ptr<runtime::MovieClip> character(const runtime::DisplayObjectContainer& skin, const char* holder,
                                              const char* name) {
    // A missing holder, a holder that is no container and a child that is no MovieClip all end as
    // a null clip, so one check covers them.
    auto container = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(skin.getChildByName(holder));
    auto clip = container ? std::dynamic_pointer_cast<runtime::MovieClip>(container->getChildByName(name)) : nullptr;
    if (!clip) throw std::invalid_argument(std::string("BungeeBaseController: no \"") + name + "\" in \"" + holder + "\"");
    return clip;
}

}  // namespace

BungeeBaseController::BungeeBaseController(std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin,
                                           std::shared_ptr<runtime::Stage> stage, std::shared_ptr<IBungeeManager> bix,
                                           std::shared_ptr<IBungeeManager> nuna)
    : sceneSkin(std::move(sceneSkin)), stage(std::move(stage)), bixManager(std::move(bix)), nunaManager(std::move(nuna)) {
    // The parameters are already moved from, so the members are tested, and this must come before
    // the skin is dereferenced below.
    if (!this->sceneSkin || !this->stage || !bixManager || !nunaManager)
        throw std::invalid_argument("BungeeBaseController: a part is missing");
    this->bix = character(*this->sceneSkin, "charContainerBix", "bix");
    this->nuna = character(*this->sceneSkin, "charContainerNuna", "nuna");
}

BungeeBaseController::~BungeeBaseController() { stopListeningToStage(); }

void BungeeBaseController::update() {
    if (destroyed_) return;
    bixManager->update();
    nunaManager->update();
}

void BungeeBaseController::hold(int touchPointID, const std::shared_ptr<IBungeeManager>& rope) {
    touches_[touchPointID] = rope;
    rope->setState(IBungeeManager::STATE_TRACKING);
    auto self = shared_from_this();
    if (!stage->hasEventListener(runtime::TouchEvent::TOUCH_END))
        stage->addEventListener(runtime::TouchEvent::TOUCH_END, self, &BungeeBaseController::handleTouchUp, 0, true);
    if (!stage->hasEventListener(runtime::TouchEvent::TOUCH_MOVE))
        stage->addEventListener(runtime::TouchEvent::TOUCH_MOVE, self, &BungeeBaseController::handleTouchMove, 0, true);
}

void BungeeBaseController::handleTouchMove(runtime::TouchEvent& event) {
    auto found = touches_.find(event.touchPointID());
    // The rope may have left tracking while the finger is still down. Its entry stays, so the
    // later touch end still releases it.
    if (found == touches_.end() || found->second->state() != IBungeeManager::STATE_TRACKING) return;
    found->second->trackPosition(event.stageX(), event.stageY());
}

void BungeeBaseController::handleTouchUp(runtime::TouchEvent& event) {
    auto found = touches_.find(event.touchPointID());
    if (found == touches_.end()) return;
    // The entry is erased before release(), so code run by the release already sees this touch as
    // gone. With touches 1 and 2 held, ending 1 keeps the listeners and ending 2 removes them.
    auto rope = found->second;
    touches_.erase(found);
    rope->release();
    if (touches_.empty()) stopListeningToStage();
}

bool BungeeBaseController::listensToStage() const {
    return stage->hasEventListener(runtime::TouchEvent::TOUCH_END) ||
           stage->hasEventListener(runtime::TouchEvent::TOUCH_MOVE);
}

void BungeeBaseController::stopListeningToStage() {
    if (!stage) return;
    stage->removeEventListener(runtime::TouchEvent::TOUCH_END, this, &BungeeBaseController::handleTouchUp, true);
    stage->removeEventListener(runtime::TouchEvent::TOUCH_MOVE, this, &BungeeBaseController::handleTouchMove, true);
}

void BungeeBaseController::destroy() {
    if (destroyed_) return;
    // Makes a second call do nothing and stops update() from stepping the ropes. Held ropes are
    // dropped without release().
    destroyed_ = true;
    stopListeningToStage();
    touches_.clear();
}

}  // namespace app
