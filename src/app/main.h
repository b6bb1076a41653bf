#pragma once

#include <memory>
#include <string_view>

#include "app/model/ConfigurationFiles.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"
#include "cranix/synapta/SynaptaApplication.h"
#include "runtime/core/Signal.h"

namespace runtime {
class Event;
class IReachabilityMonitor;
class IScreen;
class ISystemOpener;
class IWebViewFactory;
class MainLoop;
}  // namespace runtime

namespace app {

class IFullScreenHelper;

// The application: the hub configuration's scene tree on a 720 by 440
// logical stage, scaled and centred on the screen in a base container with
// the decorative frame above the root scene's view.
//
// Made once per run and added to the stage; the start-up runs when it
// arrives there. Logging is off from the constructor on.
class main : public cranix::SynaptaApplication {
public:
    static constexpr double WIDTH = 720;
    static constexpr double HEIGHT = 440;

    static constexpr std::string_view HUB_CONFIG = ConfigurationFiles::HUB_CONFIG;
    static constexpr std::string_view BUNGEE_VINE_CONFIG = ConfigurationFiles::BUNGEE_VINE_CONFIG;
    static constexpr std::string_view FLOWER_GRABBER_CONFIG = ConfigurationFiles::FLOWER_GRABBER_CONFIG;
    static constexpr std::string_view FLYING_SQUIRREL_CONFIG = ConfigurationFiles::FLYING_SQUIRREL_CONFIG;
    static constexpr std::string_view MUSICAL_GARDEN_CONFIG = ConfigurationFiles::MUSICAL_GARDEN_CONFIG;
    static constexpr std::string_view TEATIME_TABLE_CONFIG = ConfigurationFiles::TEATIME_TABLE_CONFIG;
    static constexpr std::string_view TROLLEY_RUN_CONFIG = ConfigurationFiles::TROLLEY_RUN_CONFIG;

    // The scale of the logical stage on the screen; touch positions on the
    // stage divided by it are logical points.
    static inline double scaleFactor = 1;

    // What the application runs on.
    struct Environment {
        // Measured once, when the application reaches the stage.
        const runtime::IScreen* screen = nullptr;
        // Application activation, key notification and exit; may be null.
        runtime::MainLoop* loop = nullptr;
        // The probe of the parents' page; empty: the libcurl monitor.
        std::shared_ptr<runtime::IReachabilityMonitor> reachability;
        // The web views and the system opener; empty: fakes.
        std::shared_ptr<runtime::IWebViewFactory> webViews;
        std::shared_ptr<runtime::ISystemOpener> opener;
    };

    explicit main(Environment environment);
    ~main() override;

    const std::shared_ptr<runtime::Sprite>& container() const { return baseContainer; }
    const std::shared_ptr<cranix::SynaptaRootScene>& root() const { return rootScene; }

protected:
    std::shared_ptr<cranix::Config> factoryConfig() override;
    void resetProcessState() override;
    void activateSceneViewDefinitions() override;
    void handleCommonLoadComplete() override;

    void stageInit(runtime::Event& event);
    void postStageInit();
    void initFrame(runtime::DisplayObjectContainer& container);
    void resize();

    std::shared_ptr<runtime::Sprite> baseContainer;
    std::unique_ptr<IFullScreenHelper> fullScreenHelper;
    bool favourWidth = true;

private:
    Environment environment_;
    runtime::ListenerKey addedToStage_;
    cranix::ApplicationKeyNotifier::Link keys_;
};

}  // namespace app
