/*
 * Exercises the parents' page and the video gallery with fake web views that record what they were
 * asked to load. Most tests pass the gate by working out its sum, then question the fake view
 * about its address, position and links. The reachability probe decides between packaged and
 * online pages, and the recording opener shows which addresses were handed to the system. A table
 * of links runs one test body over the navigation rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/model/BixNunaConfig.h"
#include "app/view/ParentsGateButton.h"
#include "app/view/ParentsGateSceneView.h"
#include "app/view/ParentsSceneView.h"
#include "cranix/scene/NavigationParams.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/web/IReachabilityMonitor.h"

namespace apptest {
namespace {

// The parents' page and the video gallery of the real application, on the
// manual clock, with fake web views and a recording system opener.
class ParentsPageTest : public ::testing::Test {
protected:
    // Runs before each test, which therefore starts on the title with a new application. A failed
    // check here keeps the test body from running.
    void SetUp() override {
        for (int i = 0; i < 125 && app.currentSceneID() == "splash_scene"; ++i) app.frames(1);
        ASSERT_EQ(app.currentSceneID(), "title_main");
    }
    // Through the gate from the title; the page's web view.
    std::shared_ptr<runtime::FakeWebView> openParentsPage() {
        app.tap(668, 392);
        const auto gate = app.currentView<app::ParentsGateSceneView>();
        // Null stands for a gate that did not open as well as for a page without a web view, so
        // callers assert on the result before using it.
        if (!gate) return nullptr;
        const auto sum = std::dynamic_pointer_cast<runtime::TextField>(gate->sceneSkin()->getChildByName("sumText"));
        const auto factors = sum->text();
        // For "6 x 7", stoi stops at the blank after 6; the text after the x is " 7", whose
        // leading blank stoi skips. The product is 42, found without reading the configured
        // answers.
        const int product = std::stoi(factors) * std::stoi(factors.substr(factors.find('x') + 1));
        std::shared_ptr<app::ParentsGateButton> right;
        for (const auto& button : gate->answerButtons())
            if (button->label() == std::to_string(product)) right = button;
        // The pointer is not checked, so this relies on one of the buttons carrying the product as
        // its label.
        app.tapOn(*right);
        EXPECT_EQ(app.currentSceneID(), "parents_scene");
        return app.webViews->last();
    }

    AppHarness app;
};

TEST_F(ParentsPageTest, OfflineThePackagedPageFillsThePlaceholderDownToTheBottomOfTheScreen) {
    const auto view = openParentsPage();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->attached());
    ASSERT_EQ(view->loads().size(), 1u);
    const auto& page = view->loads().front();
    ASSERT_TRUE(page.starts_with("file:///")) << page;
    EXPECT_TRUE(page.ends_with("/assets/parents.html")) << page;
    EXPECT_TRUE(std::filesystem::is_regular_file(page.substr(7)));

    // The placeholder sits at (0, 60) on the logical stage, 720 wide.
    const double scale = app::main::scaleFactor;
    // The view port is in screen pixels while the placeholder is in stage units, so the position
    // is the container's offset plus the scaled stage position. With a scale of 1.5 and an offset
    // of 0, the top would be 60 * 1.5 = 90 and the width 1080.
    const auto& container = *app.application->container();
    const auto port = view->viewPort();
    EXPECT_DOUBLE_EQ(port.x, container.x());
    EXPECT_DOUBLE_EQ(port.y, container.y() + 60 * scale);
    EXPECT_DOUBLE_EQ(port.width, 720 * scale);
    // The height is not the placeholder's own: it is what remains of the 1080 pixels below the top
    // edge, 990 in that example.
    EXPECT_DOUBLE_EQ(port.height, 1080 - port.y);
    const auto page_view = app.currentView<app::ParentsSceneView>();
    EXPECT_FALSE(page_view->sceneSkin()->getChildByName("webViewPlaceholder")->visible());
}

TEST_F(ParentsPageTest, WhereNoWebViewCanBeShownThePageKeepsItsScreenAndItsBackButton) {
    // The factory has to be exchanged before the page is opened, because the page obtains its web
    // view while opening.
    std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config)->webViewFactory =
        std::make_shared<runtime::NoWebViewFactory>();
    // The harness's own factory is never asked here, so it has no last view and the result is null
    // even though the page did open.
    EXPECT_FALSE(openParentsPage());
    const auto page = app.currentView<app::ParentsSceneView>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->webView());
    // The placeholder is hidden only when a web view takes its place; here it stays as the visible
    // content.
    EXPECT_TRUE(page->sceneSkin()->getChildByName("webViewPlaceholder")->visible());
    app.tap(36, 30);
    EXPECT_EQ(app.currentSceneID(), "title_main");
}

TEST_F(ParentsPageTest, OnlineOrOfflineIsDecidedAfreshOnEachVisit) {
    // Each visit's view is kept after the page closes, so that the three load lists can be
    // compared at the end.
    const auto offline = openParentsPage();
    app.tap(36, 30);  // back
    // The report has to arrive while the page is closed: the address is picked on entering, and
    // each view is expected to keep the one it got.
    app.probe->report(runtime::IReachabilityMonitor::SERVICE_AVAILABLE);
    const auto online = openParentsPage();
    app.tap(36, 30);
    app.probe->report(runtime::IReachabilityMonitor::SERVICE_UNAVAILABLE);
    const auto offlineAgain = openParentsPage();
    ASSERT_TRUE(offline && online && offlineAgain);
    EXPECT_TRUE(offline->loads().front().ends_with("/assets/parents.html"));
    EXPECT_EQ(online->loads(), std::vector<std::string>{"https://parents.example.com/bixnuna/"});
    EXPECT_TRUE(offlineAgain->loads().front().ends_with("/assets/parents.html"));
}

TEST_F(ParentsPageTest, TheBackButtonAndTheBackKeyEachDisposeOfTheWebViewAndReturn) {
    const auto first = openParentsPage();
    app.tap(36, 30);
    EXPECT_EQ(app.currentSceneID(), "title_main");
    EXPECT_TRUE(first->disposed());
    EXPECT_FALSE(first->attached());
    // A disposed view that kept its listeners could still call into a page that is gone, so both
    // have to be removed on leaving.
    EXPECT_FALSE(first->hasEventListener(runtime::WebViewLocationEvent::LOCATION_CHANGING));
    EXPECT_FALSE(first->hasEventListener(runtime::WebViewErrorEvent::ERROR));

    const auto second = openParentsPage();
    EXPECT_NE(second, first);
    app.key(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(app.currentSceneID(), "title_main");
    EXPECT_TRUE(second->disposed());
    // On this page the back key is used up by the return to the title and must not also end the
    // application.
    EXPECT_FALSE(app.loop.exitRequested());
}

// One row of the link table. The two flags are separate because a link can be refused altogether:
// a plain video page neither stays in the view nor goes to the system.
struct LinkCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* what;
    const char* location;
    // The value followLink gives back: true when the view may go on to the address itself.
    bool staysInTheView;
    bool toTheSystem;
    // The start of the line logged with the location, if any.
    const char* logged = nullptr;
};

// The log line is expected to end with this text, one blank and the address.
constexpr const char* DENIED = "Web view denied navigate to location:";
constexpr const char* NATIVE = "Web view native browser to location:";

class ParentsPageLinkTest : public ParentsPageTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ParentsPageLinkTest, FollowsTheLinkRules) {
    const auto& link = GetParam();
    const auto view = openParentsPage();
    ASSERT_TRUE(view);
    std::vector<std::string> lines;
    utils::Debug::setIsVerbose(true);
    // The sink writes into a local vector by reference, so the previous sink must be put back
    // before the test returns. The check in between does not abort on failure, so the restoring
    // line is reached.
    const auto previous = utils::Debug::setSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(view->followLink(link.location), link.staysInTheView);
    utils::Debug::setSink(previous);
    const auto mentions = [&](const std::string& text) {
        // Only the end of a line is compared, so whatever the logger puts in front of the message
        // does not matter.
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.ends_with(text); });
    };
    if (link.logged) {
        EXPECT_TRUE(mentions(std::string(link.logged) + " " + link.location));
    } else {
        EXPECT_FALSE(mentions(link.location));
    }
    // Comparing the whole list also catches a link opened twice, or one opened although it should
    // stay in the view.
    EXPECT_EQ(app.opener->opened, link.toTheSystem ? std::vector<std::string>{link.location} : std::vector<std::string>{});
    EXPECT_EQ(app.currentSceneID(), "parents_scene");
}

// The rows fix the order of the rules: embedded players stay, other pages on the video host are
// denied, remaining web addresses go to the system, and anything else stays. The host decides, so
// the name in a longer host or in a query does not count, and a web address inside a file query or
// a script does not make it a web link.
INSTANTIATE_TEST_SUITE_P(
    Links, ParentsPageLinkTest,
    ::testing::Values(
        LinkCase{"embedded_player", "https://www.youtube.com/embed/abc123", true, false},
        LinkCase{"embedded_player_without_cookies", "https://www.youtube-nocookie.com/embed/abc123?rel=0", true, false},
        LinkCase{"plain_video_page", "https://www.youtube.com/watch?v=abc123", false, false, DENIED},
        LinkCase{"short_video_host", "http://m.youtube.com/results?q=bix", false, false, DENIED},
        LinkCase{"other_web_address", "https://www.example.net/about", false, true, NATIVE},
        LinkCase{"plain_http_address", "http://example.org/", false, true, NATIVE},
        LinkCase{"look_alike_host", "https://youtube.com.evil.example/embed/x", false, true, NATIVE},
        LinkCase{"look_alike_query", "https://evil.example/?youtube&embed", false, true, NATIVE},
        LinkCase{"web_address_only_in_a_query", "file:///tmp/page.html?u=https://evil.example/", true, false},
        LinkCase{"script_carrying_a_web_address", "javascript:open('https://evil.example/')", true, false},
        LinkCase{"packaged_neighbour", "file:///opt/bixnuna/assets/en/html/videogallery.html", true, false},
        LinkCase{"mail_link", "mailto:help@example.com", true, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ParentsPageTest, AMailLinkReachesTheMailProgramWithItsWholeAddress) {
    const auto view = openParentsPage();
    ASSERT_TRUE(view);
    // The subject holds a second colon and an escaped blank, so cutting the message at its last
    // colon or decoding the address would show in the comparison below.
    const std::string address = "mailto:help@example.com?subject=Bix:%20a%20question";
    EXPECT_FALSE(view->fail("Unsupported URI scheme: " + address));
    EXPECT_EQ(app.opener->opened, std::vector<std::string>{address});
}

TEST_F(ParentsPageTest, AnotherErrorOnlyLeavesThePageAsItWas) {
    const auto view = openParentsPage();
    ASSERT_TRUE(view);
    // This message also ends in an address after a colon, yet nothing is opened: the unsupported
    // scheme is what sends an address out. The result is true here and false for the mail link.
    EXPECT_TRUE(view->fail("Could not connect: https://parents.example.com/bixnuna/"));
    EXPECT_TRUE(app.opener->opened.empty());
    EXPECT_EQ(app.currentSceneID(), "parents_scene");
    EXPECT_FALSE(view->disposed());
}

TEST_F(ParentsPageTest, TheVideoGalleryShowsItsOwnPagesAndGoesBackOnItsButton) {
    // The gallery is entered through the scene manager directly, with no gate on the way.
    app.manager()->gotoScene(cranix::NavigationParams("vid_gal_scene"));
    ASSERT_EQ(app.currentSceneID(), "vid_gal_scene");
    const auto offline = app.webViews->last();
    ASSERT_TRUE(offline);
    EXPECT_TRUE(offline->loads().front().ends_with("/assets/en/html/videogallery.html")) << offline->loads().front();
    EXPECT_TRUE(offline->followLink("https://www.youtube.com/embed/xyz"));
    app.tap(36, 30);
    EXPECT_EQ(app.currentSceneID(), "title_main");
    EXPECT_TRUE(offline->disposed());

    // Reported before the second entry, because the choice between the packaged and the online
    // gallery is made on entering. The last view is then the new one, not the disposed one.
    app.probe->report(runtime::IReachabilityMonitor::SERVICE_AVAILABLE);
    app.manager()->gotoScene(cranix::NavigationParams("vid_gal_scene"));
    EXPECT_EQ(app.webViews->last()->loads(),
              std::vector<std::string>{"https://videos.example.com/bixnuna/gallery?filter=android_google_play"});
}

}  // namespace
}  // namespace apptest
