#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/core/Timer.h"

namespace runtime {
class DisplayObjectContainer;
}
namespace cranix {
class IAssetProvider;
}

namespace app {

class DeviceDragDropManager;
class SeedSpawner;

// Finds the skin's seed sources (children whose class name contains
// "SeedSpawner", named "<any>_<any>_<kind>_<family A|B|C>"), wraps each in a
// SeedSpawner below the flower patch and refills them: when every source
// is spawned (at most MAX_REFILLS times a game) all come back one per
// REFILL_STEP_MS in a random order, each with onSeedRespawn.
class SeedSpawnerManager {
public:
    static constexpr int MAX_REFILLS = 6;
    static constexpr int REFILL_STEP_MS = 100;
    static constexpr int REFILL_TICKS = 10;

    // Throws std::runtime_error for a source name that does not follow the rule.
    SeedSpawnerManager(const std::shared_ptr<runtime::DisplayObjectContainer>& skin,
                       const std::shared_ptr<DeviceDragDropManager>& dragLayer,
                       const std::shared_ptr<cranix::IAssetProvider>& assets);
    ~SeedSpawnerManager();

    void enableSpawners();
    void disableSpawners();
    void destroy();

    // A source's name split at each '_'.
    static std::vector<std::string> nameParts(const std::string& name);
    // The spawn particle class of a family: "SeedSpawnerParticle1" to "3"
    // for "A" to "C", "" for any other.
    static std::string spawnImageOf(const std::string& family);

    const std::vector<std::shared_ptr<SeedSpawner>>& spawners() const { return spawners_; }
    int refills() const { return refills_; }

    runtime::Signal<> onSeedRespawn;

private:
    void onSpawn();
    void startRefill();
    void refillTick();

    std::vector<std::shared_ptr<SeedSpawner>> spawners_;
    std::deque<std::shared_ptr<SeedSpawner>> refillList_;
    std::unique_ptr<runtime::Timer> refillTimer_;
    int refills_ = 0;
};

}  // namespace app
