/*
 * Parses the bundled hub configuration and compares it, row by row, with tables written out here:
 * the scenes with their classes, skins and views, the navigation elements with the buttons that
 * send their signals, and the sound collections. Every test parses the text anew and starts from
 * the outer scene element, whose child scenes make up the shell. None of the classes named is
 * built, so the checks concern the XML as data. A change to the configuration needs the matching
 * row changed here as well, and in the scene table the row's position counts too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/ConfigurationFiles.h"
#include "runtime/xml/XmlElement.h"

namespace app {
namespace {

using runtime::XmlElement;

// Each call parses again, so the tests share no tree. The element returned is the document's
// outermost one; the root scene is its child, hence the child("scene") in each test.
XmlElement hub() { return XmlElement::parse(*ConfigurationFiles::text(ConfigurationFiles::HUB_CONFIG)); }

// Searches the direct child scenes and returns the first match. An unknown id gives a
// default-constructed element instead of a failure, so it is the caller's own checks that must
// notice a missing scene.
XmlElement sceneNamed(const XmlElement& root, const std::string& id) {
    for (const auto& scene : root.children("scene")) {
        if (scene.attribute("sceneID") == id) return scene;
    }
    return {};
}

TEST(HubConfiguration, TheRootHoldsTheShellScenesInOrderWithoutViewOrTransitions) {
    const auto root = hub().child("scene");
    EXPECT_EQ(root.attribute("sceneID"), "root");
    EXPECT_EQ(root.attribute("entrySceneID"), "splash_scene");
    EXPECT_EQ(root.attribute("resourceID"), "common");
    EXPECT_EQ(root.attribute("class"), "bixandnuna.scene.BixNunaRootScene");
    // Direct children only: the nested scenes do have views, one each, as the loop below requires.
    EXPECT_TRUE(root.children("view").empty());
    EXPECT_TRUE(root.children("transition").empty());

    // An empty string in a row means that attribute() must give an empty string for that scene.
    struct Row {
        const char *id, *sceneClass, *skin, *resource, *viewClass;
    };
    // Rows are compared with the scenes by index, so their order is part of the expectation. The
    // two parents_gate scenes share skin and view class; what sets them apart is where their
    // "correct" signal leads, which the navigation table checks.
    const std::vector<Row> rows = {
        {"hub_scene", "bixandnuna.scene.HubScene", "HubSceneSkin", "", "bixandnuna.view.HubSceneView"},
        {"title_main", "cranix.synapta.scene.SynaptaScene", "TitleMainSkin", "",
         "bixandnuna.view.main_title.TitleMainView"},
        {"splash_scene", "cranix.synapta.scene.SynaptaScene", "SplashSceneSkin", "",
         "bixandnuna.view.splashscene.SplashSceneView"},
        {"parents_gate_more", "cranix.synapta.scene.SynaptaScene", "ParentGateSkin", "common",
         "bixandnuna.view.ParentsGateSceneView"},
        {"parents_gate", "cranix.synapta.scene.SynaptaScene", "ParentGateSkin", "common",
         "bixandnuna.view.ParentsGateSceneView"},
        {"parents_scene", "bixandnuna.scene.ParentsScene", "ParentsSceneSkin", "", "bixandnuna.view.ParentsSceneView"},
        {"vid_gal_scene", "bixandnuna.scene.ParentsScene", "ParentsSceneSkin", "",
         "bixandnuna.view.VidGallerySceneView"},
    };
    const auto scenes = root.children("scene");
    // Has to be an ASSERT: the loop indexes scenes up to rows.size(), so a shorter list must end
    // the test here.
    ASSERT_EQ(scenes.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(scenes[i].attribute("sceneID"), rows[i].id);
        EXPECT_EQ(scenes[i].attribute("class"), rows[i].sceneClass);
        EXPECT_EQ(scenes[i].attribute("sceneSkinID"), rows[i].skin);
        EXPECT_EQ(scenes[i].attribute("resourceID"), rows[i].resource);
        // The count is checked first because child("view") would not show that a second view
        // exists.
        ASSERT_EQ(scenes[i].children("view").size(), 1u);
        EXPECT_EQ(scenes[i].child("view").attribute("id"), "mainView");
        EXPECT_EQ(scenes[i].child("view").attribute("class"), rows[i].viewClass);
    }
}

TEST(HubConfiguration, ButtonsAndNavigationFollowTheTables) {
    const auto root = hub().child("scene");
    // A null button marks a signal for which no button is looked up. An empty modal means the
    // navigation must not carry a modal value.
    struct Navigation {
        const char *scene, *button, *signal, *target, *modal, *transition;
    };
    const std::vector<Navigation> rows = {
        {"hub_scene", "videoButton", "vidGal", "vid_gal_scene", "", "fade_in"},
        {"hub_scene", "moreButton", "more", "parents_gate_more", "true", "fade_in"},
        {"hub_scene", "backButton", "back", "title_main", "", "fade_out"},
        {"title_main", "playButton", "play", "hub_scene", "", "fade_out"},
        {"title_main", "parentsButton", "parents", "parents_gate", "true", "fade_in"},
        {"splash_scene", nullptr, "next", "title_main", "", "fade_out"},
        {"parents_gate_more", "closeButton", "close", "$previous", "", "fade_out"},
        {"parents_gate_more", nullptr, "correct", "more_scene", "", "fade_out"},
        {"parents_gate_more", nullptr, "incorrect", "$previous", "", "fade_out"},
        {"parents_gate", "closeButton", "close", "$previous", "", "fade_out"},
        {"parents_gate", nullptr, "correct", "parents_scene", "", "fade_out"},
        {"parents_gate", nullptr, "incorrect", "$previous", "", "fade_out"},
        {"parents_scene", "back", "close", "$previous", "", "fade_out"},
        {"vid_gal_scene", "back", "close", "$previous", "", "fade_out"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.scene) + " " + row.signal);
        const auto view = sceneNamed(root, row.scene).child("view");
        XmlElement navigation;
        // There is no break, so if a view held two navigations for one signal, the last would be
        // compared.
        for (const auto& candidate : view.children("navigation")) {
            if (candidate.attribute("signal") == row.signal) navigation = candidate;
        }
        // Ends the whole test at the first missing navigation, so later rows and the game buttons
        // are then not checked.
        ASSERT_FALSE(navigation.isNull());
        EXPECT_EQ(navigation.attribute("id"), row.target);
        EXPECT_EQ(navigation.attribute("modal"), row.modal);
        EXPECT_EQ(navigation.attribute("transition"), row.transition);
        if (!row.button) continue;
        bool found = false;
        for (const auto& button : view.children("button")) {
            // Id and signal must match on the same button; a button with the right id that sends
            // another signal does not count.
            found = found || (button.attribute("id") == row.button && button.attribute("signal") == row.signal);
        }
        EXPECT_TRUE(found) << row.button;
    }

    // The six game buttons send the paths of the game configurations, in order.
    const auto buttons = sceneNamed(root, "hub_scene").child("view").children("button");
    // At least as many, not exactly: the same view also holds videoButton, moreButton and
    // backButton. The game buttons must come first, since button i is compared with configuration
    // i, for example menuButton0 with GAME_CONFIGS[0].
    ASSERT_GE(buttons.size(), ConfigurationFiles::GAME_CONFIGS.size());
    for (size_t i = 0; i < ConfigurationFiles::GAME_CONFIGS.size(); ++i) {
        EXPECT_EQ(buttons[i].attribute("id"), "menuButton" + std::to_string(i));
        EXPECT_EQ(buttons[i].attribute("signal"), ConfigurationFiles::GAME_CONFIGS[i]);
    }
}

TEST(HubConfiguration, ViewsDeclareTheirSoundCollections) {
    const auto root = hub().child("scene");
    // A collection is a sound element that itself holds sound elements; item and loops describe
    // the one sound expected inside it.
    struct Sound {
        const char *scene, *collection, *item, *loops;
    };
    for (const auto& row : std::vector<Sound>{{"hub_scene", "intro", "menu_main_choose", ""},
                                              {"hub_scene", "music", "narrative_music", "max"},
                                              {"title_main", "music", "narrative_music", "max"},
                                              {"splash_scene", "music", "TitlesMusic", ""}}) {
        SCOPED_TRACE(std::string(row.scene) + " " + row.collection);
        XmlElement collection;
        for (const auto& sound : sceneNamed(root, row.scene).child("view").children("sound")) {
            if (sound.attribute("id") == row.collection) collection = sound;
        }
        ASSERT_EQ(collection.children("sound").size(), 1u);
        EXPECT_EQ(collection.child("sound").attribute("id"), row.item);
        EXPECT_EQ(collection.child("sound").attribute("loops"), row.loops);
    }
    // Covers every shell scene, including those without a row above.
    for (const auto& scene : root.children("scene")) {
        bool click = false;
        for (const auto& sound : scene.child("view").children("sound")) {
            // The click sound is a plain entry, so it must have no children; a collection under
            // the same id would not be accepted.
            click = click || (sound.attribute("id") == "default_button_sound_click" && sound.children().empty());
        }
        EXPECT_TRUE(click) << scene.attribute("sceneID");
    }
}

}  // namespace
}  // namespace app
