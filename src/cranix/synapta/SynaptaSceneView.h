#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cranix/audio/SceneAudioController.h"
#include "cranix/synapta/RegisteredClass.h"
#include "cranix/synapta/SpriteSceneView.h"
#include "runtime/xml/XmlElement.h"
#include "utils/injection/ClassDescription.h"
#include "utils/ui/ClipButton.h"
#include "utils/ui/TabData.h"

namespace runtime {
class KeyboardEvent;
}

namespace utils {
class SubtitleManager;
class ToggleButton;
}  // namespace utils

namespace cranix {

class Config;
class IAssetProvider;
class NavigationTable;
class SceneSignals;

// The view that configuration builds from a `view` element, the base of
// every screen and game view. init() fetches the skin (stopped on frame 1),
// wraps the skin children that the `button` and `toggleButton` elements
// name as buttons (disabled until the view is activated) and ties each to a
// navigation element or to executeAction; it hears the application's key
// presses (the back key navigates by skin id) until destroy. A skin that
// cannot be built gives a debug screen instead: the view title and one text
// button per own navigation element. activate() builds the audio controller
// when the element has `sound` children; switching updates off pauses it.
//
// Subclasses take the seven constructor arguments, extend init() (calling
// the base first: the skin and buttons exist when it returns), register
// what they build (destroyed with the view, after the buttons), and may
// override executeAction, navigateTo, onKeyDown, factoryButton,
// factoryToggleButton and factoryAudioLogic. Each registered subclass needs
// a property table of its own (typeDescription, taking this one in with
// ClassTable::base).
//
// A navigation completes inside navigateTo and may destroy the view that
// asked for it: nothing may touch the view after navigateTo. Make views with
// std::make_shared (the factory does): buttons and the key listener hold
// the view weakly and keep it alive while they call it.
class SynaptaSceneView : public SpriteSceneView {
public:
    using ButtonPtr = std::shared_ptr<runtime::Sprite>;
    using ContainerPtr = std::shared_ptr<runtime::DisplayObjectContainer>;
    using ClickFunction = utils::ClipButton::ClickFunction;
    using ClickParams = utils::ClipButton::ClickParams;
    using AudioLogic = SceneAudioController;

    static constexpr uint32_t DEBUG_BACKGROUND_COLOUR = 0x666666;
    static constexpr uint32_t DEBUG_TITLE_COLOUR = 0x999999;
    static constexpr double DEBUG_SPACING = 5;

    SynaptaSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<Config> config,
                     std::shared_ptr<IAssetProvider> assets, std::shared_ptr<SceneSignals> signals,
                     std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID = {},
                     std::string viewTitle = {});
    ~SynaptaSceneView() override;

    static const utils::ClassDescription& typeDescription();
    // The plain view under SynaptaSceneFactory::DEFAULT_VIEW_CLASS, the class
    // of view elements without `class`; the bootstrap registers it.
    static RegisteredClass registeredClass();

    // Throws "Attempt to re-init" on a second call.
    void init() override;
    void activate() override;
    void disableUpdate() override;
    void enableUpdate() override;
    void destroy() override;

    // "[object ClassName] 'view title'".
    std::string toString() const override;

    // Wraps the child of that instance name (searched through the whole
    // container, the skin by default) as a disabled, registered clip button
    // tied to the signal's navigation element (own, then global) or, without
    // one, to executeAction(signal). Throws when there is no such child or it
    // is not a clip.
    std::shared_ptr<utils::ClipButton> addClipButton(const std::string& instanceName, const std::string& signal = {},
                                                     ContainerPtr container = nullptr,
                                                     std::optional<utils::TabData> tabData = std::nullopt);
    // The same for a toggle button, whose signal is looked up among the
    // view's own navigation elements only.
    std::shared_ptr<utils::ToggleButton> addToggleButton(const std::string& instanceName, const std::string& signal,
                                                         ContainerPtr container = nullptr,
                                                         std::optional<utils::TabData> tabData = std::nullopt);
    // The first clip or toggle button of that name; else a warning and null.
    std::shared_ptr<utils::ClipButton> getButtonById(const std::string& name) const;

    // The buttons in creation order (text buttons on the debug screen).
    const std::vector<ButtonPtr>& buttonList() const { return buttons; }
    const std::shared_ptr<AudioLogic>& audioController() const { return audioLogic; }
    const std::shared_ptr<NavigationTable>& ownNavigationTable() const { return navigationTable; }

protected:
    virtual std::shared_ptr<utils::ClipButton> factoryButton(const std::shared_ptr<runtime::DisplayObject>& skinClip,
                                                             ClickFunction onClick, ClickParams onClickParams);
    virtual std::shared_ptr<utils::ToggleButton> factoryToggleButton(
        const std::shared_ptr<runtime::DisplayObject>& skinClip, ClickFunction onClick, ClickParams onClickParams);
    // The action of a button whose signal has no navigation element.
    virtual void executeAction(const std::string& action);
    // Sends the element on the scene's navigation notifier.
    virtual void navigateTo(const runtime::XmlElement& node);
    runtime::XmlElement genNewNavNode(const std::string& signal, const std::string& id) const;
    // The back-key rule by skin id.
    virtual void onKeyDown(runtime::KeyboardEvent& event);

    virtual void initNavigationTable();
    virtual void initButtons();
    virtual void initToggleButtons();
    virtual void initAudioLogic();
    virtual void initDebugMode();
    virtual void addPlaceholderButton(const std::string& signal);
    // The container's first direct child of that name; else, when recurse,
    // the first hit in each child container's subtree, in child order.
    virtual std::shared_ptr<runtime::DisplayObject> findChildByName(const std::string& name,
                                                                    const ContainerPtr& container,
                                                                    bool recurse = true) const;
    // A new audio controller over the asset provider, the skin and the view
    // title (SceneAudioController::create<T>(assets, _sceneSkin, viewTitle)).
    virtual std::shared_ptr<AudioLogic> factoryAudioLogic();

    runtime::XmlElement viewNode;
    std::shared_ptr<Config> config;
    std::shared_ptr<IAssetProvider> assets;
    std::shared_ptr<SceneSignals> signals;
    std::shared_ptr<utils::SubtitleManager> subtitleManager;
    std::string sceneSkinID;
    std::string viewTitle;
    std::shared_ptr<NavigationTable> navigationTable;
    bool initialised = false;
    std::shared_ptr<AudioLogic> audioLogic;
    std::vector<ButtonPtr> buttons;

private:
    void buildSkin();
    void dropSkin();
    void listenToKeys();
    void stopListeningToKeys();
    std::shared_ptr<runtime::DisplayObject> requireButtonSkin(const std::string& instanceName,
                                                             const ContainerPtr& container) const;
    void adoptButton(const std::shared_ptr<utils::ClipButton>& button, const std::string& instanceName,
                     const std::optional<utils::TabData>& tabData);
    utils::TabData tabDataFor(const std::string& instanceName) const;
    runtime::XmlElement backKeyTarget() const;
    void layoutPlaceholderButtons();
    using ViewCall = std::function<void(SynaptaSceneView&, const ClickParams&)>;
    // A click function that calls the view, held weakly, while it lives.
    ClickFunction onView(ViewCall call);
    ClickFunction navigateOnClick();
    ClickFunction actOnClick();
    std::weak_ptr<SynaptaSceneView> weakSelf();
};

}  // namespace cranix
