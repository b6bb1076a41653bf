/*
 * Builds a one-view scene around a given skin name, runs the making contract over it and returns
 * the collected issues as text. The complete skin must give an empty list, while the plain one
 * must give, for each of six sampled parts, a line that ties that part to its skin and config
 * file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view/teatime_table/MakingSceneContract.h"
#include "cranix/check/ViewContract.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/xml/XmlElement.h"

namespace {

std::vector<std::string> faultsOf(const std::string& skin) {
    const auto scene = runtime::XmlElement::parse("<scene sceneID=\"TT_game_scene_making\" sceneSkinID=\"" + skin +
                                                  "\"><view id=\"mainView\"/></scene>");
    std::vector<runtime::AssetIssue> issues;
    cranix::ViewContract contract("config/config_teatime_table.xml", scene, scene.child("view"),
                                  runtime::AssetLibrary::builtIn(), issues);
    app::MakingSceneContract::check(contract);
    std::vector<std::string> texts;
    for (const auto& issue : issues) texts.push_back(issue.text());
    return texts;
}

TEST(MakingSceneContract, TheSceneSkinHoldsEverythingTheSceneNeeds) {
    EXPECT_EQ(faultsOf("TTMakingSceneSkin2"), std::vector<std::string>{});
}

// The catalogue's other making skin is a plain picture: every part is named.
TEST(MakingSceneContract, ASkinWithoutTheGameNamesFileSkinAndEveryMissingPart) {
    const auto faults = faultsOf("TTSceneSkinMaking");
    // The three pieces must stand in one and the same fault, with the config path at index 0, so a
    // part named in one line and the skin in another do not add up to a match.
    const auto named = [&](const std::string& part) {
        for (const auto& fault : faults)
            if (fault.find(part) != std::string::npos && fault.find("config/config_teatime_table.xml") == 0 &&
                fault.find("TTSceneSkinMaking") != std::string::npos)
                return true;
        return false;
    };
    for (const char* part : {"sandwichHitArea", "plateMarker", "buttonDone_10x0x0x0", "ingredient_melon_7x1x11x9_10",
                             "foodStackSurface", "particleDrawSurface"})
        EXPECT_TRUE(named(part)) << part;
}

}  // namespace
