/*
 * Turns the hub configuration into live application state and loads games on demand. The
 * constructor sets up the signals and services, reads the links, and then starts the reachability
 * probe and the activation listeners. Entering a game runs from initGameSpecificXML through
 * loadGame, which parses the file, builds its scenes, checks the entry scene and registers them,
 * or takes the cached document. A root scene manager must be set before the first entry. The
 * destructor and destroy() both undo the subscriptions.
 */
#include "app/model/BixNunaConfig.h"

#include <algorithm>
#include <stdexcept>

#include "app/model/BixNunaGameModel.h"
#include "app/model/ConfigurationFiles.h"
#include "app/model/ParentGateQuestion.h"
#include "app/model/PlayerModel.h"
#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/IScene.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/scene/SceneManager.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/web/IReachabilityMonitor.h"
#include "runtime/web/FakeWebView.h"
#include "runtime/web/RecordingSystemOpener.h"
#include "runtime/xml/XmlParseError.h"
#include "utils/log/Debug.h"
#include "utils/sound/SoundManager.h"

namespace app {

using utils::Debug;

namespace {

// The default source of game texts. A path that isGameConfig rejects yields nothing even if a text
// exists under it, so other configurations cannot be entered as games.
std::optional<std::string> compiledGameConfiguration(const std::string& path) {
    if (!ConfigurationFiles::isGameConfig(path)) return std::nullopt;
    const auto text = ConfigurationFiles::text(path);
    if (!text) return std::nullopt;
    return std::string(*text);
}

std::string describeScene(const runtime::XmlElement& node, size_t number) {
    return node.location() + ": scene element " + std::to_string(number) + " (sceneID \"" + node.attribute("sceneID") +
           "\")";
}

void destroyAll(const std::vector<std::shared_ptr<cranix::IScene>>& scenes) {
    for (const auto& scene : scenes) scene->destroy();
}

// True when the game root names no entry scene, or one that is among the
// game's scenes or registered already.
bool entrySceneKnown(const runtime::XmlElement& gameRoot, const std::vector<std::shared_ptr<cranix::IScene>>& scenes,
                     const cranix::SceneManager& manager) {
    const auto entry = gameRoot.attribute("entrySceneID");
    // Scenes registered earlier count too, so a game may start in a scene that its own file does
    // not define.
    if (entry.empty() || manager.getScenes().contains(entry)) return true;
    return std::any_of(scenes.begin(), scenes.end(), [&](const auto& scene) { return scene->sceneID() == entry; });
}

}  // namespace

BixNunaConfig::BixNunaConfig(const runtime::Rectangle& applicationRect, std::shared_ptr<runtime::Stage> applicationStage)
    : BixNunaConfig(applicationRect, std::move(applicationStage), Services{}) {}

BixNunaConfig::BixNunaConfig(const runtime::Rectangle& applicationRect, std::shared_ptr<runtime::Stage> applicationStage,
                             Services services)
    : Config(applicationRect, std::move(applicationStage)),
      playerModel_(std::make_shared<PlayerModel>()),
      gameConfigurations_(services.gameConfigurations ? std::move(services.gameConfigurations)
                                                      : GameConfigurationSource(compiledGameConfiguration)) {
    // Both signals are created before the probe starts, so a report finds the connection signal in
    // place.
    internetConnectionStatusUpdatedSignal = std::make_shared<runtime::Signal<bool>>();
    frameViewUpdateSignal = std::make_shared<runtime::Signal<std::string>>();
    webViewFactory = services.webViews ? std::move(services.webViews) : std::make_shared<runtime::FakeWebViewFactory>();
    systemOpener = services.opener ? std::move(services.opener) : std::make_shared<runtime::RecordingSystemOpener>();
    // Must come before the probe, which is started with parentsPageURL.
    readWebLinks();
    startReachabilityProbe(std::move(services.reachability));
    // The services' shared pointers have been moved out by now; only the two plain signal
    // pointers, which those moves do not touch, are read here.
    listenToApplication(services);
}

// The activation signals and the monitor were given this object's plain address, so it has to be
// taken off them before the object goes. After destroy() both calls find nothing left to do.
BixNunaConfig::~BixNunaConfig() {
    stopListeningToApplication();
    stopReachabilityProbe();
}

void BixNunaConfig::readWebLinks() {
    const auto document = configData();
    parentsPageURL = document.child("parentsPageURL").attribute("url");
    vidGalleryURL = document.child("vidGalleryURL").attribute("url");
    moreBixNunaURL = document.child("moreBixNunaURL").attribute("url");
    parentsGateData = document.children("parentGate");
    try {
        ParentGateQuestion::validate(parentsGateData);
    } catch (const std::runtime_error& error) {
        // Puts the file in front of the validator's message, which is then thrown on as the same
        // error type.
        throw std::runtime_error(std::string(ConfigurationFiles::HUB_CONFIG) + ": " + error.what());
    }
}

void BixNunaConfig::startReachabilityProbe(std::shared_ptr<runtime::IReachabilityMonitor> monitor) {
    urlMonitor = monitor ? std::move(monitor) : runtime::makeReachabilityMonitor();
    // Subscribed before start(), so that the first report cannot be missed.
    urlMonitor->statusSignal().add(this, &BixNunaConfig::updateInternetConnectionStatus);
    urlMonitor->start(parentsPageURL, REACHABILITY_INTERVAL_MS);
}

void BixNunaConfig::stopReachabilityProbe() {
    // The monitor is dropped at the end, which makes a second call return here.
    if (!urlMonitor) return;
    urlMonitor->stop();
    urlMonitor->statusSignal().remove(this, &BixNunaConfig::updateInternetConnectionStatus);
    urlMonitor.reset();
}

void BixNunaConfig::listenToApplication(const Services& services) {
    applicationActivated_ = services.applicationActivated;
    applicationDeactivated_ = services.applicationDeactivated;
    if (applicationDeactivated_) applicationDeactivated_->add(this, &BixNunaConfig::handleDeactivate);
    if (applicationActivated_) applicationActivated_->add(this, &BixNunaConfig::handleActivate);
}

void BixNunaConfig::stopListeningToApplication() {
    if (applicationDeactivated_) applicationDeactivated_->remove(this, &BixNunaConfig::handleDeactivate);
    if (applicationActivated_) applicationActivated_->remove(this, &BixNunaConfig::handleActivate);
    // Clearing the pointers makes a repeated call harmless, as when the destructor follows
    // destroy().
    applicationActivated_ = applicationDeactivated_ = nullptr;
}

// Silences the whole mix; the sounds run on.
void BixNunaConfig::handleDeactivate() { utils::SoundManager::mute(); }

void BixNunaConfig::handleActivate() { utils::SoundManager::unmute(); }

void BixNunaConfig::updateInternetConnectionStatus(const std::string& statusCode) {
    currentlyConnectedToInternet = statusCode == runtime::IReachabilityMonitor::SERVICE_AVAILABLE;
    // The signal is null once destroy() has dropped it; the state is still stored then.
    if (internetConnectionStatusUpdatedSignal) internetConnectionStatusUpdatedSignal->dispatch(currentlyConnectedToInternet);
}

void BixNunaConfig::registerLocalUINavigation() {
    const auto localUI = configData().child("localUI");
    // Only a missing element is an error; a localUI element without navigation children registers
    // nothing.
    if (localUI.isNull()) throw std::runtime_error("the configuration holds no localUI element");
    for (const auto& navigation : localUI.children("navigation")) {
        navigationTable->registerNavigation(navigation.attribute("signal"), navigation);
    }
}

runtime::XmlElement BixNunaConfig::initGameXML(const std::string& path) const {
    const auto text = gameConfigurations_(path);
    // The source returns nothing for an unknown path, which is reported apart from a text that
    // fails to parse.
    if (!text) throw std::runtime_error("no game configuration under the path: " + path);
    try {
        return runtime::XmlElement::parse(*text, path);
    } catch (const runtime::XmlParseError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

void BixNunaConfig::initGameSpecificXML(const std::string& path) {
    // Asked for first, so a missing manager throws before a file is read or the prefix changes.
    auto& manager = requireRootSceneManager();
    // Everything that can fail in loading happens before uniqueGamePrefix is assigned, so after a
    // failed load the previous game's prefix and frame remain.
    const auto gameRoot = loadGame(path);
    const auto entrySceneID = gameRoot.attribute("entrySceneID");
    uniqueGamePrefix = gameRoot.attribute("uniqueGamePrefix");
    Debug::trace("set current game", uniqueGamePrefix);
    frameViewUpdateSignal->dispatch(uniqueGamePrefix);
    // Without an entry scene the prefix and the frame still change, but the manager stays on its
    // current scene.
    if (!entrySceneID.empty()) {
        manager.gotoScene(cranix::NavigationParams(entrySceneID, cranix::BasicTransitionEffector2D::SNAP(), true, false));
    }
}

// The game's root scene element. The first time, each of its child scenes is
// built and, once all of them are, registered with the root scene manager
// (not through the root scene: they keep a transition table of their own).
runtime::XmlElement BixNunaConfig::loadGame(const std::string& path) {
    // A path found here had its scenes registered on an earlier entry, so building them again
    // would register them twice.
    if (const auto cached = configXMLByRef.find(path); cached != configXMLByRef.end()) {
        return cached->second.child("scene");
    }
    const auto document = initGameXML(path);
    const auto gameRoot = document.child("scene");
    if (gameRoot.isNull()) throw std::runtime_error(path + ": the configuration holds no scene element");

    const auto scenes = buildGameScenes(gameRoot);
    auto& manager = requireRootSceneManager();
    // Checked while the new scenes are still unregistered, so a bad entry name can be answered by
    // destroying them without touching the manager.
    if (!entrySceneKnown(gameRoot, scenes, manager)) {
        destroyAll(scenes);
        throw std::runtime_error(path + ": entrySceneID \"" + gameRoot.attribute("entrySceneID") +
                                 "\" of the scene element \"" + gameRoot.attribute("sceneID") + "\" names no scene");
    }
    for (const auto& scene : scenes) manager.registerObject(scene);
    // Cached last: a load that throws earlier leaves no entry, and the next attempt starts from
    // the file again.
    configXMLByRef.emplace(path, document);
    return gameRoot;
}

// Every child scene of the game root, in document order; on a failure the
// scenes built so far are destroyed and the error names the file and element.
std::vector<std::shared_ptr<cranix::IScene>> BixNunaConfig::buildGameScenes(const runtime::XmlElement& gameRoot) {
    std::vector<std::shared_ptr<cranix::IScene>> scenes;
    for (const auto& node : gameRoot.children("scene")) {
        Debug::trace("registering scene: " + node.attribute("sceneID"));
        try {
            // Each scene is built with a shared pointer to this configuration, so the
            // configuration must already be owned by a std::shared_ptr.
            scenes.push_back(cranix::SynaptaSceneFactory::fromXML(node, shared_from_this()));
        } catch (const std::exception& error) {
            destroyAll(scenes);
            // destroyAll leaves the vector's size alone, so the number still counts the scenes
            // built. If two succeeded and the next fails, the message says "scene element 3".
            throw std::runtime_error(describeScene(node, scenes.size() + 1) + ": " + error.what());
        }
    }
    return scenes;
}

// Throws when no manager was set, when the weakly held one is gone, or when it is not a
// SceneManager, the type whose registration and scene changes are used here. The reference does
// not keep the manager alive, so use it at once and do not store it.
cranix::SceneManager& BixNunaConfig::requireRootSceneManager() const {
    const auto manager = std::dynamic_pointer_cast<cranix::SceneManager>(rootSceneManager());
    if (!manager) throw std::runtime_error("no root scene manager to load a game into");
    return *manager;
}

void BixNunaConfig::registerGameModel(std::string_view gameID, std::shared_ptr<BixNunaGameModel> model) {
    gameModelsBySceneRef.insert_or_assign(std::string(gameID), std::move(model));
}

std::shared_ptr<BixNunaGameModel> BixNunaConfig::getGameModel(std::string_view gameID) const {
    // The map's transparent comparison lets the string_view be looked up without making a
    // std::string.
    const auto found = gameModelsBySceneRef.find(gameID);
    return found == gameModelsBySceneRef.end() ? nullptr : found->second;
}

void BixNunaConfig::destroy() {
    Config::destroy();
    // The probe stops before the connection signal is emptied and dropped, so its listeners are
    // not called by a late report. frameViewUpdateSignal, the game models and the cached documents
    // are not cleared here.
    stopReachabilityProbe();
    if (internetConnectionStatusUpdatedSignal) internetConnectionStatusUpdatedSignal->removeAll();
    internetConnectionStatusUpdatedSignal.reset();
    stopListeningToApplication();
}

}  // namespace app
