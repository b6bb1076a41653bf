#pragma once

#include <functional>
#include <string>

namespace cranix {

// Where transition effectors play their sound: the sound manager, unless a
// test installs a player of its own (an empty player plays nothing).
class TransitionSound {
public:
    static constexpr const char* CHANNEL_SFX = "SoundManager.CHANNEL_SFX";

    using Player = std::function<void(const std::string& soundRef, const std::string& channel)>;

    TransitionSound() = delete;

    // Installs `player` (empty = play nothing) and returns the previous one.
    static Player setPlayer(Player player);
    // Puts the sound manager's player back.
    static void reset();
    static void play(const std::string& soundRef, const std::string& channel);
};

}  // namespace cranix
