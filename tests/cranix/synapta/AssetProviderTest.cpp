/*
 * Checks how assets are looked up by name and kind in a small library written as XML. Two outcomes
 * must stay apart: a name that exists with another kind gives null, while an unknown name throws
 * with a full message. Each successful lookup builds a new instance, so one user can change its
 * copy without affecting another.
 */
#include "cranix/synapta/AssetProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/audio/Sound.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/BitmapData.h"
#include "utils/sound/SoundClassLookup.h"

namespace {

using cranix::AssetProvider;

const runtime::AssetLibrary& fixture() {
    // Parsed on first use and kept until the program ends, so the reference handed to a provider
    // stays valid in each test.
    static runtime::AssetLibrary library("fixture.xml", R"(<assets>
        <clip name="Skin" frames="2"><shape name="box"><rect width="10" height="10" fill="#FF0000"/></shape></clip>
        <class name="Panel" base="sprite"><shape><circle radius="5" fill="#00FF00"/></shape></class>
        <class name="Dot" base="bitmap" width="4" height="3"><rect width="4" height="3" fill="#0000FF"/></class>
        <sound name="click" recipe="tone" duration="120" hz="440"/>
      </assets>)");
    return library;
}

TEST(AssetProvider, KindsAndDistinctInstances) {
    AssetProvider assets(fixture());
    auto a = assets.getClip("Skin"), b = assets.getClip("Skin");
    ASSERT_NE(a, nullptr);
    // Two clips from the same name are different objects, so moving one to another frame leaves
    // the other alone.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->totalFrames(), 2);
    EXPECT_NE(assets.getClass("Panel"), nullptr);
    EXPECT_EQ(assets.getClip("Panel"), nullptr);  // a sprite is not a clip
    EXPECT_EQ(assets.getClip("click"), nullptr);  // a sound is not a clip, and no error
    EXPECT_EQ(assets.getClass("click"), nullptr);
    auto sound = assets.getSound("click");
    ASSERT_NE(sound, nullptr);
    // The length is compared with a small tolerance because it is a floating-point value, not the
    // stored number 120.
    EXPECT_NEAR(sound->lengthMs(), 120, 0.05);
    EXPECT_EQ(assets.getSound("Skin"), nullptr);
    auto dot = assets.getBitmapData("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width(), 4);
    EXPECT_EQ(dot->height(), 3);
    // Bitmap data is not shared between calls either.
    EXPECT_NE(dot, assets.getBitmapData("Dot"));
}

TEST(AssetProvider, MissingNameFailsWithTheWholeText) {
    AssetProvider assets(fixture());
    const std::string expected =
        "Could not getClass with name: NoSuchSkin check that the linkage id is correctly set in the relevant "
        "scene's resources. Or perhaps you needed to force the asset to compile by including it in "
        "AssetProvider.activate() in the main application class?";
    // The unary plus turns each lambda into a plain function pointer. Without it the four lambdas
    // would have four different types and could not form one list to loop over.
    for (auto get : {+[](AssetProvider& p) { p.getClass("NoSuchSkin"); },
                     +[](AssetProvider& p) { p.getClip("NoSuchSkin"); },
                     +[](AssetProvider& p) { p.getSound("NoSuchSkin"); },
                     +[](AssetProvider& p) { p.getBitmapData("NoSuchSkin"); }}) {
        try {
            get(assets);
            // Records the failure without leaving the test, so the remaining getters are still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The expected text is a std::string, so this compares characters rather than
            // pointers.
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST(AssetProvider, SoundClassesResolveInTheBuiltInLibraryByDefault) {
    auto sound = utils::SoundClassLookup::find("sample_click");
    ASSERT_TRUE(sound.has_value());
    EXPECT_GT(sound->lengthMs(), 0);
    // Here an unknown name gives an empty optional; unlike the provider's getters, this lookup
    // does not throw.
    EXPECT_FALSE(utils::SoundClassLookup::find("no_such_sound").has_value());
}

}  // namespace
