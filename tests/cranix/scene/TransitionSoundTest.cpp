#include "cranix/scene/TransitionSound.h"

#include <gtest/gtest.h>

#include "cranix/scene/BasicTransitionEffector2D.h"
#include "utils/sound/SoundBench.h"
#include "utils/sound/SoundManager.h"

namespace {

using SM = utils::SoundManager;

// Without a test player, an effector's sound goes to the sound manager's
// effects channel.
TEST(TransitionSound, PlaysOnTheSoundManagersEffectsChannel) {
    soundtest::SoundBench bench;
    SM::quickRegisterSound("swoosh", utils::SoundClass{"tone_500"});
    cranix::TransitionSound::play("swoosh", SM::CHANNEL_SFX);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("swoosh", SM::CHANNEL_SFX), 1);
}

}  // namespace
