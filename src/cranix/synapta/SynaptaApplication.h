#pragma once

#include <memory>

#include "runtime/display/Sprite.h"

namespace cranix {

class Config;
class SynaptaRootScene;

// The top of the application's display tree. init() turns the configuration
// (Config::CONFIG_XML) into a running tree of scenes and shows the root
// scene, with a placeholder on screen while it works. The application class
// extends it and overrides the factory... and activate... steps.
class SynaptaApplication : public runtime::Sprite {
public:
    SynaptaApplication();
    ~SynaptaApplication() override;

    // The start-up sequence; the application must be on the stage. A failure
    // is written to the always-on trace (logging may be off) and raised again.
    void init();
    // Tears the scene tree and the configuration down and resets the
    // process-wide state (resetProcessState); a second call does nothing more.
    void destroy();

    // The framework's own scene classes and, unless one is registered there
    // already, the plain view under the default view class name.
    static void activateFrameworkClasses();

protected:
    virtual std::shared_ptr<runtime::DisplayObject> factoryPreloadDistractorView();
    virtual std::shared_ptr<Config> factoryConfig();
    // Registers the classes configuration may name; overrides add theirs and
    // then call this.
    virtual void activateSceneViewDefinitions();
    // Builds, prepares, activates and shows the root scene.
    virtual void handleCommonLoadComplete();
    virtual std::shared_ptr<SynaptaRootScene> factoryRootScene();
    // The framework's process-wide state (FrameworkState); an application
    // with state of its own resets that too.
    virtual void resetProcessState();

    std::shared_ptr<Config> config;
    std::shared_ptr<SynaptaRootScene> rootScene;
    std::shared_ptr<runtime::DisplayObject> distractorView;

private:
    void runStartUp();
};

}  // namespace cranix
