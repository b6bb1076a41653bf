#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundRecipe.h"

namespace runtime {

// Synthesised sounds, each made once and then shared by name (a Sound's
// samples never change, so every user holds the same buffer).
//
// prepare() makes the given recipes on a worker thread, in order, so that
// they are ready before a scene asks for them; get() hands a finished sound
// over on the caller's thread. A sound asked for before the worker reached
// it is made on the spot, on the caller's thread, and the worker skips it.
// The destructor stops the worker between two sounds and waits for it.
class SoundCache {
public:
    using Recipes = std::vector<std::pair<std::string, SoundRecipe>>;

    SoundCache() = default;
    ~SoundCache();
    SoundCache(const SoundCache&) = delete;
    SoundCache& operator=(const SoundCache&) = delete;

    // Starts the worker once; later calls do nothing.
    void prepare(Recipes recipes);
    Sound get(std::string_view name, const SoundRecipe& recipe);
    // Whether the sound is made already.
    bool ready(std::string_view name) const;
    // Whether the worker has made (or found made) every prepared sound.
    bool finished() const { return finished_; }

private:
    void work(const Recipes& recipes);
    // Keeps the first sound stored under the name; answers the stored one.
    Sound store(std::string_view name, Sound sound);

    mutable std::mutex mutex_;
    std::map<std::string, Sound, std::less<>> made_;
    std::thread worker_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> finished_ = false;
};

}  // namespace runtime
