#pragma once

#include <string>

#include "app/view/BixNunaBaseView.h"

namespace app {

// The hub: six game buttons, whose signals are the games' configuration
// paths, the "more" and back buttons, and a video button that stays hidden
// for the whole life of the view.
class HubSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.HubSceneView";
    static constexpr const char* VIDEO_BUTTON = "videoButton";
    static constexpr const char* NARRATIVE_MUSIC = "narrative_music";
    static constexpr const char* FRAME_KEY = "HUB";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();

    // The base init, then hides the video button.
    void init() override;
    // The base activation, the stage's resize notification, every playing
    // "narrative_music" stopped, the hub's own "music", the hub frame and the
    // "intro" voice-over.
    void activate() override;
    // The base deactivation, then every "narrative_music" still playing stops.
    void deactivate() override;

protected:
    // Enters the game of the configuration path `action` in one-player mode.
    // Entering it destroys this view; a path that is no game configuration
    // is logged and ignored.
    void executeAction(const std::string& action) override;
};

}  // namespace app
