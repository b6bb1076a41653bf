#include <gtest/gtest.h>

#include <memory>

#include "app/events/NarrativeTimelineEvent.h"
#include "app/model/ConfigurationFiles.h"
#include "app/view/GameChainFixture.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Guard.h"
#include "runtime/events/KeyboardEvent.h"

namespace apptest {
namespace {

// A garden skin with a flower patch and nothing else.
constexpr const char* BROKEN_SKIN = R"(<assets>
  <placed name="Patch" base="sprite"><shape><rect x="0" y="0" width="10" height="10" fill="#795548"/></shape></placed>
  <clip name="MGGameSceneSkin"><instance symbol="Patch" name="flowerPatch" x="100" y="200"/></clip>
</assets>)";

// A skin part the game needs is missing: building the game throws, no game
// code catches it, the main loop's input boundary traces it with the key
// press that led there, and the application goes on taking input and frames.
TEST_F(GameChainFixture, AGardenSkinWithoutItsPartsIsTracedAndTheLoopGoesOn) {
    app::NarrativeTimelineEvent::registerEventMaker(runtime::AssetLibrary::builtIn());  // as the application does
    testArt = std::make_shared<runtime::AssetLibrary>("broken-garden.xml", BROKEN_SKIN);
    startHub();
    enter(app::ConfigurationFiles::MUSICAL_GARDEN_CONFIG);
    go("MG_intro_scene_1");
    const auto before = runtime::uncaughtExceptionCount();
    for (int i = 0; i < 3 && runtime::uncaughtExceptionCount() == before; ++i) {
        loop.post({.kind = runtime::InputEvent::Kind::KeyDown, .keyCode = runtime::KeyboardEvent::SPACE});
        loop.post({.kind = runtime::InputEvent::Kind::KeyUp, .keyCode = runtime::KeyboardEvent::SPACE});
        loop.runFrame();
    }
    EXPECT_EQ(runtime::uncaughtExceptionCount(), before + 1);
    EXPECT_TRUE(quietTrace.contains("MGGameSceneSkin: missing part 'trowelClip'"));
    for (int i = 0; i < 10; ++i) loop.runFrame();
    cranix::ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::BACK);
    loop.runFrame();
    EXPECT_EQ(current(), "MG_start_scene");
    EXPECT_EQ(runtime::uncaughtExceptionCount(), before + 1);
}

}  // namespace
}  // namespace apptest
