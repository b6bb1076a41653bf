#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cranix/synapta/Config.h"
#include "runtime/core/Signal.h"
#include "runtime/xml/XmlElement.h"

namespace cranix {
class IScene;
class ISceneManager;
class SceneManager;
}  // namespace cranix

namespace runtime {
class IReachabilityMonitor;
class ISystemOpener;
class IWebViewFactory;
}  // namespace runtime

namespace app {

class BixNunaGameModel;
class PlayerModel;

// The application's configuration: the web links and adult-gate data of the
// hub configuration (checked when read), the reachability of the parents'
// page, silence while the application is inactive, the games' configurations
// turned into scenes of the root scene manager on first entry, the game
// models, the player model and the prefix of the game entered last.
//
// Held by std::shared_ptr (its game scenes are built with it). It hears the
// application's activation through the two signals of its Services, for
// instance MainLoop::activated and MainLoop::deactivated; they must outlive
// it, or destroy() must be called before they go.
class BixNunaConfig : public cranix::Config, public std::enable_shared_from_this<BixNunaConfig> {
public:
    static constexpr int64_t REACHABILITY_INTERVAL_MS = 30000;

    // A game configuration's text by path, or nothing for an unknown path.
    using GameConfigurationSource = std::function<std::optional<std::string>(const std::string& path)>;

    // What the configuration connects to; every member may be left empty.
    struct Services {
        // The probe of the parents' page; empty: the libcurl monitor.
        std::shared_ptr<runtime::IReachabilityMonitor> reachability;
        // The web views of the parents' page and the video gallery; empty:
        // fakes that show nothing.
        std::shared_ptr<runtime::IWebViewFactory> webViews;
        // Where links leave the application; empty: one that only records.
        std::shared_ptr<runtime::ISystemOpener> opener;
        // The application was brought back / sent to the background.
        runtime::Signal<>* applicationActivated = nullptr;
        runtime::Signal<>* applicationDeactivated = nullptr;
        // Empty: the six game configurations compiled into the application.
        GameConfigurationSource gameConfigurations;
    };

    // Reads the web links and the adult-gate data from Config::CONFIG_XML;
    // throws when the gate data is faulty, naming the question.
    BixNunaConfig(const runtime::Rectangle& applicationRect, std::shared_ptr<runtime::Stage> applicationStage);
    BixNunaConfig(const runtime::Rectangle& applicationRect, std::shared_ptr<runtime::Stage> applicationStage,
                  Services services);
    ~BixNunaConfig() override;

    // Prefix ("BG", "FG", "FS", "MG", "TT", "TR") of the game entered last.
    std::string uniqueGamePrefix;
    std::string parentsPageURL;
    std::string vidGalleryURL;
    std::string moreBixNunaURL;
    // The `parentGate` elements of the hub configuration.
    std::vector<runtime::XmlElement> parentsGateData;
    std::shared_ptr<runtime::IWebViewFactory> webViewFactory;
    std::shared_ptr<runtime::ISystemOpener> systemOpener;
    // Sent with the state on every reachability report.
    std::shared_ptr<runtime::Signal<bool>> internetConnectionStatusUpdatedSignal;
    // Sent with the prefix on every game entry, before the entry scene is
    // shown; the frame overlay listens and shows that game's frame.
    std::shared_ptr<runtime::Signal<std::string>> frameViewUpdateSignal;

    // The last reported reachability state; false until the first report.
    bool getConnectedToInternet() const { return currentlyConnectedToInternet; }
    // Online only for "Service.available"; sends the notifier either way.
    void updateInternetConnectionStatus(const std::string& statusCode);

    // The manager games are loaded into, the root scene's own. Held weakly:
    // the root scene owns it.
    std::shared_ptr<cranix::ISceneManager> rootSceneManager() const { return rootSceneManager_.lock(); }
    void setRootSceneManager(const std::shared_ptr<cranix::ISceneManager>& manager) { rootSceneManager_ = manager; }

    // Every `navigation` child of the first `localUI` element goes into the
    // global navigation table under its signal, in document order; the
    // application's root scene calls it before any other scene is built.
    // Throws when the configuration has no `localUI` element.
    void registerLocalUINavigation();

    // Enters the game of the configuration at `path`: the first time its
    // scenes are built and registered with the root scene manager, every
    // time its prefix becomes current, the frame notifier is sent and the
    // manager goes at once to the game's entry scene. Errors name the file
    // and the scene element; a failure leaves everything as it was.
    void initGameSpecificXML(const std::string& path);
    // A fresh document of the game configuration at `path` (its root
    // element); throws for a path that is no game configuration.
    runtime::XmlElement initGameXML(const std::string& path) const;

    const std::shared_ptr<PlayerModel>& playerModel() const { return playerModel_; }
    // A second model under the same id replaces the first.
    void registerGameModel(std::string_view gameID, std::shared_ptr<BixNunaGameModel> model);
    // The model under the id, or null.
    std::shared_ptr<BixNunaGameModel> getGameModel(std::string_view gameID) const;

    // The base clean-up, then the probe stops and is dropped, the
    // reachability notifier is emptied and dropped and the activation
    // listeners are removed.
    void destroy() override;

protected:
    std::weak_ptr<cranix::ISceneManager> rootSceneManager_;
    std::shared_ptr<PlayerModel> playerModel_;
    std::shared_ptr<runtime::IReachabilityMonitor> urlMonitor;
    bool currentlyConnectedToInternet = false;
    std::map<std::string, runtime::XmlElement, std::less<>> configXMLByRef;
    std::map<std::string, std::shared_ptr<BixNunaGameModel>, std::less<>> gameModelsBySceneRef;

private:
    void readWebLinks();
    void startReachabilityProbe(std::shared_ptr<runtime::IReachabilityMonitor> monitor);
    void stopReachabilityProbe();
    void listenToApplication(const Services& services);
    void stopListeningToApplication();
    void handleDeactivate();
    void handleActivate();
    cranix::SceneManager& requireRootSceneManager() const;
    runtime::XmlElement loadGame(const std::string& path);
    std::vector<std::shared_ptr<cranix::IScene>> buildGameScenes(const runtime::XmlElement& gameRoot);

    GameConfigurationSource gameConfigurations_;
    runtime::Signal<>* applicationActivated_ = nullptr;
    runtime::Signal<>* applicationDeactivated_ = nullptr;
};

}  // namespace app
