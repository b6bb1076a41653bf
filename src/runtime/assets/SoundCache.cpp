/*
 * Makes sounds ahead on a worker thread and on demand on the caller's. Both ways end in store(),
 * and the mutex guards the map but is never held while a sound is synthesised, so neither side
 * waits for the other's synthesis.
 */
#include "runtime/assets/SoundCache.h"

#include "runtime/audio/SoundSynth.h"

namespace runtime {

SoundCache::~SoundCache() {
    // Set before the join, or the wait would last through all remaining recipes.
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
}

void SoundCache::prepare(Recipes recipes) {
    std::lock_guard lock(mutex_);
    // The thread stays joinable after its work is done, so this also stops a second start then.
    if (worker_.joinable()) return;
    worker_ = std::thread([this, recipes = std::move(recipes)] { work(recipes); });
}

void SoundCache::work(const Recipes& recipes) {
    for (const auto& [name, recipe] : recipes) {
        if (stopping_) return;
        // Only saves work: a caller may still make the same sound meanwhile, and store() then
        // keeps the first.
        if (ready(name)) continue;
        store(name, SoundSynth::make(recipe));
    }
    // Not reached when the worker was stopped early.
    finished_ = true;
}

bool SoundCache::ready(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return made_.find(name) != made_.end();
}

Sound SoundCache::store(std::string_view name, Sound sound) {
    std::lock_guard lock(mutex_);
    auto found = made_.find(name);
    if (found != made_.end()) return found->second;
    return made_.emplace(std::string(name), std::move(sound)).first->second;
}

Sound SoundCache::get(std::string_view name, const SoundRecipe& recipe) {
    {
        std::lock_guard lock(mutex_);
        auto found = made_.find(name);
        if (found != made_.end()) return found->second;
    }
    return store(name, SoundSynth::make(recipe));
}

}  // namespace runtime
