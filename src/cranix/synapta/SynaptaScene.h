#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cranix/scene/AbstractSceneManagerScene.h"
#include "runtime/events/Event.h"
#include "utils/injection/ClassDescription.h"

namespace runtime {
class Sprite;
}

namespace utils {
class SubtitleManager;
}

namespace cranix {

class Config;
class IAssetProvider;

// The scene that configuration builds. Its display object is a host
// container holding, bottom to top, the scene layer (its own view and, as the
// surface of its scene manager, the host containers of its child scenes) and
// the transition layer. Each scene has its own asset provider and subtitle
// manager and builds its views from view elements through the class
// registry. Make it with std::make_shared, then init() it with
// SynaptaSceneParams.
class SynaptaScene : public AbstractSceneManagerScene {
public:
    static constexpr const char* CLASS_NAME = "cranix.synapta.scene.SynaptaScene";
    static constexpr const char* DEFAULT_SCENESKINID = "SceneSkin";

    // Makes the asset provider of each scene; by default a provider over the
    // compiled-in asset library.
    using AssetProviderMaker = std::function<std::shared_ptr<IAssetProvider>()>;
    // Installs the maker (empty: scenes get no provider) and returns the previous one.
    static AssetProviderMaker setAssetProviderMaker(AssetProviderMaker maker);
    // Puts the compiled-in library's maker back.
    static void resetAssetProviderMaker();

    static const utils::ClassDescription& typeDescription();

    SynaptaScene();
    ~SynaptaScene() override;

    // Skin asset class name handed to each view the scene builds.
    std::string sceneSkinID;
    // A resource group name; with it and without a skin id the views get "SceneSkin".
    std::string resourceID;

    // Takes the configuration from SynaptaSceneParams (none from other params).
    void init(const AbstractSceneManagerSceneParams& params) override;
    void setConfig(std::shared_ptr<Config> config) { config_ = std::move(config); }

    // Builds and shows the default view, then enters the entry scene (instant,
    // not activated). Throws when the view table lacks the default view element.
    void prepare() override;
    void destroy() override;

    // The host container.
    std::shared_ptr<runtime::DisplayObject> view() const override;
    const std::shared_ptr<Config>& config() const { return config_; }
    const std::shared_ptr<IAssetProvider>& assets() const { return assets_; }
    const std::shared_ptr<utils::SubtitleManager>& subtitleManager() const { return subtitleManager_; }

protected:
    // Builds a view from a view element: its class (the plain scene view when
    // the element has none) constructed with the seven view arguments, the
    // element's attributes injected, then init().
    std::shared_ptr<ISceneView> factorySceneView(const runtime::XmlElement& viewNode) override;
    void setSceneView(std::shared_ptr<ISceneView> view,
                      std::shared_ptr<ITransitionEffector> transition = nullptr) override;

    void initViewHost() override;
    void initSceneManager() override;
    virtual void initAssetProvider();
    virtual std::shared_ptr<utils::SubtitleManager> factorySubtitleManager();
    std::shared_ptr<ISceneManagerSurfaceController> factorySurfaceController() override;

    // Subscribes handleEnterFrame to the frame event of the host container.
    void addUpdateListener() override;
    void removeUpdateListener() override;
    void handleEnterFrame(runtime::Event& event);

    std::shared_ptr<Config> config_;
    std::shared_ptr<IAssetProvider> assets_;
    std::shared_ptr<runtime::Sprite> hostViewContainer_;
    std::shared_ptr<runtime::Sprite> sceneContainer_;
    std::shared_ptr<runtime::Sprite> transitionContainer_;
    std::shared_ptr<utils::SubtitleManager> subtitleManager_;

private:
    std::string viewTitle() const;
    bool listening_ = false;
};

}  // namespace cranix
