/*
 * Keeps a patch of flowers in which only the newest few stand open, and changes them on a timer.
 * Every change, asked for or ticked, goes through changeFlower(), which trims the open list from
 * its old end and puts the chosen flower at the front. The timer first starts in showNextFlower(),
 * and unpause() respects that through firstPicked_. Each flower's own opening is passed on through
 * the shared signal until destroy() drops it.
 */
#include "app/view/flower_grab/FlowerManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/view/flower_grab/FlowerGrabFlower.h"
#include "runtime/core/Timer.h"
#include "runtime/display/MovieClip.h"
#include "utils/collections/ArrayUtils.h"

namespace app {

namespace {

std::shared_ptr<runtime::MovieClip> patchClip(const runtime::DisplayObjectContainer& patch, const std::string& name) {
    auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(patch.getChildByName(name));
    if (!clip) throw std::invalid_argument("FlowerManager: the flower patch has no clip \"" + name + "\"");
    return clip;
}

}  // namespace

FlowerManager::FlowerManager(std::shared_ptr<runtime::DisplayObjectContainer> flowerPatch) {
    if (!flowerPatch) throw std::invalid_argument("FlowerManager: no flower patch");
    for (int k = 1; k <= FLOWER_COUNT; ++k) {
        auto flower = std::make_shared<FlowerGrabFlower>(patchClip(*flowerPatch, "flower" + std::to_string(k)),
                                                         patchClip(*flowerPatch, "flowerBase" + std::to_string(k)));
        // The lambda holds a bare this, so destroy() has to clear these listeners: a flower handed
        // out by flowers() can outlive the manager.
        flower->flowerOpenSignal.add([this] {
            if (flowerOpenSignal) flowerOpenSignal->dispatch();
        });
        flowers_.push_back(std::move(flower));
    }
    timer_ = std::make_unique<runtime::Timer>(INTERVAL, REPEAT_COUNT);
    timer_->tick.add(this, &FlowerManager::onTimer);
    closeAll();
}

FlowerManager::~FlowerManager() { destroy(); }

void FlowerManager::update() {
    for (const auto& flower : flowers_) flower->update();
}

void FlowerManager::showFirstFlower() { changeFlower(true); }

void FlowerManager::showNextFlower() {
    firstPicked_ = true;
    if (!timer_) return;
    // Reset before the start, so that a grab late in a running interval still leaves the whole
    // 5000 ms to the next flower.
    timer_->reset();
    timer_->start();
}

void FlowerManager::pause() {
    if (timer_) timer_->stop();
}

void FlowerManager::unpause() {
    if (timer_ && firstPicked_) timer_->start();
}

void FlowerManager::stop() { pause(); }

void FlowerManager::removeFlower(const std::shared_ptr<FlowerGrabFlower>& flower, bool snap) {
    if (!flower) return;
    flower->close(snap);
    std::erase(open_, flower);
}

void FlowerManager::closeAll() {
    for (const auto& flower : flowers_) flower->close(false);
}

void FlowerManager::onTimer() { changeFlower(false); }

void FlowerManager::changeFlower(bool firstFlower) {
    if (flowers_.empty()) return;
    std::shared_ptr<FlowerGrabFlower> chosen;
    if (firstFlower) {
        chosen = flowers_.front();
    } else {
        // Drawing until one is not available is the same as one draw among
        // those that are not: at most two of the seven are.
        std::vector<std::shared_ptr<FlowerGrabFlower>> closed;
        for (const auto& flower : flowers_)
            if (!flower->available) closed.push_back(flower);
        auto drawn = utils::ArrayUtils::getRandomElement(closed);
        // Without a candidate nothing changes, and the open flowers stay as they are until the
        // next tick.
        if (!drawn) return;
        chosen = *drawn;
    }
    // Trimmed before the chosen flower goes in, so the list ends with two at most: with B, A open
    // (newest first) and C drawn, A closes and C, B remain. If B itself is drawn while growing, A
    // closes and B is left alone.
    while (open_.size() > 1) {
        open_.back()->close(false);
        open_.pop_back();
    }
    // A flower still growing may be chosen again: it is listed once.
    std::erase(open_, chosen);
    chosen->open();
    open_.push_front(chosen);
}

bool FlowerManager::timerRunning() const { return timer_ && timer_->running(); }

// The null checks let the destructor run this again after an explicit call.
void FlowerManager::destroy() {
    if (flowerOpenSignal) flowerOpenSignal->removeAll();
    flowerOpenSignal.reset();
    for (const auto& flower : flowers_) flower->flowerOpenSignal.removeAll();
    if (timer_) {
        timer_->stop();
        timer_->tick.remove(this, &FlowerManager::onTimer);
    }
    timer_.reset();
}

}  // namespace app
