#pragma once

#include <memory>
#include <string>

#include "app/view/BixNunaBaseView.h"
#include "runtime/core/Signal.h"

namespace app {

// The base of the game views. Its interactivity notifier carries "pause"
// (the common pause button), "home", "interaction_1" and "interaction_2"
// (the games' managers); the view navigates by its own "pause" or "home"
// navigation element on the first two and ignores the others. After the
// base init the skin's ambient clips get a ViewIncidentalManager, destroyed
// with the view after its buttons, and a view whose element declares a
// "help" navigation gets the "?" corner button on top of its skin, which
// follows that element (the game's help overlay). Game views register
// their own managers after calling this init.
class GameSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.GameSceneView";
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* HOME = "home";
    static constexpr const char* HELP = "help";

    GameSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                  std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<cranix::SceneSignals> signals,
                  std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID = {},
                  std::string viewTitle = {});
    ~GameSceneView() override;

    static const utils::ClassDescription& typeDescription();

    void init() override;
    // The base teardown, then the interactivity notifier is emptied and dropped.
    void destroy() override;
    // Follows the view's own "help" element, when it has one.
    void openHelp();

    // Null after destroy.
    const std::shared_ptr<runtime::Signal<std::string>>& interactivity() const { return interactivitySignal; }

protected:
    // Builds the ambient-clip manager over the skin and registers it; a game
    // without ambient clips may replace it with nothing.
    virtual void initIncidentals();
    // The common pause button on top of the skin; it sends "pause" on the
    // interactivity notifier.
    void addPauseButton();
    // "pause" and "home" navigate by the view's own element of that signal.
    virtual void onInteractivity(const std::string& signal);

    std::shared_ptr<runtime::Signal<std::string>> interactivitySignal =
        std::make_shared<runtime::Signal<std::string>>();

private:
    void listenToInteractivity();
    void addHelpButton();
    runtime::XmlElement ownHelpNavigation() const;
};

}  // namespace app
