/*
 * Exercises the hub's configuration object through its public face: what it reads from its
 * document, how it follows reachability reports and application activity, and how it enters a
 * game. The object lives in the fixture's `bix`, while `probe` and `loop` let a test send reports
 * and activity changes by hand. Tests that enter a game successfully call startHub() first,
 * because entry needs the root's scene manager. An entry registers the game's scenes on the first
 * visit, switches uniqueGamePrefix, and sends the prefix through frameViewUpdateSignal before it
 * jumps to the entry scene, if there is one.
 */
#include "app/model/BixNunaConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/BixNunaConfigFixture.h"
#include "app/model/BixNunaGameDefinitions.h"
#include "app/model/BixNunaGameModel.h"
#include "app/model/ConfigurationFiles.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/core/Trace.h"

namespace apptest {
namespace {

using Lines = std::vector<std::string>;
using runtime::IReachabilityMonitor;
using SM = utils::SoundManager;

// Adds nothing to the fixture; it only gives the tests here a suite name of their own.
class BixNunaConfigTest : public BixNunaConfigFixture {};

// The trace lines of the game loader from line `from` on, in order.
Lines loaderLines(const runtime::TraceCapture& trace, size_t from = 0) {
    // A `from` at or past the end gives an empty list. Trace lines of other kinds are dropped, so
    // unrelated output cannot upset the exact comparisons made with the result.
    Lines lines;
    for (size_t i = from; i < trace.lines().size(); ++i) {
        const auto& line = trace.lines()[i];
        if (line.starts_with("registering scene: ") || line.starts_with("set current game")) lines.push_back(line);
    }
    return lines;
}

TEST_F(BixNunaConfigTest, ReadsTheWebLinksAndProbesTheParentsPageEvery30Seconds) {
    bix = makeConfig();
    EXPECT_EQ(bix->parentsPageURL, "https://parents.example.com/page");
    EXPECT_EQ(bix->vidGalleryURL, "https://videos.example.com/gallery");
    EXPECT_EQ(bix->moreBixNunaURL, "") << "a missing link is empty";
    ASSERT_EQ(bix->parentsGateData.size(), 1u);
    EXPECT_EQ(bix->parentsGateData[0].attribute("text"), "Hello! Are you an adult?");
    EXPECT_TRUE(probe->running());
    EXPECT_EQ(probe->url(), bix->parentsPageURL);
    EXPECT_EQ(probe->intervalMs(), 30000);
    // The probe is running but has reported nothing yet, and until a report arrives the state
    // counts as offline.
    EXPECT_FALSE(bix->getConnectedToInternet());
}

// Six reports must give six announcements, the second of two equal ones included, so a listener
// may not take an announcement as a sign of change. Only the SERVICE_AVAILABLE code means online:
// the empty code and the text "service.available" both leave the state offline.
TEST_F(BixNunaConfigTest, EveryReportSetsTheStateAndIsAnnouncedEvenWhenUnchanged) {
    bix = makeConfig();
    std::vector<bool> heard;
    bix->internetConnectionStatusUpdatedSignal->add([&](bool online) { heard.push_back(online); });
    const std::vector<std::pair<std::string, bool>> reports = {
        {IReachabilityMonitor::SERVICE_AVAILABLE, true},   {IReachabilityMonitor::SERVICE_AVAILABLE, true},
        {"", false},                                       {IReachabilityMonitor::SERVICE_AVAILABLE, true},
        {IReachabilityMonitor::SERVICE_UNAVAILABLE, false}, {"service.available", false},
    };
    std::vector<bool> expected;
    for (const auto& [code, online] : reports) {
        probe->report(code);
        EXPECT_EQ(bix->getConnectedToInternet(), online) << '"' << code << '"';
        expected.push_back(online);
    }
    EXPECT_EQ(heard, expected);
}

TEST_F(BixNunaConfigTest, SilencesTheMixWhileTheApplicationIsInactive) {
    bix = makeConfig();
    // A volume of 0.5 lets the last check tell a restored volume from one left at 0 or reset to
    // full.
    SM::setVolume(0.5);
    loop.deactivated.dispatch();
    EXPECT_TRUE(SM::isMuted());
    EXPECT_DOUBLE_EQ(SM::volume(), 0);
    loop.activated.dispatch();
    EXPECT_FALSE(SM::isMuted());
    EXPECT_DOUBLE_EQ(SM::volume(), 0.5);
}

// The listener counts show that destroy() lets go of the probe and of both application signals.
// The report sent afterwards shows that a late one no longer changes the state.
TEST_F(BixNunaConfigTest, DestroyStopsTheProbeAndNoLongerHearsTheApplication) {
    bix = makeConfig();
    bix->destroy();
    EXPECT_FALSE(probe->running());
    EXPECT_EQ(probe->statusSignal().numListeners(), 0u);
    EXPECT_EQ(bix->internetConnectionStatusUpdatedSignal, nullptr);
    EXPECT_EQ(loop.deactivated.numListeners(), 0u);
    EXPECT_EQ(loop.activated.numListeners(), 0u);
    probe->report(IReachabilityMonitor::SERVICE_AVAILABLE);
    EXPECT_FALSE(bix->getConnectedToInternet());
}

TEST_F(BixNunaConfigTest, TheShippedHubFillsTheGlobalTableFromLocalUI) {
    // Uses the hub document that ships with the application in place of the fixture's default one,
    // so a change to the shipped navigation entries shows up here.
    bix = makeConfig(std::string(*app::ConfigurationFiles::text(app::ConfigurationFiles::HUB_CONFIG)));
    bix->registerLocalUINavigation();
    struct Row {
        const char* signal;
        const char* target;
        const char* modal;
        const char* transition;
    };
    // An attribute that a node lacks reads as an empty string, which is how the row for "home"
    // states that its scene is not modal. The count after the loop rules out a fifth entry that no
    // row would catch.
    for (const Row& row : {Row{"pause", "pause_scene", "true", "fade_in"},
                           Row{"settings", "settings_scene", "true", "fade_in"},
                           Row{"help", "help_scene", "true", "fade_in"}, Row{"home", "hub_scene", "", "fade_in"}}) {
        const auto node = bix->navigationTable->getNavigationNode(row.signal);
        EXPECT_EQ(node.attribute("id"), row.target) << row.signal;
        EXPECT_EQ(node.attribute("modal"), row.modal) << row.signal;
        EXPECT_EQ(node.attribute("transition"), row.transition) << row.signal;
    }
    EXPECT_EQ(bix->navigationTable->getNavigationKeys().size(), 4u);
}

TEST_F(BixNunaConfigTest, WithoutLocalUITheGlobalTableCannotBeFilled) {
    // This document has a parent gate but no local UI, so building the object succeeds and only
    // the later registration throws.
    bix = makeConfig(R"(<config><parentGate><question q="2 x 3" answerCorrect="6" answerIncorrect="1,2,3,4,5"/>
                        </parentGate></config>)");
    EXPECT_THROW(bix->registerLocalUINavigation(), std::runtime_error);
}

TEST_F(BixNunaConfigTest, TheFirstEntryRegistersTheGameScenesOnceInDocumentOrderAndShowsItsEntryScene) {
    startHub();
    std::vector<std::string> frames;
    std::vector<std::string> shownWhenFramed;
    // Besides the prefix, the listener notes which scene is showing at the moment of the signal.
    // That is what lets the test check the order of frame change and jump.
    bix->frameViewUpdateSignal->add([&](const std::string& prefix) {
        frames.push_back(prefix);
        shownWhenFramed.push_back(current());
    });
    // The capture has to exist before the game is entered, since the lines compared below are
    // written during that call.
    runtime::TraceCapture trace;
    bix->initGameSpecificXML("config/config_xg.xml");

    EXPECT_EQ(loaderLines(trace), (Lines{"registering scene: XG_start_scene", "registering scene: XG_titles_scene",
                                         "registering scene: XG_game_scene", "set current game XG"}));
    const auto& scenes = root->sceneManager()->getScenes();
    // Four is the hub plus the three scenes of the game. The game's own root element, XG_root, is
    // not counted as a scene.
    EXPECT_EQ(scenes.size(), 4u);
    for (const char* id : {"hub_scene", "XG_start_scene", "XG_titles_scene", "XG_game_scene"}) {
        EXPECT_TRUE(scenes.contains(id)) << id;
    }
    const auto start = scene("XG_start_scene");
    EXPECT_NE(start->transitionTable, root->transitionTable) << "registered beside the hub, not through the root";
    EXPECT_EQ(bix->uniqueGamePrefix, "XG");
    EXPECT_EQ(frames, (Lines{"XG"}));
    EXPECT_EQ(shownWhenFramed, (Lines{"hub_scene"})) << "the frame changes before the jump";
    EXPECT_EQ(current(), "XG_start_scene");
    EXPECT_TRUE(start->isInteractable());
    EXPECT_TRUE(start->updateEnabled());
    const auto firstView = viewOf("XG_start_scene");
    ASSERT_TRUE(firstView);
    EXPECT_EQ(firstView->sceneSkinID, "XGStartSceneSkin");

    // Back to the hub and in again: nothing is built or registered, a new view is shown.
    root->sceneManager()->gotoScene(cranix::NavigationParams("hub_scene"));
    // Marks where the trace stands after the first entry. Only lines from here on belong to the
    // second one, so a repeated registration would appear as an extra line before "set current
    // game XG".
    const size_t seen = trace.lines().size();
    bix->initGameSpecificXML("config/config_xg.xml");
    EXPECT_EQ(loaderLines(trace, seen), (Lines{"set current game XG"}));
    EXPECT_EQ(scenes.size(), 4u);
    // The scene object outlives the visit and is found again, whereas the view is built anew for
    // each showing.
    EXPECT_EQ(scene("XG_start_scene"), start);
    EXPECT_EQ(current(), "XG_start_scene");
    EXPECT_NE(viewOf("XG_start_scene"), firstView);
    EXPECT_EQ(frames, (Lines{"XG", "XG"}));
}

// Leaving a game does not clear the prefix. Code that runs on the hub must not read a filled
// prefix as a sign that a game is showing.
TEST_F(BixNunaConfigTest, ThePrefixIsTheGameEnteredLastAndStaysOnTheHub) {
    startHub();
    bix->initGameSpecificXML("config/config_xg.xml");
    bix->initGameSpecificXML("config/config_yg.xml");
    EXPECT_EQ(bix->uniqueGamePrefix, "YG");
    EXPECT_EQ(current(), "YG_start_scene");
    root->sceneManager()->gotoScene(cranix::NavigationParams("hub_scene"));
    EXPECT_EQ(bix->uniqueGamePrefix, "YG");
}

// Prefix and frame do not depend on a jump: without an entry scene both still switch, and the hub
// stays the current scene.
TEST_F(BixNunaConfigTest, AGameWithoutEntrySceneSwitchesPrefixAndFrameButStaysPut) {
    startHub();
    std::vector<std::string> frames;
    bix->frameViewUpdateSignal->add([&](const std::string& prefix) { frames.push_back(prefix); });
    bix->initGameSpecificXML("config/config_no_entry.xml");
    EXPECT_EQ(bix->uniqueGamePrefix, "NE");
    EXPECT_EQ(frames, (Lines{"NE"}));
    EXPECT_EQ(current(), "hub_scene");
}

TEST_F(BixNunaConfigTest, AFailedEntryNamesTheFileAndElementAndChangesNothing) {
    startHub();
    // One good entry comes first, so that there is a state worth keeping: prefix "XG" and four
    // registered scenes. An empty starting state could not show that a failed entry leaves things
    // as they were.
    bix->initGameSpecificXML("config/config_xg.xml");
    root->sceneManager()->gotoScene(cranix::NavigationParams("hub_scene"));
    // Counting starts after the good entry, so the expected 0 means that no failed entry announced
    // a frame.
    int frames = 0;
    bix->frameViewUpdateSignal->add([&](const std::string&) { ++frames; });
    // Every part listed in `inMessage` must occur somewhere in the error text; the rest of the
    // message is left open.
    struct Case {
        const char* path;
        std::vector<const char*> inMessage;
    };
    const std::vector<Case> cases = {
        {"config/config_unknown.xml", {"no game configuration under the path: config/config_unknown.xml"}},
        {"config/config_bad_class.xml",
         {"config/config_bad_class.xml:4: scene element 2 (sceneID \"ZG_bad_scene\"): ", "no.such.SceneClass"}},
        {"config/config_bad_attribute.xml",
         {"config/config_bad_attribute.xml:3: scene element 1 (sceneID \"ZA_start_scene\"): ", "noSuchProperty"}},
        {"config/config_bad_entry.xml",
         {"config/config_bad_entry.xml: entrySceneID \"ZE_missing_scene\" of the scene element \"ZE_root\" names no scene"}},
        {"config/config_not_xml.xml", {"config/config_not_xml.xml: "}},
        {"config/config_no_scene.xml", {"config/config_no_scene.xml: the configuration holds no scene element"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each path is tried twice, because a failed first attempt must not leave anything behind
        // that lets the second one pass or fail with another message.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                bix->initGameSpecificXML(c.path);
                // Reached only if the call returns normally. The failure is recorded and the loop
                // goes on, so the state checks below still run.
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& error) {
                for (const char* part : c.inMessage) EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
            }
        }
        // In config_bad_class.xml the second scene element is the faulty one. A count still at
        // four therefore also shows that the good element before it was not left registered.
        EXPECT_EQ(root->sceneManager()->getScenes().size(), 4u);
        EXPECT_EQ(bix->uniqueGamePrefix, "XG");
        EXPECT_EQ(current(), "hub_scene");
        EXPECT_EQ(frames, 0);
    }
}

TEST_F(BixNunaConfigTest, EnteringAGameNeedsTheRootSceneManager) {
    // makeConfig() alone provides no root scene manager. The entry must fail before it touches the
    // prefix, which is still empty afterwards.
    bix = makeConfig();
    EXPECT_THROW(bix->initGameSpecificXML("config/config_xg.xml"), std::runtime_error);
    EXPECT_EQ(bix->uniqueGamePrefix, "");
}

TEST_F(BixNunaConfigTest, InitGameXMLParsesAFreshDocumentEachTime) {
    bix = makeConfig();
    const auto first = bix->initGameXML("config/config_xg.xml");
    const auto second = bix->initGameXML("config/config_xg.xml");
    EXPECT_EQ(first.child("scene").attribute("sceneID"), "XG_root");
    // Two calls give two separate trees, so what one caller does to its document does not reach
    // the next.
    EXPECT_FALSE(first.isSameNode(second));
}

TEST_F(BixNunaConfigTest, TheCompiledInSourceServesGameConfigurationsOnly) {
    // The fixture's makeConfig() is bypassed here, so the global document is set by hand.
    cranix::Config::CONFIG_XML = runtime::XmlElement::parse(HUB);
    // Only the reachability service is filled in. With no source of configurations given, the
    // object falls back on the texts compiled into the program.
    app::BixNunaConfig::Services services;
    services.reachability = probe;
    bix = std::make_shared<app::BixNunaConfig>(runtime::Rectangle{0, 0, 720, 440}, stage, services);
    // The hub's own text is compiled in too, yet it is refused because it is no game
    // configuration. The XG path fails for another reason: it is a test document that the
    // compiled-in set does not hold.
    EXPECT_THROW(bix->initGameXML(std::string(app::ConfigurationFiles::HUB_CONFIG)), std::runtime_error);
    EXPECT_THROW(bix->initGameXML("config/config_xg.xml"), std::runtime_error);
}

TEST_F(BixNunaConfigTest, GameModelsAreKeptByIdAndALaterOneReplacesTheFirst) {
    bix = makeConfig();
    using Games = app::BixNunaGameDefinitions;
    // An id without a model gives null rather than an error, so callers have to check the result.
    EXPECT_EQ(bix->getGameModel(Games::GAME_BUNGEE_VINE), nullptr);
    const auto first = std::make_shared<app::BixNunaGameModel>();
    const auto second = std::make_shared<app::BixNunaGameModel>();
    bix->registerGameModel(Games::GAME_BUNGEE_VINE, first);
    // The constant and the literal are the same key; the test uses them interchangeably for
    // storing and looking up.
    EXPECT_EQ(bix->getGameModel("GAME_BUNGEE_VINE"), first);
    bix->registerGameModel("GAME_BUNGEE_VINE", second);
    EXPECT_EQ(bix->getGameModel("GAME_BUNGEE_VINE"), second);
    EXPECT_EQ(bix->getGameModel("GAME_FLOWER_GRAB"), nullptr);
}

}  // namespace
}  // namespace apptest
