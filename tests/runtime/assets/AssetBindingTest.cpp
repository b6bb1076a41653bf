/*
 * Checks how an AssetLibrary joins symbols described in XML with C++ classes bound to their names.
 * A test binds a class, asks the library for a symbol and looks at the type, children, frames and
 * parameters of what it gets. Bindings are made before the objects are created, and one test
 * leaves them out to see the plain types. The last two tests cover a name that cannot be bound and
 * a class of the wrong kind.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/AssetBuildHooks.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"

namespace runtime {
namespace {

// Level holds one instance each of Seed and Tile, so nested creation can be tested with the same
// symbols. Tile's index is 0 in the symbol and 3 in the instance, while depth is given only in the
// symbol.
constexpr const char* kData = R"(<assets>
  <class name="Seed" frames="12">
    <label name="plant" frame="2"/>
    <shape name="particleMarker"><circle radius="1" fill="#000000"/></shape>
    <param name="family" value="A"/>
  </class>
  <placed name="Tile" base="sprite">
    <shape><rect width="10" height="10" fill="#00FF00"/></shape>
    <param name="index" value="0"/>
    <param name="depth" value="1"/>
  </placed>
  <clip name="Level" frames="2">
    <instance symbol="Seed" name="seed1" x="5"/>
    <instance symbol="Tile" name="tile">
      <param name="index" value="3"/>
    </instance>
  </clip>
  <sound name="beep" duration="20" hz="440"/>
</assets>)";

// A clip class with behaviour of its own, as the application binds them.
class SeedClip : public MovieClip {
public:
    SeedClip() {
        // Added in the constructor, before the clip is filled from the symbol, so the script has
        // to survive that step.
        addFrameScript(12, [this] { ++ends; });
    }
    int ends = 0;
};

class Tile : public Sprite, public AssetBuildHooks {
public:
    void setAssetParameter(const std::string& name, const std::string& value) override {
        // The map keeps just the last value of a name, while the log also keeps the order of the
        // calls.
        params[name] = value;
        log += name + "=" + value + " ";
    }
    // Writes the name and the number of children at the moment of the call, which shows that both
    // are in place before the hook runs.
    void assetBuilt() override { log += "built as " + name() + " with " + std::to_string(numChildren()) + " child"; }
    std::map<std::string, std::string> params;
    std::string log;
};

class AssetBinding : public testing::Test {
protected:
    // Made anew for each test, so a binding in one cannot affect another.
    AssetLibrary library{"assets/test/Binding.xml", kData};
};

TEST_F(AssetBinding, BoundClassIsInstantiatedAndFilledFromTheSymbol) {
    library.bindClass<SeedClip>("Seed");
    auto clip = library.newClip("Seed");
    auto seed = std::dynamic_pointer_cast<SeedClip>(clip);
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->className(), "Seed");
    EXPECT_EQ(seed->totalFrames(), 12);
    EXPECT_TRUE(seed->hasLabel("plant"));
    EXPECT_NE(seed->getChildByName("particleMarker"), nullptr);
    seed->gotoAndStop(12);
    EXPECT_EQ(seed->ends, 1);  // its own frame scripts survive the symbol's timeline
}

TEST_F(AssetBinding, PlacedInstancesOfABoundSymbolAreOfTheClass) {
    library.bindClass<SeedClip>("Seed");
    library.bindClass<Tile>("Tile");
    auto level = library.newClip("Level");
    auto seed = std::dynamic_pointer_cast<SeedClip>(level->getChildByName("seed1"));
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->x(), 5);
    auto tile = std::dynamic_pointer_cast<Tile>(level->getChildByName("tile"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->className(), "Tile");
    EXPECT_EQ(tile->numChildren(), 1);
    // The symbol's parameters, then the instance's, which win.
    EXPECT_EQ(tile->params, (std::map<std::string, std::string>{{"index", "3"}, {"depth", "1"}}));
    // Full trace of the build: symbol parameters in document order, then the instance's index, and
    // the hook last.
    EXPECT_EQ(tile->log, "index=0 depth=1 index=3 built as tile with 1 child");
}

TEST_F(AssetBinding, UnboundSymbolsArePlainClipsAndSprites) {
    auto seed = library.newClip("Seed");
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<SeedClip>(seed), nullptr);
    auto tile = library.newDisplayObject("Tile");
    EXPECT_NE(std::dynamic_pointer_cast<Sprite>(tile), nullptr);
    // Tile has no timeline, so without a binding it is a Sprite and nothing more.
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(tile), nullptr);
}

TEST_F(AssetBinding, RefusesNamesItCannotBind) {
    // The binding itself throws, before any object is asked for: "Sede" is no symbol in the data,
    // and "beep" is a sound, which cannot be displayed.
    EXPECT_THROW(library.bindClass<SeedClip>("Sede"), std::invalid_argument);
    EXPECT_THROW(library.bindClass<SeedClip>("beep"), std::invalid_argument);
}

TEST_F(AssetBinding, ClassThatDoesNotFitTheSymbolIsAnError) {
    // This call succeeds, as the mismatch only comes to light when a clip is requested. That is
    // why the try block starts after it.
    library.bindClass<Tile>("Seed");  // a sprite class for a clip symbol
    try {
        library.newClip("Seed");
        FAIL() << "a sprite was accepted as a clip";
    } catch (const std::logic_error& e) {
        // The message has to name the symbol, so that a wrong binding can be found from the error
        // alone.
        EXPECT_NE(std::string(e.what()).find("\"Seed\" is not a MovieClip"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace runtime
