#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "cranix/manager/IDestroyable.h"
#include "runtime/core/Signal.h"

namespace runtime {
class DisplayObjectContainer;
class Timer;
}  // namespace runtime

namespace app {

class FlowerGrabFlower;

// The flower patch: seven flowers ("flower1" to "flower7" over their bases
// "flowerBase1" to "flowerBase7"). The first to open is flower 1; once the
// first has been grabbed (showNextFlower), a new one opens every INTERVAL ms,
// and the one opened before the previous is closed, so at most two are open
// or growing at once.
class FlowerManager : public cranix::IDestroyable {
public:
    static constexpr int64_t INTERVAL = 5000;
    static constexpr int CONCURRENT_FLOWERS = 2;
    static constexpr int FLOWER_COUNT = 7;
    static constexpr int REPEAT_COUNT = 2147483647;

    // Throws std::invalid_argument without the patch or one of its clips.
    explicit FlowerManager(std::shared_ptr<runtime::DisplayObjectContainer> flowerPatch);
    ~FlowerManager() override;
    FlowerManager(const FlowerManager&) = delete;
    FlowerManager& operator=(const FlowerManager&) = delete;

    // Every flower that opens.
    std::shared_ptr<runtime::Signal<>> flowerOpenSignal = std::make_shared<runtime::Signal<>>();

    // Steps every flower, in order.
    void update();

    void showFirstFlower();
    // From now on a change comes every INTERVAL ms, the first one INTERVAL
    // ms from now.
    void showNextFlower();
    void pause();
    // Runs the changes again (a full INTERVAL to the next), once the first
    // flower has been grabbed.
    void unpause();
    void stop();
    // Closes the flower (at once with `snap`) and takes it off the open list.
    void removeFlower(const std::shared_ptr<FlowerGrabFlower>& flower, bool snap);
    // Closes every flower, animated.
    void closeAll();
    // Opens flower 1, or a closed or growing flower drawn at random, and
    // closes all but the newest of the flowers opened before.
    void changeFlower(bool firstFlower = false);
    void destroy() override;

    // In the order of their numbers.
    const std::vector<std::shared_ptr<FlowerGrabFlower>>& flowers() const { return flowers_; }
    // Newest first.
    const std::deque<std::shared_ptr<FlowerGrabFlower>>& openFlowers() const { return open_; }
    bool timerRunning() const;

private:
    void onTimer();

    std::vector<std::shared_ptr<FlowerGrabFlower>> flowers_;
    std::deque<std::shared_ptr<FlowerGrabFlower>> open_;
    std::unique_ptr<runtime::Timer> timer_;
    bool firstPicked_ = false;
};

}  // namespace app
