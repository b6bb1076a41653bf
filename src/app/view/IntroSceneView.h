#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app/view/BixNunaBaseView.h"
#include "runtime/core/Signal.h"

namespace runtime {
class Event;
class KeyboardEvent;
class MovieClip;
}  // namespace runtime

namespace app {

class StageKeyListener;

// A game's narrative intro: the panel clips `panelIDs` names (separated by
// commas, taken unchanged) are built at init and shown one at a time in the
// skin's "panelContainer", each stepped one frame per update and held on
// its last frame. Their frame scripts send cues: a "narrative" cue cuts the
// running line and starts that voice-over, any other cue plays as an
// effect. A skip (the skin's button, the corner skip button, Space) shows
// the next panel while one remains and otherwise leaves by the "skip"
// element; the corner home button leaves by "home". Every navigation of the
// view passes through handleInputNext, and every way out stops Space.
class IntroSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.IntroSceneView";
    static constexpr const char* PANEL_CONTAINER = "panelContainer";
    static constexpr const char* SKIP = "skip";
    static constexpr const char* HOME = "home";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* NARRATIVE = "narrative";

    using BixNunaBaseView::BixNunaBaseView;
    ~IntroSceneView() override;

    static const utils::ClassDescription& typeDescription();

    void init() override;
    // The base activation, then Space is heard on the stage and the "music"
    // collection plays on the view's music sub-channel.
    void activate() override;
    void update() override;
    void destroy() override;

    void dispatchSkip();
    void dispatchHome();

    std::string panelIDs;

    const std::shared_ptr<runtime::MovieClip>& shownPanel() const { return currentPanel; }
    // The panels not yet shown.
    size_t panelsLeft() const { return panels.size(); }
    // The stage hears Space for the view.
    bool hearsSpace() const;
    const std::shared_ptr<runtime::Signal<std::string>>& interactivity() const { return interactivitySignal; }

protected:
    void navigateTo(const runtime::XmlElement& node) override;
    void handleInputNext(const runtime::XmlElement& node);
    void addNextPanel();
    void handleNarrativeVoxEvent(runtime::Event& event);
    void handleKeyDown(runtime::KeyboardEvent& event);
    void onInteractivitySignal(const std::string& signal);

    std::shared_ptr<runtime::DisplayObjectContainer> panelContainer;
    std::shared_ptr<runtime::MovieClip> currentPanel;
    std::deque<std::shared_ptr<runtime::MovieClip>> panels;
    std::shared_ptr<runtime::Signal<std::string>> interactivitySignal =
        std::make_shared<runtime::Signal<std::string>>();

private:
    std::shared_ptr<IntroSceneView> sharedSelf();
    void buildPanels();
    void addCornerButtons();
    void removeCurrentPanel();
    runtime::XmlElement ownNavigation(const std::string& signal) const;

    std::shared_ptr<StageKeyListener> spaceListener_;
};

}  // namespace app
