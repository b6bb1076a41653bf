/*
 * Checks that a sound is synthesised once for its name and then shared. Comparing `samples()`
 * compares pointers and so proves one buffer, while comparing `*samples()` compares the audio
 * itself. Buffers are made on demand by `get` or ahead of time by `prepare`, whose work may be
 * done on another thread, and the asset library is held to the same sharing.
 */
#include "runtime/assets/SoundCache.h"

#include <gtest/gtest.h>

#include "runtime/assets/AssetLibrary.h"

namespace {

using namespace runtime;

SoundRecipe tone(double ms) {
    SoundRecipe recipe;
    recipe.kind = SoundRecipe::Kind::Tone;
    recipe.durationMs = ms;
    recipe.frequencies = {440};
    return recipe;
}

TEST(SoundCache, EachSoundIsMadeOnceAndSharedByName) {
    SoundCache cache;
    Sound first = cache.get("beep", tone(100));
    Sound again = cache.get("beep", tone(100));
    EXPECT_EQ(first.samples(), again.samples());
    EXPECT_NEAR(first.lengthMs(), 100, 0.1);
    EXPECT_NE(cache.get("other", tone(50)).samples(), first.samples());
}

TEST(SoundCache, PreparedSoundsAreTheOnesHandedOverAndMatchAFreshSynthesis) {
    SoundCache cache;
    cache.prepare({{"long", tone(2000)}, {"short", tone(20)}});
    // Asked for at once: whichever thread made it, there is one buffer.
    Sound asked = cache.get("short", tone(20));
    Sound longOne = cache.get("long", tone(2000));
    EXPECT_EQ(asked.samples(), cache.get("short", tone(20)).samples());
    // A second cache makes its own buffer, so the contents are compared here; the pointers would
    // differ even when the synthesis agrees.
    EXPECT_EQ(*longOne.samples(), *SoundCache().get("long", tone(2000)).samples());
    EXPECT_TRUE(cache.ready("long"));
}

TEST(SoundCache, GoingAwayStopsTheWorker) {
    SoundCache::Recipes many;
    for (int i = 0; i < 200; ++i) many.emplace_back("tone" + std::to_string(i), tone(1000));
    auto cache = std::make_unique<SoundCache>();
    cache->prepare(std::move(many));
    // The queue was moved in just before, so the destructor normally runs with tones still unmade
    // and must not wait for the whole list.
    cache.reset();  // joins after at most the sound under way
}

TEST(SoundCache, TheLibraryHandsOutOneBufferPerSoundSymbol) {
    AssetLibrary library("sounds.xml", R"(<assets><sound name="ding" duration="80" hz="880"/></assets>)");
    library.prepareSounds();
    auto a = library.newSound("ding");
    auto b = library.newSound("ding");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples(), b->samples());
}

}  // namespace
