/*
 * Builds the seed sources from the skin once, then brings them back in waves. Construction wraps
 * each matching child, registers it with the drag layer and listens to its spawn signal. Each
 * signal checks whether all sources are now taken; if so, a shuffled list is made and a timer
 * takes one source off its front per tick. The list and the timer belong to one wave at a time,
 * and destroy must cut the signal links because the sources are shared with the skin and the drag
 * layer.
 */
#include "app/view/musical_garden/components/SeedSpawnerManager.h"

#include <stdexcept>
#include <string>

#include "app/view/musical_garden/components/SeedSpawner.h"
#include "app/view/musical_garden/components/SpawnerPlacement.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDragDropManager.h"
#include "cranix/assets/IAssetProvider.h"
#include "runtime/core/Context.h"
#include "runtime/core/Random.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace app {

namespace {

// The returned factory looks the class up again at each call and shares ownership of the provider,
// so it stays usable after the constructor has returned.
runtime::ChildFactory classOf(const std::shared_ptr<cranix::IAssetProvider>& assets, const std::string& name) {
    assets->getClass(name);  // a missing class fails now, with the provider's message
    return [assets, name] { return assets->getClass(name); };
}

}  // namespace

// Empty parts are kept: "a__b" gives "a", "", "b", and an empty name gives one empty part, so the
// result has at least one entry.
std::vector<std::string> SeedSpawnerManager::nameParts(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = name.find('_', start)) != std::string::npos; start = at + 1)
        parts.push_back(name.substr(start, at - start));
    parts.push_back(name.substr(start));
    return parts;
}

std::string SeedSpawnerManager::spawnImageOf(const std::string& family) {
    if (family == "A") return "SeedSpawnerParticle1";
    if (family == "B") return "SeedSpawnerParticle2";
    if (family == "C") return "SeedSpawnerParticle3";
    return {};
}

SeedSpawnerManager::SeedSpawnerManager(const std::shared_ptr<runtime::DisplayObjectContainer>& skin,
                                       const std::shared_ptr<DeviceDragDropManager>& dragLayer,
                                       const std::shared_ptr<cranix::IAssetProvider>& assets) {
    const auto patch = skin->getChildByName("flowerPatch");
    std::vector<std::shared_ptr<runtime::DisplayObject>> children;
    // The children are copied first because the loop below inserts into the skin and shifts its
    // indexes. Child 0 is left out.
    for (int i = skin->numChildren() - 1; i >= 1; --i) children.push_back(skin->getChildAt(i));
    for (const auto& child : children) {
        if (child->className().find("SeedSpawner") == std::string::npos) continue;
        const auto parts = nameParts(child->name());
        if (parts.size() < 4) throw std::runtime_error("seed source '" + child->name() + "': needs four parts");
        const std::string& kind = parts[2];
        const std::string spawnImage = spawnImageOf(parts[3]);
        if (spawnImage.empty())
            throw std::runtime_error("seed source '" + child->name() + "': family must be A, B or C");
        // For a child named "x_y_Rose_B" the classes are "SeedClip_Rose", "Rose1" and "Rose2" for
        // growth, and "SeedSpawnerParticle2" for the spawn image.
        auto spawner = placeSpawner<SeedSpawner>(child, classOf(assets, "SeedClip_" + kind),
                                                 SeedSpawner::ImageClasses{classOf(assets, kind + "1"),
                                                                           classOf(assets, kind + "2")},
                                                 SeedSpawner::ImageClasses{classOf(assets, spawnImage)});
        dragLayer->registerObject(spawner);
        // The patch's index is read anew for each source, since each insertion pushes the patch up
        // by one. Without a patch the source goes to the bottom.
        skin->addChildAt(spawner, patch ? skin->getChildIndex(patch.get()) : 0);
        spawners_.push_back(spawner);
        spawner->onSpawnSignal.add(this, &SeedSpawnerManager::onSpawn);
    }
}

SeedSpawnerManager::~SeedSpawnerManager() { destroy(); }

void SeedSpawnerManager::enableSpawners() {
    for (const auto& spawner : spawners_) spawner->enable();
}

void SeedSpawnerManager::disableSpawners() {
    for (const auto& spawner : spawners_) spawner->disable();
}

void SeedSpawnerManager::onSpawn() {
    for (const auto& spawner : spawners_)
        if (!spawner->spawned()) return;
    // Only full rounds are counted, so the sources stay empty once all are taken for the seventh
    // time.
    if (refills_ >= MAX_REFILLS) return;
    ++refills_;
    startRefill();
}

void SeedSpawnerManager::startRefill() {
    // One list and one timer: a refill that starts while another runs replaces it.
    if (refillTimer_) refillTimer_->stop();
    auto pool = spawners_;
    refillList_.clear();
    auto& random = runtime::Context::current().random();
    while (!pool.empty()) {
        // Draws without replacement: with 4 left and a random value of 0.6, index 2 is taken and 3
        // remain. The min keeps the index in range even if the value were 1.
        const auto index = std::min(pool.size() - 1, static_cast<size_t>(random.next() * pool.size()));
        refillList_.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    refillTimer_ = std::make_unique<runtime::Timer>(REFILL_STEP_MS, REFILL_TICKS);
    refillTimer_->tick.add(this, &SeedSpawnerManager::refillTick);
    refillTimer_->start();
}

void SeedSpawnerManager::refillTick() {
    // Ticks left over after the last source do nothing: with 4 sources, ticks 5 to 10 end here.
    if (refillList_.empty()) return;
    auto spawner = refillList_.front();
    refillList_.pop_front();
    spawner->reset();
    onSeedRespawn.dispatch();
}

void SeedSpawnerManager::destroy() {
    onSeedRespawn.removeAll();
    if (refillTimer_) refillTimer_->stop();
    refillTimer_.reset();
    refillList_.clear();
    // The signals hold a plain pointer to this manager, and the sources may outlive it.
    for (const auto& spawner : spawners_) spawner->onSpawnSignal.remove(this, &SeedSpawnerManager::onSpawn);
}

}  // namespace app
