/*
 * Checks three tables that map a text key to a navigation element, a view element or a transition
 * effector. A missing key gives a null result, not an exception, and for navigations and
 * transitions a second registration replaces the first.
 */
#include <gtest/gtest.h>

#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/scene/TransitionTable.h"
#include "cranix/scene/ViewTable.h"

namespace {

using namespace cranix;
using runtime::XmlElement;

TEST(NavigationTables, LookupsGiveNoneForMissingKeysAndTheLaterElementForRepeatedOnes) {
    NavigationTable navigation;
    const auto first = XmlElement::parse(R"(<navigation signal="home" id="hub_scene"/>)");
    const auto later = XmlElement::parse(R"(<navigation signal="home" id="title_scene"/>)");
    navigation.registerNavigation("home", first);
    navigation.registerNavigation("home", later);
    // Compares node identity, so an equal copy of the element would not pass.
    EXPECT_TRUE(navigation.getNavigationNode("home").isSameNode(later));
    EXPECT_TRUE(navigation.getNavigationNode("help").isNull());
    EXPECT_EQ(navigation.getNavigationKeys(), std::vector<std::string>{"home"});
    // This lookup gives the element's markup as text, not the node.
    EXPECT_EQ(navigation.getSceneFromNavigationKey("home"), later.xml());
    navigation.destroy();
    // After destroy() the table is empty but can still be asked.
    EXPECT_TRUE(navigation.getNavigationNode("home").isNull());

    ViewTable views;
    const auto unnamed = XmlElement::parse(R"(<view class="x"/>)");
    views.registerView(unnamed);
    // An element without an id is stored under the empty key.
    EXPECT_TRUE(views.getView("").isSameNode(unnamed));
    EXPECT_TRUE(views.getView("mainView").isNull());

    TransitionTable transitions;
    const auto effector = std::make_shared<BasicTransitionEffector2D>();
    transitions.registerTransitionWithID("fade_in", BasicTransitionEffector2D::SNAP());
    transitions.registerTransitionWithID("fade_in", effector);
    EXPECT_EQ(transitions.getTransitionForID("fade_in"), effector);
    EXPECT_EQ(transitions.getTransitionForID("fade_out"), nullptr);
}

}  // namespace
